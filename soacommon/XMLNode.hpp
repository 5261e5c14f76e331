#ifndef QUILLSTONE_SOACOMMON_XMLNODE_HPP
#define QUILLSTONE_SOACOMMON_XMLNODE_HPP

#include <string>
#include <string_view>

#include "runtime/Export.hpp"
#include "soacommon/AttributeTable.hpp"
#include "soacommon/XmlNodeList.hpp"
#include "soacommon/XmlNodeName.hpp"

namespace Quillstone::Soa::Common::Xml {

// One element of a parsed document. Its data is read-only and refers to the
// XmlDocument that read it, which must outlive every use of the node: nothing
// here owns anything. A response holds tens of thousands of elements, so a
// node is kept small: the texts are referred to (a name is kept once per
// document, however many elements bear it), and the lists are one pointer
// each. A node cannot be assigned to; a copy refers to the same data.
class QSCORESCHEMAS_EXPORT XMLNode {
public:
    // No name, no text, no children, no parent, no attributes.
    XMLNode() noexcept;
    // What a document's reader makes; text must live as long as the node.
    XMLNode(const XmlNodeName& nodeName, const std::string_view& nodeText, XmlNodeList childNodes,
            const XMLNode* parentNode, AttributeTable nodeAttributes) noexcept
        : name(nodeName.name), localName(nodeName.localName), children(childNodes), text(nodeText),
          parent(parentNode), attributes(nodeAttributes)
    {
    }
    XMLNode(const XMLNode& other) = default;
    XMLNode& operator=(const XMLNode&) = delete;

    // The value of an attribute, by its name as written; empty when absent.
    std::string getAttr(std::string_view attributeName) const;
    // Whether the attribute is present at all (an empty value is present).
    bool hasAttr(std::string_view attributeName) const;
    const AttributeTable& attrs() const { return attributes; }

    const std::string_view& name;       // as written, with its prefix
    const std::string_view& localName;  // without prefix
    XmlNodeList children;               // child elements only, in document order
    const std::string_view& text;       // character data directly inside, unescaped
    const XMLNode* parent;              // null at the root
    AttributeTable attributes;          // by name as written; values unescaped
};

}  // namespace Quillstone::Soa::Common::Xml

#endif
