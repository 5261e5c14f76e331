#ifndef QUILLSTONE_SOACOMMON_XMLNODE_HPP
#define QUILLSTONE_SOACOMMON_XMLNODE_HPP

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/Export.hpp"
#include "soacommon/AttributeMap.hpp"

namespace Quillstone::Soa::Common::Xml {

// One element of a parsed document. Nodes are owned by the XmlDocument that
// read them; the pointers here never own anything.
class QSCORESCHEMAS_EXPORT XMLNode {
public:
    XMLNode() : parent(nullptr) {}

    // The value of an attribute, by its name as written; empty when absent.
    std::string getAttr(const std::string& attributeName) const;
    // Whether the attribute is present at all (an empty value is present).
    bool hasAttr(const std::string& attributeName) const;
    // The value of an attribute, or null when absent: one lookup, no copy.
    const std::string* findAttr(std::string_view attributeName) const;
    const AttributeMap& attrs() const { return attributes; }

    std::string name;       // as written, with its prefix
    std::string localName;  // without prefix
    std::vector<XMLNode*> children;  // child elements only, in document order
    std::string text;       // character data directly inside, unescaped
    XMLNode* parent;        // null at the root
    AttributeMap attributes;  // name as written to value, unescaped
};

}  // namespace Quillstone::Soa::Common::Xml

#endif
