/*
 * Implements the value source that fills catalog values, the text helpers that describe their
 * fields, and the writing of one value as a whole document. The bool, int and presence calls share
 * one counter, so the values a filled value gets depend on the order its fill function asks for
 * them.
 */
#include "support/TypeCatalog.hpp"

#include <utility>

namespace qs_test::catalog {

CyclingValueSource::CyclingValueSource(std::vector<std::string> strings) : strings_(std::move(strings)) {}

std::string CyclingValueSource::nextString()
{
    std::string value = strings_[nextStringIndex_];
    // Wraps to the first string after the last.
    nextStringIndex_ = (nextStringIndex_ + 1) % strings_.size();
    return value;
}

bool CyclingValueSource::nextBool()
{
    // Counter 1, 2, 3 gives true, true, false.
    return (++counter_ % 3) != 0;
}

std::int32_t CyclingValueSource::nextInt()
{
    static constexpr std::int32_t kValues[] = {0, 1, -1, 42, 2147483647, -2147483647 - 1, 1000000};
    // The counter is bumped before indexing, so a fresh source's first int is 1, not 0.
    return kValues[++counter_ % (sizeof(kValues) / sizeof(kValues[0]))];
}

bool CyclingValueSource::nextPresence()
{
    return (++counter_ % 4) != 0;
}

void describeText(const std::string& text, std::string& out)
{
    out += '"';
    for (char c : text) {
        // Escaping quotes and backslashes keeps a description unambiguous.
        if (c == '"' || c == '\\') {
            out += '\\';
        }
        out += c;
    }
    out += '"';
}

void describeBool(bool value, std::string& out)
{
    out += value ? "true" : "false";
}

void describeInt(std::int32_t value, std::string& out)
{
    out += std::to_string(value);
}

std::string typeElementName(Quillstone::Soa::Common::Xml::XmlStream& stream, const CatalogEntry& entry,
                            bool prefixed)
{
    return prefixed ? stream.getNamespacePrefix(entry.namespaceUri) + ":" + entry.typeName : entry.typeName;
}

std::string writeDocument(const AnyValue& value, const CatalogEntry& entry, bool prefixed)
{
    Quillstone::Soa::Common::Xml::XmlStream stream;
    // The prefix comes from this same stream, so the element name matches the declaration it
    // writes.
    value.outputXML(stream, typeElementName(stream, entry, prefixed));
    return stream.str();
}

}  // namespace qs_test::catalog
