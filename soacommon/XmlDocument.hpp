#ifndef QUILLSTONE_SOACOMMON_XMLDOCUMENT_HPP
#define QUILLSTONE_SOACOMMON_XMLDOCUMENT_HPP

#include <cstddef>
#include <istream>
#include <memory>
#include <string>
#include <string_view>

#include "runtime/Export.hpp"
#include "soacommon/XMLNode.hpp"

namespace Quillstone::Soa::Common::Xml {

class SAXToNodeParser;
class XmlNodeArena;

// A parsed document: the tree of its elements and everything the tree
// points to, which it owns.
//
// Reading checks that the text is well-formed XML, namespaces included (an
// unbound prefix is an error), and keeps no DTD: a document type declaration
// is rejected, so no entity is ever declared, expanded or fetched. Text comes
// out as UTF-8 whatever the document's encoding and the process's locale.
// Any error throws DomException with the line and column where reading
// stopped.
//
// A stream is read through its buffer to its end: the stream's exception
// mask and state bits change nothing of what is read. What the buffer
// throws reaches the caller unchanged, whatever it is (std::bad_alloc, a
// connection's own failure, a DomException), so that its cause is kept.
class QSCORESCHEMAS_EXPORT XmlDocument {
public:
    // The deepest nesting read: no message type nests more than a few dozen
    // levels, and an element deeper than this is refused where it starts, so
    // that a small document cannot claim memory out of all proportion.
    static constexpr std::size_t maximumDepth = 10000;

    // A std::string binds to the string_view form.
    static XmlDocument parseString(std::string_view text);
    static XmlDocument parseString(const char* data, std::size_t size);
    static XmlDocument parseFile(const std::string& path);
    static XmlDocument parseStream(std::istream& in);

    XmlDocument(XmlDocument&& other) noexcept;
    XmlDocument& operator=(XmlDocument&& other) noexcept;
    XmlDocument(const XmlDocument&) = delete;
    XmlDocument& operator=(const XmlDocument&) = delete;
    ~XmlDocument();

    // The outermost element. Throws DomException on a document moved from.
    const XMLNode& root() const;

    // How many elements the document has.
    std::size_t elementCount() const;

private:
    // Takes the tree the builder made.
    explicit XmlDocument(SAXToNodeParser& builder) noexcept;

    // Reads a document from source (text and its size, or a stream).
    template <class... Source>
    static XmlDocument read(const std::string& sourceName, Source&&... source);

    // Every node, and all the nodes point to, lives here.
    std::unique_ptr<XmlNodeArena> storage_;
    const XMLNode* root_;
    std::size_t elementCount_;
};

}  // namespace Quillstone::Soa::Common::Xml

#endif
