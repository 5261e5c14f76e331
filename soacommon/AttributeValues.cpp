#include "soacommon/AttributeValues.hpp"

#include "soacommon/DomException.hpp"
#include "soacommon/LexicalCast.hpp"

namespace Quillstone {
namespace Soa {
namespace Common {
namespace Xml {

namespace {

using Exceptions::DomException;

const std::string* findAttribute(const XMLNode& node, const std::string& attributeName)
{
    const auto found = node.attrs().find(attributeName);
    return found == node.attrs().end() ? nullptr : &found->second;
}

template <class Target>
Target attributeAs(const XMLNode& node, const std::string& attributeName)
{
    const std::string* text = findAttribute(node, attributeName);
    if (text == nullptr) {
        return lexical_cast<Target>(std::string());
    }
    try {
        return lexical_cast<Target>(*text);
    } catch (DomException& error) {
        error.setMessage("Attribute \"" + attributeName + "\" of element \"" + node.name + "\": " + error.getMessage());
        throw;
    }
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

}  // namespace Xml
}  // namespace Common
}  // namespace Soa
}  // namespace Quillstone
