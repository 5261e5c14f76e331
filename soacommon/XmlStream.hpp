#ifndef QUILLSTONE_SOACOMMON_XMLSTREAM_HPP
#define QUILLSTONE_SOACOMMON_XMLSTREAM_HPP

#include <cstddef>
#include <deque>
#include <ios>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/Export.hpp"

namespace Quillstone {
namespace Soa {
namespace Common {
namespace Xml {

// The text of one or more XML documents, written element by element. Each
// write operation returns the markup to insert, and the caller inserts it
// straight away:
//
//     stream << stream.writeOpenElement(uri, name);
//     stream << stream.writeAttribute("id", toXmlString(id));
//     stream << stream.writeOpenElementClose(uri, false);
//     ... children, named with getNamespacePrefix(uri) + ":" + localName ...
//     stream << stream.writeCloseElement(uri, name);
//
// The stream takes care that what it holds is namespace-well-formed:
//  - writeOpenElementClose(uri, false) declares a prefix for uri on that start
//    tag unless one is already in scope, so the children the writer names
//    with getNamespacePrefix(uri) are bound, whatever namespace their parent
//    element's own name is in;
//  - an element named with a prefix the stream handed out but that is not in
//    scope (say the outermost element, named before anything was declared)
//    carries the declaration itself.
// Prefixes are "ns1", "ns2", ... in the order the namespaces are first used
// within a document, and unprefixed names are in no namespace: the stream
// never declares a default namespace. A declaration is in scope only inside
// the element that carries it, so each sibling declares again.
//
// When the outermost element is closed the document is complete and the
// stream is ready for the next one, which starts afresh with "ns1". An error
// while writing must not leave half a document behind: see
// discardOpenDocument and PartialDocumentGuard.
class QSCORESCHEMAS_EXPORT XmlStream : public std::ostringstream {
public:
    XmlStream();
    XmlStream(const XmlStream&) = delete;
    XmlStream& operator=(const XmlStream&) = delete;
    virtual ~XmlStream();

    // Whether the next element written will be the outermost one of a
    // document (no element is open).
    bool isRootElement() const;

    // "<" + name, plus the declaration of name's prefix when the stream
    // handed it out and it is not in scope. uri is the namespace of the
    // element's own content; name may carry its parent's prefix instead.
    std::string writeOpenElement(const std::string& uri, const std::string& name);

    // ' name="value"'. value must already be XML text (see toXmlString).
    std::string writeAttribute(const std::string& name, const std::string& value) const;

    // Ends the start tag: "/>" when empty, which also ends the element, else
    // ">" preceded by a declaration for uri's prefix when it is not in scope.
    std::string writeOpenElementClose(const std::string& uri, bool empty);

    // The prefix (no colon) to name elements of uri with, assigned on first
    // use within the document. The XML namespace gives "xml"; the empty
    // namespace name has no prefix and throws.
    std::string getNamespacePrefix(const std::string& uri);

    // "</" + name + ">". Throws when name is not the innermost open element.
    std::string writeCloseElement(const std::string& uri, const std::string& name);

    // Whether an outermost element has been opened and not yet closed.
    bool isInsideDocument() const;

    // Drops the document being written: the text goes back to where its
    // outermost element began, earlier complete documents stay, and the next
    // element starts a new document.
    void discardOpenDocument();

private:
    struct OpenElement {
        std::string name;
        std::size_t declarationsBefore;  // size of declaredBindings_ when it opened
    };
    struct Binding {
        const std::pair<const std::string, std::string>* entry;  // in namespacePrefixes_: URI and prefix
        std::string declaration;  // ' xmlns:nsN="uri"', ready to insert
        bool inScope;
    };

    std::size_t bindingOfPrefix(std::string_view prefix) const;
    std::size_t bindingOfUri(const std::string& uri);
    void declare(std::size_t binding, std::string& startTag);
    void closeInnermost();
    void resetDocument();

    std::map<std::string, std::string> namespacePrefixes_;  // namespace URI to prefix
    // Slots [0, depth_) are the open elements, outermost first; the slots past
    // them are kept so that their strings' capacity is reused.
    std::deque<OpenElement> openElements_;
    std::size_t depth_;
    bool startTagOpen_;  // between writeOpenElement and writeOpenElementClose
    std::vector<Binding> bindings_;                // prefix "nsN" is bindings_[N - 1]
    std::vector<std::size_t> declaredBindings_;    // declared by the open elements, innermost last
    std::size_t lastBinding_;                      // the binding bindingOfUri found last, to skip the map
    std::streamoff documentStart_;                 // where the outermost open element begins
};

}  // namespace Xml
}  // namespace Common
}  // namespace Soa
}  // namespace Quillstone

#endif
