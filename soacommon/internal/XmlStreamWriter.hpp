#ifndef QUILLSTONE_SOACOMMON_INTERNAL_XMLSTREAMWRITER_HPP
#define QUILLSTONE_SOACOMMON_INTERNAL_XMLSTREAMWRITER_HPP

#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>

#include "soacommon/XmlName.hpp"
#include "soacommon/internal/DocumentStart.hpp"
#include "soacommon/internal/HeldMarkup.hpp"
#include "soacommon/internal/NamespaceBindings.hpp"
#include "soacommon/internal/OpenElements.hpp"
#include "soacommon/internal/TagAttributeNames.hpp"

namespace Quillstone::Soa::Common::Xml {

// What an XmlStream knows while it writes, and the one way each of its
// operations is done: the steps below check what they are asked, in the
// order their errors win, and append the markup to the held pieces; direct()
// and returned() then give those pieces to the stream or to the caller.
class XmlStreamWriter {
public:
    explicit XmlStreamWriter(std::ostream& stream) : stream_(stream), markup_(stream), startTagOpen_(false) {}
    XmlStreamWriter(const XmlStreamWriter&) = delete;
    XmlStreamWriter& operator=(const XmlStreamWriter&) = delete;

    // Runs a step of a writer the types use: its markup is held while a
    // start tag is, else put into the stream. On an error what is held goes
    // in, where inserting each piece would have put it.
    template <class Step>
    void direct(Step&& step)
    {
        try {
            step();
        } catch (...) {
            markup_.release();
            throw;
        }
        markup_.settle();
    }

    // Runs a step of a write... operation and returns its markup. What is
    // held goes into the stream first, so that the caller's insertion lands
    // after it; on an error the caller gets nothing, and nothing goes in.
    template <class Step>
    std::string returned(Step&& step)
    {
        markup_.release();
        try {
            step();
        } catch (...) {
            markup_.drop();
            throw;
        }
        return markup_.take();
    }

    void openElement(std::string_view uri, const std::string& name);
    // xmlText is already XML text: escaped, or made by a conversion.
    void attribute(std::string_view name, std::string_view xmlText);
    void attribute(const XmlName& name, std::string_view xmlText);
    // xmlText is the caller's and is checked to be XML text.
    void markupAttribute(std::string_view name, std::string_view xmlText);
    void endStartTag(std::string_view uri, bool empty);
    void closeElement(const std::string& name);

    // text as XML text: text itself when it needs no escaping, which is most
    // text, else escaped into a buffer kept for its capacity.
    std::string_view escaped(const std::string& text);

    std::string prefixOf(std::string_view uri) { return bindings_.prefixOf(uri); }
    bool isInsideDocument() const { return !elements_.empty(); }
    // Drops the open document, if any: see XmlStream. False when its text
    // could not be cut back.
    bool discardOpenDocument();
    // Writing a document that began at start failed: drops all of it, the
    // elements still open, a start tag held and its text, complete or not.
    // False when the text could not be cut back.
    bool discardDocument(DocumentStart start);

private:
    void requireStartTag(std::string_view attributeName) const;
    void checkPrefix(const XmlName& attributeName);
    void append(std::string_view attributeName, std::string_view xmlText);
    void closeInnermost();
    void endDocument();

    std::ostream& stream_;
    HeldMarkup markup_;  // the start tag held, or the markup about to go in
    // The namespace bindings, with their map from namespace to prefix, are
    // declared before the open elements, the stream's queue: the queue goes
    // first, then the map.
    NamespaceBindings bindings_;
    OpenElements elements_;
    bool startTagOpen_;  // between opening an element and ending its start tag
    TagAttributeNames attributeNames_;
    DocumentStart document_;
    std::string escaped_;
};

}  // namespace Quillstone::Soa::Common::Xml

#endif
