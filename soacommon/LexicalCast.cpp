/*
 * Converts booleans and 32-bit integers to their XML text and back; the readers trim XML
 * whitespace first, read blank text as false or 0, and throw DomException quoting the untrimmed
 * text for anything that is not one whole value. The std::string readers pass their text on to the
 * string_view ones, so both follow the same rules.
 */
#include "soacommon/LexicalCast.hpp"

#include <charconv>
#include <string_view>
#include <system_error>

#include "soacommon/DomException.hpp"

namespace Quillstone::Soa::Common::Xml {

namespace {

using Exceptions::DomException;

bool isXmlWhitespace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view trimXmlWhitespace(std::string_view text)
{
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && isXmlWhitespace(text[begin])) {
        ++begin;
    }
    while (end > begin && isXmlWhitespace(text[end - 1])) {
        --end;
    }
    // For " 42\n" this gives "42"; text that is all whitespace leaves begin equal to end and gives
    // an empty view.
    return text.substr(begin, end - begin);
}

[[noreturn]] void throwNotA(const char* what, std::string_view text, const char* detail = "")
{
    std::string message;
    message.reserve(32 + text.size());
    message.append("Not ").append(what).append(": \"").append(text).append("\"").append(detail);
    throw DomException(message);
}

}  // namespace

template <>
std::string lexical_cast<std::string, bool>(const bool& value)
{
    return value ? std::string("true", 4) : std::string("false", 5);
}

template <>
std::string lexical_cast<std::string, std::int32_t>(const std::int32_t& value)
{
    char digits[12];  // "-2147483648" is the longest
    const std::to_chars_result written = std::to_chars(digits, digits + sizeof digits, value);
    // The buffer fits the longest value, so to_chars cannot fail here and written.ptr marks the
    // end of the digits.
    return std::string(digits, written.ptr);
}

template <>
bool lexical_cast<bool, std::string>(const std::string& value)
{
    return lexical_cast<bool>(std::string_view(value));
}

template <>
bool lexical_cast<bool, std::string_view>(const std::string_view& value)
{
    // Blank text reads as an absent attribute does.
    const std::string_view token = trimXmlWhitespace(value);
    if (token.empty()) {
        return false;
    }
    // Only these exact tokens count: "True" or "yes" fall through to the throw below.
    if (token == "true" || token == "1") {
        return true;
    }
    if (token == "false" || token == "0") {
        return false;
    }
    // The message quotes the original value, surrounding whitespace included.
    throwNotA("a boolean", value);
}

template <>
std::int32_t lexical_cast<std::int32_t, std::string>(const std::string& value)
{
    return lexical_cast<std::int32_t>(std::string_view(value));
}

template <>
std::int32_t lexical_cast<std::int32_t, std::string_view>(const std::string_view& value)
{
    // Blank text reads as an absent attribute does.
    std::string_view token = trimXmlWhitespace(value);
    if (token.empty()) {
        return 0;
    }
    // from_chars takes no '+', and must not be handed "+-1" either.
    if (token.front() == '+') {
        token.remove_prefix(1);
        if (token.empty() || token.front() == '-') {
            throwNotA("a 32-bit integer", value);
        }
    }
    std::int32_t result = 0;
    const char* const end = token.data() + token.size();
    const std::from_chars_result parsed = std::from_chars(token.data(), end, result, 10);
    // The whole token was digits but too large, as with "2147483648"; trailing junk such as
    // "99999999999x" leaves ptr short of end and is reported by the general check below.
    if (parsed.ec == std::errc::result_out_of_range && parsed.ptr == end) {
        throwNotA("a 32-bit integer", value, " (out of range)");
    }
    // "12abc" parses 12 but stops before 'a', so it is refused rather than read as 12.
    if (parsed.ec != std::errc() || parsed.ptr != end) {
        throwNotA("a 32-bit integer", value);
    }
    return result;
}

}  // namespace Quillstone::Soa::Common::Xml
