#ifndef QUILLSTONE_SOACOMMON_XMLSTREAM_HPP
#define QUILLSTONE_SOACOMMON_XMLSTREAM_HPP

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include "runtime/Export.hpp"
#include "soacommon/XmlName.hpp"

namespace Quillstone::Soa::Common::Xml {

class XmlStreamWriter;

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
//  - an element named without a prefix is in the namespace uri given for it:
//    its start tag declares uri as the default namespace unless it already
//    is (xmlns="" for an element in no namespace under a default one).
// Prefixes are "ns1", "ns2", ... in the order the namespaces are first used,
// and a prefix, once given to a namespace, names that namespace for the
// stream's whole life: a name made with it for one document means the same in
// the next. A declaration is in scope only inside the element that carries
// it, so each sibling declares again.
//
// When the outermost element's end tag is in the stream the document is
// complete and the stream is ready for the next one. A failure while writing
// must not leave half a document behind: see PartialDocumentGuard.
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
    // element's own content; a prefixed name may carry its parent's prefix
    // instead, an unprefixed one is put in uri.
    std::string writeOpenElement(const std::string& uri, const std::string& name);

    // ' name="value"'. value must already be XML text (see toXmlString).
    // Though const, it notes the name, so that the tag refuses a second one,
    // and lets out a start tag that openElement holds, so that what the
    // caller inserts lands after it: that bookkeeping lives in writer_.
    std::string writeAttribute(const std::string& name, const std::string& value) const;

    // Ends the start tag: "/>" when empty, which also ends the element, else
    // ">" preceded by a declaration for uri's prefix when it is not in scope.
    std::string writeOpenElementClose(const std::string& uri, bool empty);

    // The prefix (no colon) to name elements of uri with, assigned on first
    // use and kept for the stream's life. The XML namespace gives "xml"; the
    // empty namespace name has no prefix and throws.
    std::string getNamespacePrefix(const std::string& uri);

    // "</" + name + ">". Throws when name is not the innermost open element.
    std::string writeCloseElement(const std::string& uri, const std::string& name);

    // The same as inserting what writeOpenElement, writeAttribute,
    // writeOpenElementClose and writeCloseElement return, with the same
    // checks and errors, but written by the stream itself: what the generated
    // classes use, since a response holds thousands of elements. (The write...
    // operations are these, returning the markup instead.) The stream
    // holds a start tag from openElement until closeStartTag, and writes it
    // whole then: in between, add attributes with these methods or with
    // writeAttribute, never by inserting text, changing the stream's state
    // or reading str() or tellp(). The namespace name is taken as a view, as
    // the bodies keep it.
    void openElement(std::string_view uri, const std::string& name);
    // text is plain text: the same as writeAttribute(name, toXmlString(text)).
    void attribute(std::string_view name, const std::string& text);
    void attribute(const XmlName& name, const std::string& text);
    // The same as writeAttribute(name, lexical_cast<std::string>(value)).
    void boolAttribute(std::string_view name, bool value);
    void boolAttribute(const XmlName& name, bool value);
    void intAttribute(std::string_view name, std::int32_t value);
    void intAttribute(const XmlName& name, std::int32_t value);
    void closeStartTag(std::string_view uri, bool empty);
    void closeElement(std::string_view uri, const std::string& name);
    // The same as getNamespacePrefix.
    std::string namespacePrefix(std::string_view uri);

    // Whether an outermost element has been opened and not yet closed.
    bool isInsideDocument() const;

    // Drops the document being written: the text goes back to where its
    // outermost element began, earlier complete documents stay, and the next
    // element starts a new document. Text already passed to a buffer that is
    // not a string buffer (one the caller gave the stream) cannot be taken
    // back: the stream is then marked bad.
    void discardOpenDocument();

private:
    friend class PartialDocumentGuard;

    // All that the stream knows while it writes, and the one way of writing:
    // the map of namespaces to prefixes, the queue of open elements, the
    // start tag held.
    std::unique_ptr<XmlStreamWriter> writer_;
};

}  // namespace Quillstone::Soa::Common::Xml

#endif
