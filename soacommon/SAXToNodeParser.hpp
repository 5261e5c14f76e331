#ifndef QUILLSTONE_SOACOMMON_SAXTONODEPARSER_HPP
#define QUILLSTONE_SOACOMMON_SAXTONODEPARSER_HPP

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/Export.hpp"
#include "soacommon/AttributeTable.hpp"
#include "soacommon/AttributeTableMaker.hpp"
#include "soacommon/XMLNode.hpp"
#include "soacommon/XmlNameTable.hpp"
#include "soacommon/XmlNodeArena.hpp"
#include "soacommon/XmlNodeName.hpp"

namespace Quillstone::Soa::Common::Xml {

// Builds the XMLNode tree of a document from a parser's callbacks. Everything
// the tree holds goes into an arena the caller owns: the nodes, their text
// and attribute values (copied, since a parser's buffers do not last), and
// their names, each kept once.
//
// The siblings of a node lie side by side (see XmlNodeList), so a node is
// stored only when its parent ends: until then the builder keeps it, and the
// elements still open, on stacks of its own; no step recurses. A node's
// parent is set when the parent itself is stored.
class QSCORESCHEMAS_EXPORT SAXToNodeParser {
public:
    using Attribute = ParsedAttribute;

    explicit SAXToNodeParser(XmlNodeArena& nodes);
    SAXToNodeParser(const SAXToNodeParser&) = delete;
    SAXToNodeParser& operator=(const SAXToNodeParser&) = delete;
    virtual ~SAXToNodeParser();

    virtual void startDocument();
    virtual void endDocument();

    // The document's name "prefix:localName" ("localName" with no prefix),
    // for elements and attributes.
    const XmlNodeName& name(std::string_view prefix, std::string_view localName)
    {
        return names_.intern(prefix, localName);
    }

    // The attributes' names are distinct.
    void startElement(const XmlNodeName& name, const Attribute* attributes, std::size_t count);
    void endElement();
    // Character data directly inside the innermost open element, unescaped.
    void characters(const char* chars, std::size_t length);

    // Whitespace a DTD says is not content. Documents here have no DTD, so a
    // parser has no reason to report any; the tree would not keep it anyway.
    virtual void ignorableWhitespace(const char* chars, std::size_t length);
    virtual void processingInstruction(const char* target, const char* data);

    // The outermost element, once it has ended; null before.
    const XMLNode* root() const { return root_; }
    // How many elements were started.
    std::size_t elementCount() const { return elementCount_; }
    // How many elements are open, and the name of the innermost one.
    std::size_t depth() const { return open_.size(); }
    std::string_view innermostOpenName() const { return open_.empty() ? std::string_view() : open_.back().name->name; }

private:
    // A node not yet stored: an open element, or an ended one whose parent
    // is still open.
    struct PendingNode {
        const XmlNodeName* name;
        AttributeTable attributes;
        const std::string_view* text;
        XmlNodeList children;
        std::size_t firstChild;  // open elements: where their children start in ended_
        std::size_t firstText;   // open elements: where their text starts in text_
    };

    XmlNodeList store(std::size_t firstChild);

    XmlNodeArena& nodes_;
    XmlNameTable names_;
    AttributeTableMaker attributeTables_;
    std::vector<PendingNode> open_;   // outermost first
    std::vector<PendingNode> ended_;  // the ended children of the open elements, outermost element's first
    std::string text_;                // the text of the open elements so far, outermost element's first
    const XMLNode* root_;
    std::size_t elementCount_;
};

}  // namespace Quillstone::Soa::Common::Xml

#endif
