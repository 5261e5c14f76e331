#ifndef QUILLSTONE_SOACOMMON_XMLNODE_HPP
#define QUILLSTONE_SOACOMMON_XMLNODE_HPP

#include <string>
#include <string_view>

#include "runtime/Export.hpp"
#include "soacommon/AttributeTable.hpp"
#include "soacommon/XmlNodeList.hpp"

namespace Quillstone::Soa::Common::Xml {

// One element of a parsed document. Its data is read-only and points into
// the XmlDocument that read it, which must outlive every use of the node:
// nothing here owns anything.
class QSCORESCHEMAS_EXPORT XMLNode {
public:
    XMLNode() noexcept : parent(nullptr) {}

    // The value of an attribute, by its name as written; empty when absent.
    std::string getAttr(std::string_view attributeName) const;
    // Whether the attribute is present at all (an empty value is present).
    bool hasAttr(std::string_view attributeName) const;
    const AttributeTable& attrs() const { return attributes; }

    std::string_view name;       // as written, with its prefix
    std::string_view localName;  // without prefix
    XmlNodeList children;        // child elements only, in document order
    std::string_view text;       // character data directly inside, unescaped
    const XMLNode* parent;       // null at the root
    AttributeTable attributes;   // by name as written; values unescaped
};

}  // namespace Quillstone::Soa::Common::Xml

#endif
