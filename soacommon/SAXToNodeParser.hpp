#ifndef QUILLSTONE_SOACOMMON_SAXTONODEPARSER_HPP
#define QUILLSTONE_SOACOMMON_SAXTONODEPARSER_HPP

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/Export.hpp"
#include "soacommon/AttributeMap.hpp"
#include "soacommon/XMLNode.hpp"
#include "soacommon/XmlNodeArena.hpp"

namespace Quillstone::Soa::Common::Xml {

// Builds the XMLNode tree of a document from a parser's callbacks. The nodes
// go into an arena the caller owns, so that freeing a tree of any depth is a
// loop, and the open elements are an explicit stack: no step recurses. An
// element's list of children is filled once, when the element ends.
//
// Element and attribute names arrive in namespace-triplet form:
// "local" for a name in no namespace, "uri" SEP "local" for one in the
// default namespace, and "uri" SEP "local" SEP "prefix" for a prefixed one,
// where SEP is namespaceSeparator. The nodes get names as written.
class QSCORESCHEMAS_EXPORT SAXToNodeParser {
public:
    // Cannot occur in XML 1.0 text, so it cannot occur in a namespace name.
    static constexpr char namespaceSeparator = '\x01';

    explicit SAXToNodeParser(XmlNodeArena& nodes);
    SAXToNodeParser(const SAXToNodeParser&) = delete;
    SAXToNodeParser& operator=(const SAXToNodeParser&) = delete;
    virtual ~SAXToNodeParser();

    virtual void startDocument();
    virtual void endDocument();

    // attributes: name, value, name, value, ..., null.
    void startElement(const char* name, const char** attributes);
    void endElement(const char* name);
    // Character data directly inside the innermost open element, unescaped.
    void characters(const char* chars, std::size_t length);

    // Whitespace a DTD says is not content. Documents here have no DTD, so a
    // parser has no reason to report any; the tree would not keep it anyway.
    virtual void ignorableWhitespace(const char* chars, std::size_t length);
    virtual void processingInstruction(const char* target, const char* data);

    // The outermost element, or null before it started.
    XMLNode* root() const { return root_; }

private:
    struct OpenNode {
        XMLNode* node;
        std::size_t firstChild;  // where its children start in pendingChildren_
    };

    XmlNodeArena& nodes_;
    std::vector<OpenNode> openNodes_;
    // The children of the open elements met so far, outermost element's
    // first; each element takes its own off the end when it ends.
    std::vector<XMLNode*> pendingChildren_;
    XMLNode* root_;
    // The attributes of the element being started, and the names built for
    // those with a prefix (kept for their buffers).
    std::vector<AttributeMap::NamedText> attributes_;
    std::vector<std::string> prefixedNames_;
};

}  // namespace Quillstone::Soa::Common::Xml

#endif
