#include "soacommon/AttributeValues.hpp"

#include "soacommon/DomException.hpp"
#include "soacommon/LexicalCast.hpp"

namespace Quillstone::Soa::Common::Xml {

namespace {

using Exceptions::DomException;

template <class Target>
Target valueAs(const XMLNode& node, std::string_view attributeName, const std::string& text)
{
    try {
        return lexical_cast<Target>(text);
    } catch (DomException& error) {
        error.setMessage("Attribute \"" + std::string(attributeName) + "\" of element \"" + node.name +
                         "\": " + error.getMessage());
        throw;
    }
}

template <class Target>
Target attributeAs(const XMLNode& node, const std::string& attributeName)
{
    const std::string* text = node.findAttr(attributeName);
    if (text == nullptr) {
        return lexical_cast<Target>(std::string());
    }
    return valueAs<Target>(node, attributeName, *text);
}

}  // namespace

bool boolAttribute(const XMLNode& node, const std::string& attributeName)
{
    return attributeAs<bool>(node, attributeName);
}

std::int32_t intAttribute(const XMLNode& node, const std::string& attributeName)
{
    return attributeAs<std::int32_t>(node, attributeName);
}

bool boolAttributeValue(const XMLNode& node, std::string_view attributeName, const std::string& text)
{
    return valueAs<bool>(node, attributeName, text);
}

std::int32_t intAttributeValue(const XMLNode& node, std::string_view attributeName, const std::string& text)
{
    return valueAs<std::int32_t>(node, attributeName, text);
}

}  // namespace Quillstone::Soa::Common::Xml
