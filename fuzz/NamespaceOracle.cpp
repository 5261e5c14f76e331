/*
 * Runs expat with its own namespace processing over a text, as the reference the reader must agree
 * with. The handlers share one Reading, which holds the parser, the depth and the verdict they
 * fill; each element in document order is described by its written name, local name and attribute
 * names. Parsing stops at a document type declaration or past the depth limit, so both give a
 * verdict of not taken.
 */
#include "NamespaceOracle.hpp"

#include <expat.h>

#include <cstring>
#include <limits>
#include <utility>

#include "support/ElementNames.hpp"

namespace qs_fuzz {

namespace {

// XML 1.0 does not allow this byte in a document, so it cannot occur inside a name.
constexpr char separator = '\x01';

struct Reading {
    XML_Parser parser;
    std::size_t maximumDepth;
    std::size_t depth = 0;
    NamespaceVerdict* verdict;
};

struct Name {
    std::string asWritten;
    std::string local;
};

// "uri SEP local SEP prefix", "uri SEP local" or "local".
Name nameOf(const char* triplet)
{
    // With triplets, "urn:a" SEP "item" SEP "p" gives "p:item" and "item"; a default-namespace
    // name gives "item" for both; a name outside any namespace has no separator and is used whole.
    const char* const first = std::strchr(triplet, separator);
    if (first == nullptr) {
        return {triplet, triplet};
    }
    const char* const local = first + 1;
    const char* const second = std::strchr(local, separator);
    if (second == nullptr) {
        return {local, local};
    }
    const std::string localName(local, second);
    return {std::string(second + 1) + ":" + localName, localName};
}

void XMLCALL onStart(void* userData, const XML_Char* name, const XML_Char** attributes)
{
    Reading& reading = *static_cast<Reading*>(userData);
    // Depth is counted on entry: with a limit of 2, the third nested element stops the parse and
    // is not recorded.
    if (reading.depth++ >= reading.maximumDepth) {
        // Stopping makes XML_Parse return an error, so the verdict is not taken.
        XML_StopParser(reading.parser, XML_FALSE);
        return;
    }
    std::vector<std::string> attributeNames;
    for (const XML_Char** attribute = attributes; *attribute != nullptr; attribute += 2) {
        attributeNames.push_back(nameOf(*attribute).asWritten);
    }
    const Name element = nameOf(name);
    reading.verdict->names.push_back(
        qs_test::describedElement(element.asWritten, element.local, std::move(attributeNames)));
}

void XMLCALL onEnd(void* userData, const XML_Char* /*name*/) { --static_cast<Reading*>(userData)->depth; }

// Any document type declaration stops the parse, so the verdict is not taken.
void XMLCALL onDoctype(void* userData, const XML_Char*, const XML_Char*, const XML_Char*, int)
{
    XML_StopParser(static_cast<Reading*>(userData)->parser, XML_FALSE);
}

}  // namespace

NamespaceVerdict readWithExpatNamespaces(std::string_view text, std::size_t maximumDepth)
{
    NamespaceVerdict verdict;
    // XML_Parse takes the length as an int; a longer text is left unjudged.
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        verdict.judged = false;
        return verdict;
    }
    Reading reading{XML_ParserCreateNS(nullptr, separator), maximumDepth, 0, &verdict};
    XML_SetUserData(reading.parser, &reading);
    // Triplets make expat report the prefix, which asWritten needs.
    XML_SetReturnNSTriplet(reading.parser, XML_TRUE);
    XML_SetParamEntityParsing(reading.parser, XML_PARAM_ENTITY_PARSING_NEVER);
    XML_SetElementHandler(reading.parser, onStart, onEnd);
    XML_SetStartDoctypeDeclHandler(reading.parser, onDoctype);
    verdict.taken =
        XML_Parse(reading.parser, text.data(), static_cast<int>(text.size()), XML_TRUE) == XML_STATUS_OK;
    // Only an encoding expat has no table for leaves the text unjudged; every other error is still
    // a judged refusal.
    verdict.judged = XML_GetErrorCode(reading.parser) != XML_ERROR_UNKNOWN_ENCODING;
    XML_ParserFree(reading.parser);
    return verdict;
}

}  // namespace qs_fuzz
