#include "soacommon/XMLNode.hpp"

namespace Quillstone::Soa::Common::Xml {

namespace {

// What the texts of a node made empty refer to.
constexpr std::string_view noText;
constexpr XmlNodeName noName{};

}  // namespace

XMLNode::XMLNode() noexcept
    : name(noName.name), localName(noName.localName), text(noText), parent(nullptr)
{
}

std::string XMLNode::getAttr(std::string_view attributeName) const
{
    const auto found = attributes.find(attributeName);
    return found == attributes.end() ? std::string() : std::string(found->value());
}

bool XMLNode::hasAttr(std::string_view attributeName) const
{
    return attributes.find(attributeName) != attributes.end();
}

}  // namespace Quillstone::Soa::Common::Xml
