#ifndef QUILLSTONE_SOACOMMON_SAXTONODEPARSER_HPP
#define QUILLSTONE_SOACOMMON_SAXTONODEPARSER_HPP

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/Export.hpp"
#include "soacommon/XMLNode.hpp"
#include "soacommon/XmlNameTable.hpp"
#include "soacommon/XmlNodeArena.hpp"
#include "soacommon/XmlNodeName.hpp"

namespace Quillstone::Soa::Common::Xml {

// Builds the XMLNode tree of a document from a parser's callbacks. Everything
// the tree holds goes into an arena the caller owns: the nodes, their lists,
// their text and attribute values (copied, since a parser's buffers do not
// last), and their names, each kept once. The open elements are an explicit
// stack: no step recurses. An element's children and text are gathered while
// it is open and stored once, when it ends.
class QSCORESCHEMAS_EXPORT SAXToNodeParser {
public:
    // An attribute as the parser reports it, valid for the call only: its
    // name (from name()) and its value, unescaped.
    struct Attribute {
        const XmlNodeName* name;
        std::string_view value;
    };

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

    // The outermost element, or null before it started.
    const XMLNode* root() const { return root_; }
    // How many elements were started.
    std::size_t elementCount() const { return elementCount_; }
    // The innermost element not yet ended, or null.
    const XMLNode* innermostOpen() const { return openNodes_.empty() ? nullptr : openNodes_.back().node; }

private:
    struct OpenNode {
        XMLNode* node;
        std::size_t firstChild;  // where its children start in pendingChildren_
        std::size_t firstText;   // where its text starts in pendingText_
    };

    XmlNodeArena& nodes_;
    XmlNameTable names_;
    std::vector<OpenNode> openNodes_;
    // The children and the text of the open elements met so far, outermost
    // element's first; each element takes its own off the end when it ends.
    std::vector<const XMLNode*> pendingChildren_;
    std::string pendingText_;
    const XMLNode* root_;
    std::size_t elementCount_;
};

}  // namespace Quillstone::Soa::Common::Xml

#endif
