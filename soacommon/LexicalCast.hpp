#ifndef QUILLSTONE_SOACOMMON_LEXICALCAST_HPP
#define QUILLSTONE_SOACOMMON_LEXICALCAST_HPP

#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/Export.hpp"

namespace Quillstone::Soa::Common::Xml {

// Conversions between values and their XML text. Only the pairs specialised
// below exist; any other pair fails to compile rather than to link.
template <class Target, class Source>
Target lexical_cast(const Source& value)
{
    static_assert(sizeof(Source) == 0, "lexical_cast: no conversion between these types");
    return Target(value);
}

// "true" or "false".
template <>
QSCORESCHEMAS_EXPORT std::string lexical_cast<std::string, bool>(const bool& value);

// Decimal, with a leading '-' when negative.
template <>
QSCORESCHEMAS_EXPORT std::string lexical_cast<std::string, std::int32_t>(const std::int32_t& value);

// "true", "false", "1" or "0", with XML whitespace (space, tab, carriage
// return, newline) allowed around it. Text that is empty or only whitespace
// is false, the same as an absent attribute, which reads as empty. Any other
// text throws DomException.
template <>
QSCORESCHEMAS_EXPORT bool lexical_cast<bool, std::string>(const std::string& value);
template <>
QSCORESCHEMAS_EXPORT bool lexical_cast<bool, std::string_view>(const std::string_view& value);

// A decimal 32-bit integer with an optional '+' or '-', XML whitespace allowed
// around it. Text that is empty or only whitespace is 0, as for a boolean. Any
// other text, or a number out of range, throws DomException.
template <>
QSCORESCHEMAS_EXPORT std::int32_t lexical_cast<std::int32_t, std::string>(const std::string& value);
template <>
QSCORESCHEMAS_EXPORT std::int32_t lexical_cast<std::int32_t, std::string_view>(const std::string_view& value);

}  // namespace Quillstone::Soa::Common::Xml

#endif
