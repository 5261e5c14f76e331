#include "soacommon/XMLNode.hpp"

namespace Quillstone::Soa::Common::Xml {

std::string XMLNode::getAttr(const std::string& attributeName) const
{
    const auto found = attributes.find(attributeName);
    return found == attributes.end() ? std::string() : found->second;
}

bool XMLNode::hasAttr(const std::string& attributeName) const
{
    return attributes.find(attributeName) != attributes.end();
}

const std::string* XMLNode::findAttr(std::string_view attributeName) const
{
    const auto found = attributes.find(attributeName);
    return found == attributes.end() ? nullptr : &found->second;
}

}  // namespace Quillstone::Soa::Common::Xml
