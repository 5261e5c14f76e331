#include "soacommon/XMLNode.hpp"

namespace Quillstone {
namespace Soa {
namespace Common {
namespace Xml {

std::string XMLNode::getAttr(const std::string& attributeName) const
{
    const auto found = attributes.find(attributeName);
    return found == attributes.end() ? std::string() : found->second;
}

bool XMLNode::hasAttr(const std::string& attributeName) const
{
    return attributes.find(attributeName) != attributes.end();
}

}  // namespace Xml
}  // namespace Common
}  // namespace Soa
}  // namespace Quillstone
