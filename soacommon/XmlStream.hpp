#ifndef QUILLSTONE_SOACOMMON_XMLSTREAM_HPP
#define QUILLSTONE_SOACOMMON_XMLSTREAM_HPP

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <deque>
#include <ios>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/Export.hpp"
#include "soacommon/XmlNameRules.hpp"
#include "soacommon/ShortText.hpp"

namespace Quillstone::Soa::Common::Xml {

// A qualified name checked once, where it is made: at compile time for a
// constexpr one, else at run time, throwing DomException when it is not an
// XML name. The stream's direct writers take it without checking it again,
// which is what the generated classes do with their attribute names. It
// refers to the characters it was made from, which must outlive it.
class XmlName {
public:
    constexpr explicit XmlName(std::string_view name)
        : name_(name), colon_(colonOf(name)), plain_(colon_ == std::string_view::npos && name != "xmlns")
    {
    }

    constexpr std::string_view text() const { return name_; }
    // Where its prefix ends, or npos when it has none.
    constexpr std::size_t colon() const { return colon_; }
    // Neither prefixed nor "xmlns": nothing to check about its prefix.
    constexpr bool isPlain() const { return plain_; }

private:
    // Where the prefix ends: what the stream's writers accept, checked as
    // every name they are given is.
    static constexpr std::size_t colonOf(std::string_view name)
    {
        const XmlNameRules::QualifiedNameParts parts = XmlNameRules::qualifiedName(name);
        if (!parts.isName) {
            throwNotAnXmlName(name);
        }
        return parts.colon;
    }
    [[noreturn]] QSCORESCHEMAS_EXPORT static void throwNotAnXmlName(std::string_view name);

    std::string_view name_;
    std::size_t colon_;
    bool plain_;
};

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
// When the outermost element is closed the document is complete and the
// stream is ready for the next one. An error while writing must not leave half
// a document behind: see discardOpenDocument and PartialDocumentGuard.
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
    // classes use, since a response holds thousands of elements. The stream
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
    // element starts a new document.
    void discardOpenDocument();

private:
    struct OpenElement {
        std::string name;
        std::size_t declarationsBefore;  // size of declaredBindings_ when it opened
        bool changedDefault;             // its start tag declared the default namespace
        std::string outerDefault;        // the default namespace outside it, when it did
    };
    struct Binding {
        const std::pair<const std::string, std::string>* entry;  // in namespacePrefixes_: URI and prefix
        std::string declaration;  // ' xmlns:nsN="uri"', ready to insert
        bool inScope;
    };

    // The markup held: a plain growing array, since it takes several
    // small pieces per element.
    class Markup {
    public:
        void append(std::string_view piece)
        {
            if (piece.size() > capacity_ - size_) {
                grow(piece.size());
            }
            if (!piece.empty()) {
                std::memcpy(data_.get() + size_, piece.data(), piece.size());
                size_ += piece.size();
            }
        }
        Markup& operator+=(std::string_view piece)
        {
            append(piece);
            return *this;
        }
        Markup& operator+=(char c) { return *this += std::string_view(&c, 1); }
        // ' name="value"', room made once.
        void appendAttribute(std::string_view name, std::string_view value)
        {
            const std::size_t size = name.size() + value.size() + 4;
            if (size > capacity_ - size_) {
                grow(size);
            }
            char* out = data_.get() + size_;
            *out++ = ' ';
            out = copy(out, name);
            *out++ = '=';
            *out++ = '"';
            out = copy(out, value);
            *out = '"';
            size_ += size;
        }
        const char* data() const { return data_.get(); }
        std::size_t size() const { return size_; }
        bool empty() const { return size_ == 0; }
        void shrinkTo(std::size_t size) { size_ = size; }

    private:
        void grow(std::size_t more);
        static char* copy(char* out, std::string_view text) { return copyShortText(out, text); }

        std::unique_ptr<char[]> data_;
        std::size_t size_ = 0;
        std::size_t capacity_ = 0;
    };

    template <class Out>
    void appendOpenElement(std::string_view uri, const std::string& name, Out& out);
    template <class Out>
    void declareDefault(std::string_view uri, OpenElement& element, Out& out);
    void checkAttribute(std::string_view name) const;
    void checkAttributePrefix(std::string_view name, std::size_t colon) const;
    void checkHeldAttribute(std::string_view name);
    void checkHeldAttribute(const XmlName& name);
    void noteAttributeName(std::string_view name) const;
    std::string_view escapedValue(const std::string& text);
    void holdAttribute(std::string_view name, std::string_view value);
    template <class Out>
    void appendOpenElementClose(std::string_view uri, bool empty, Out& out);
    template <class Out>
    void appendCloseElement(const std::string& name, Out& out);
    void holdOrFlushMarkup();
    bool inUsualState() const;
    void flushMarkup();
    void insertMarkup(const char* text, std::size_t size);
    std::size_t bindingOfPrefix(std::string_view prefix) const;
    std::size_t bindingOfUri(std::string_view uri);
    template <class Out>
    void declare(std::size_t binding, Out& startTag);
    void closeInnermost();
    void resetDocument();

    std::map<std::string, std::string, std::less<>> namespacePrefixes_;  // namespace URI to prefix
    // Slots [0, depth_) are the open elements, outermost first; the slots past
    // them are kept so that their strings' capacity is reused.
    std::deque<OpenElement> openElements_;
    std::size_t depth_;
    bool startTagOpen_;  // between writeOpenElement and writeOpenElementClose
    std::vector<Binding> bindings_;                // prefix "nsN" is bindings_[N - 1]
    std::vector<std::size_t> declaredBindings_;    // declared by the open elements, innermost last
    std::size_t lastBinding_;                      // the binding bindingOfUri found last, to skip the map
    std::string defaultUri_;                       // the default namespace in scope; empty for none
    std::streamoff documentStart_;                 // where the outermost open element begins
    Markup markup_;                                // the start tag held, or the markup about to go
    std::string escaped_;                          // an attribute value that needed escaping; kept for its capacity
    mutable std::string attributeNames_;           // those of the open start tag, each ended by a NUL
    bool holding_;                                 // the stream was in its usual state when the held tag began
};

}  // namespace Quillstone::Soa::Common::Xml

#endif
