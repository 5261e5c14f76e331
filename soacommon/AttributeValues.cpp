/*
 * Implements the typed attribute readers by converting text with lexical_cast and, when that
 * throws DomException, prefixing the attribute and element names to its message; the lookup
 * variants find the attribute in node.attributes first, the text variants take text already found.
 */
#include "soacommon/AttributeValues.hpp"

#include <string>

#include "soacommon/DomException.hpp"
#include "soacommon/LexicalCast.hpp"
#include "soacommon/internal/QuotedText.hpp"

namespace Quillstone::Soa::Common::Xml {

namespace {

using Exceptions::DomException;

template <class Target>
Target valueAs(const XMLNode& node, std::string_view attributeName, std::string_view text)
{
    try {
        return lexical_cast<Target>(text);
    } catch (DomException& error) {
        error.setMessage("Attribute " + inQuotes(attributeName) + " of element " + inQuotes(node.name) + ": " +
                         error.getMessage());
        throw;
    }
}

template <class Target>
Target attributeAs(const XMLNode& node, std::string_view attributeName)
{
    const auto found = node.attributes.find(attributeName);
    if (found == node.attributes.end()) {
        // Absent converts as empty text does, outside valueAs, so no names are added here.
        return lexical_cast<Target>(std::string_view());
    }
    return valueAs<Target>(node, attributeName, found->value());
}

}  // namespace

bool readBoolAttribute(const XMLNode& node, std::string_view attributeName)
{
    return attributeAs<bool>(node, attributeName);
}

std::int32_t readIntAttribute(const XMLNode& node, std::string_view attributeName)
{
    return attributeAs<std::int32_t>(node, attributeName);
}

bool readBoolAttributeText(const XMLNode& node, std::string_view attributeName, std::string_view text)
{
    return valueAs<bool>(node, attributeName, text);
}

std::int32_t readIntAttributeText(const XMLNode& node, std::string_view attributeName, std::string_view text)
{
    return valueAs<std::int32_t>(node, attributeName, text);
}

}  // namespace Quillstone::Soa::Common::Xml
