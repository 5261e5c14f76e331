#ifndef QUILLSTONE_SOACOMMON_XMLDOCUMENT_HPP
#define QUILLSTONE_SOACOMMON_XMLDOCUMENT_HPP

#include <cstddef>
#include <istream>
#include <memory>
#include <string>
#include <string_view>

#include "runtime/Export.hpp"
#include "soacommon/XMLNode.hpp"
#include "soacommon/XmlNodeArena.hpp"

namespace Quillstone::Soa::Common::Xml {

// A parsed document: the tree of its elements, which it owns.
//
// Reading is namespace-aware (an unbound prefix is an error) and keeps no
// DTD: a document type declaration is rejected, so no entity is ever
// declared, expanded or fetched. Text comes out as UTF-8 whatever the
// document's encoding and the process's locale. Any error throws
// DomException with the line and column where reading stopped.
class QSCORESCHEMAS_EXPORT XmlDocument {
public:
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
    XMLNode& root();

    // How many elements the document has.
    std::size_t elementCount() const;

private:
    explicit XmlDocument(std::unique_ptr<XmlNodeArena> nodes);

    // The first node is the root; every node's pointers point into this arena.
    std::unique_ptr<XmlNodeArena> nodes_;
};

}  // namespace Quillstone::Soa::Common::Xml

#endif
