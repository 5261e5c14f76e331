#ifndef QUILLSTONE_SOACOMMON_SAXTONODEPARSER_HPP
#define QUILLSTONE_SOACOMMON_SAXTONODEPARSER_HPP

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/Export.hpp"
#include "soacommon/AttributeTable.hpp"
#include "soacommon/ParsedAttribute.hpp"
#include "soacommon/XMLNode.hpp"
#include "soacommon/XmlNodeName.hpp"

namespace Quillstone::Soa::Common::Xml {

class AttributeTableMaker;
class XmlDocument;
class XmlNameTable;
class XmlNodeArena;

// Builds the XMLNode tree of a document from a parser's callbacks. Everything
// the tree holds is the builder's until an XmlDocument takes it: the nodes,
// their text and attribute values (copied, since a parser's buffers do not
// last), and their names, each kept once.
//
// A node's place is taken when its element starts, so that its children can
// point to it, and the node is made there when the element ends, with its
// text and its list of children gathered meanwhile. The open elements are an
// explicit stack: no step recurses.
class QSCORESCHEMAS_EXPORT SAXToNodeParser {
public:
    using Attribute = ParsedAttribute;

    SAXToNodeParser();
    SAXToNodeParser(const SAXToNodeParser&) = delete;
    SAXToNodeParser& operator=(const SAXToNodeParser&) = delete;
    virtual ~SAXToNodeParser();

    virtual void startDocument();
    virtual void endDocument();

    // The document's name "prefix:localName" ("localName" with no prefix),
    // for elements and attributes.
    const XmlNodeName& name(std::string_view prefix, std::string_view localName);

    // The attributes' names are distinct.
    void startElement(const XmlNodeName& name, const Attribute* attributes, std::size_t count);
    void endElement();
    // Character data directly inside the innermost open element, unescaped.
    void characters(const char* chars, std::size_t length);

    // Whitespace a DTD says is not content. Documents here have no DTD, so a
    // parser has no reason to report any; the tree would not keep it anyway.
    virtual void ignorableWhitespace(const char* chars, std::size_t length);
    virtual void processingInstruction(const char* target, const char* data);

    // The outermost element, once it has ended; null before. The tree lives
    // as long as the builder, or the XmlDocument that took it.
    const XMLNode* root() const { return root_; }
    // How many elements were started.
    std::size_t elementCount() const { return elementCount_; }
    // How many elements are open, and the name of the innermost one.
    std::size_t depth() const { return open_.size(); }
    std::string_view innermostOpenName() const { return open_.empty() ? std::string_view() : open_.back().name->name; }

private:
    // A document takes the tree once it is read.
    friend class XmlDocument;

    struct OpenElement {
        XMLNode* place;  // where its node will be made
        const XmlNodeName* name;
        AttributeTable attributes;
        std::size_t firstChild;  // where its children start in children_
        std::size_t firstText;   // where its text starts in text_
    };

    std::unique_ptr<XmlNodeArena> nodes_;
    // The names and the attribute orders met: needed only while reading.
    std::unique_ptr<XmlNameTable> names_;
    std::unique_ptr<AttributeTableMaker> attributeTables_;
    std::vector<OpenElement> open_;  // outermost first
    // The children and the text of the open elements so far, outermost
    // element's first; each element takes its own off the end when it ends.
    std::vector<const XMLNode*> children_;
    std::string text_;
    const XMLNode* root_;
    std::size_t elementCount_;
};

}  // namespace Quillstone::Soa::Common::Xml

#endif
