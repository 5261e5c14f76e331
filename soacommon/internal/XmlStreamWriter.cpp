#include "soacommon/internal/XmlStreamWriter.hpp"

#include "soacommon/DomException.hpp"
#include "soacommon/XmlText.hpp"
#include "soacommon/internal/ByteScan.hpp"
#include "soacommon/internal/QuotedText.hpp"
#include "soacommon/internal/ShortText.hpp"

namespace Quillstone::Soa::Common::Xml {

namespace {

using Exceptions::DomException;

// Whether text holds a raw quote or '<', which would end an attribute value or
// its tag early. (A plain loop: find_first_of calls memchr for every byte.)
bool endsMarkupEarly(std::string_view text)
{
    for (const char c : text) {
        if (c == '"' || c == '<') {
            return true;
        }
    }
    return false;
}

}  // namespace

// An element named with a prefix the stream handed out that is not in scope
// declares it; one named without a prefix is in uri, declared as the default
// namespace unless it already is. Everything that can fail is done before the
// element counts as open.
//
// A name is checked the first time it is opened at its depth: what makes a
// name good is its text alone, and a prefix, once handed out, stays bound. So
// the names that the generated classes write (each child's, under the prefix
// the stream gave its namespace) are checked once per stream, and every other
// name as soon as it differs from the last one opened at that depth.
void XmlStreamWriter::openElement(std::string_view uri, const std::string& name)
{
    markup_.release();
    if (startTagOpen_) {
        throw DomException("Cannot open element " + inQuotes(name) + ": the start tag of " +
                           inQuotes(elements_.innermost().name) + " is not ended");
    }
    OpenElements::Element& slot = elements_.next();
    const bool known = !slot.name.empty() && sameShortText(slot.name, name);
    std::size_t colon = slot.colon;
    std::size_t prefixBinding = slot.prefixBinding;
    if (!known) {
        colon = XmlName(name, XmlName::Role::Element).colon();
        prefixBinding = NamespaceBindings::none;
        if (colon != std::string_view::npos) {
            const std::string_view prefix = std::string_view(name).substr(0, colon);
            prefixBinding = bindings_.ofPrefix(prefix);
            if (prefixBinding == NamespaceBindings::none && prefix != "xml") {
                throw DomException("Element " + inQuotes(name) + " uses the prefix " + inQuotes(prefix) +
                                   ", which the stream never gave to a namespace");
            }
        }
    }
    const bool prefixed = colon != std::string_view::npos;
    if (!prefixed && (uri == xmlNamespaceUri || uri == xmlnsNamespaceUri)) {
        throw DomException("Element " + inQuotes(name) + " cannot be put in the namespace " + inQuotes(uri) +
                           " without a prefix");
    }
    // Unprefixed names are rare (an outermost element, a child written under
    // its bare name), so the default namespace is kept as plain strings.
    const bool changesDefault = !prefixed && uri != bindings_.defaultUri();
    std::string escapedDefault;
    if (changesDefault) {
        appendXmlString(escapedDefault, uri);
    }

    if (elements_.empty()) {
        document_ = DocumentStart::at(stream_);
    }
    if (!known) {
        slot.name.assign(name);
        slot.colon = colon;
        slot.prefixBinding = prefixBinding;
    }
    elements_.open();
    bindings_.enter(slot.scope);
    attributeNames_.clear();
    startTagOpen_ = true;
    markup_.holdIfUsual();

    MarkupBuffer& out = markup_.pieces();
    out += '<';
    out += name;
    if (prefixBinding != NamespaceBindings::none && !bindings_.inScope(prefixBinding)) {
        out += bindings_.declare(prefixBinding);
    }
    if (changesDefault) {
        out += " xmlns=\"";
        out += escapedDefault;
        out += '"';
        bindings_.changeDefault(uri, slot.scope);
    }
}

void XmlStreamWriter::attribute(std::string_view name, std::string_view xmlText)
{
    requireStartTag(name);
    checkPrefix(XmlName(name, XmlName::Role::Attribute));
    append(name, xmlText);
}

void XmlStreamWriter::attribute(const XmlName& name, std::string_view xmlText)
{
    requireStartTag(name.text());
    checkPrefix(name);
    append(name.text(), xmlText);
}

void XmlStreamWriter::markupAttribute(std::string_view name, std::string_view xmlText)
{
    requireStartTag(name);
    checkPrefix(XmlName(name, XmlName::Role::Attribute));
    if (endsMarkupEarly(xmlText)) {
        throw DomException("Value of attribute " + inQuotes(name) + " is not XML text: " + inQuotes(xmlText));
    }
    append(name, xmlText);
}

void XmlStreamWriter::requireStartTag(std::string_view attributeName) const
{
    if (!startTagOpen_) {
        throw DomException("Cannot write attribute " + inQuotes(attributeName) + ": no start tag is open");
    }
}

// Declarations are the stream's to write, and a prefix must be bound where
// the attribute stands.
void XmlStreamWriter::checkPrefix(const XmlName& attributeName)
{
    if (attributeName.isPlain()) {
        return;
    }
    const std::string_view name = attributeName.text();
    const std::string_view prefix = name.substr(0, attributeName.colon());
    if (prefix == "xmlns") {
        throw DomException("Attribute " + inQuotes(name) + " is a namespace declaration; the stream writes those itself");
    }
    if (attributeName.colon() != std::string_view::npos && prefix != "xml") {
        const std::size_t binding = bindings_.ofPrefix(prefix);
        if (binding == NamespaceBindings::none || !bindings_.inScope(binding)) {
            throw DomException("Attribute " + inQuotes(name) + " of element " + inQuotes(elements_.innermost().name) +
                               " uses the prefix " + inQuotes(prefix) + ", which is not declared there");
        }
    }
}

void XmlStreamWriter::append(std::string_view attributeName, std::string_view xmlText)
{
    if (!attributeNames_.add(attributeName)) {
        throw DomException("Element " + inQuotes(elements_.innermost().name) + " already has an attribute " +
                           inQuotes(attributeName));
    }
    markup_.pieces().appendAttribute(attributeName, xmlText);
}

std::string_view XmlStreamWriter::escaped(const std::string& text)
{
    if (plainXmlTextLength(text) == text.size()) {
        return text;
    }
    escaped_.clear();
    appendXmlString(escaped_, text);
    return escaped_;
}

// Ends the start tag: "/>" ends the element too; ">" is preceded by a
// declaration of uri's prefix when it is not in scope, so that the children,
// named with that prefix, are bound whatever namespace this element's own
// name is in.
void XmlStreamWriter::endStartTag(std::string_view uri, bool empty)
{
    if (!startTagOpen_) {
        throw DomException("Cannot end a start tag: none is open");
    }
    MarkupBuffer& out = markup_.pieces();
    if (empty) {
        startTagOpen_ = false;
        markup_.stopHolding();
        closeInnermost();
        out += "/>";
        return;
    }
    if (!uri.empty() && uri != xmlNamespaceUri) {
        const std::size_t binding = bindings_.ofUri(uri);
        if (!bindings_.inScope(binding)) {
            out += bindings_.declare(binding);
        }
    }
    out += '>';
    startTagOpen_ = false;
    markup_.stopHolding();
}

void XmlStreamWriter::closeElement(const std::string& name)
{
    markup_.release();
    if (elements_.empty()) {
        throw DomException("Cannot close element " + inQuotes(name) + ": no element is open");
    }
    const std::string& innermost = elements_.innermost().name;
    if (innermost != name) {
        throw DomException("Cannot close element " + inQuotes(name) + ": the innermost open element is " +
                           inQuotes(innermost));
    }
    if (startTagOpen_) {
        throw DomException("Cannot close element " + inQuotes(name) + ": its start tag is not ended");
    }
    MarkupBuffer& out = markup_.pieces();
    out += "</";
    out += name;
    out += '>';
    closeInnermost();
}

void XmlStreamWriter::closeInnermost()
{
    bindings_.leave(elements_.close().scope);
    if (elements_.empty()) {
        endDocument();
    }
}

// The prefixes handed out stay: a name made with one keeps its meaning in
// every later document of the stream.
void XmlStreamWriter::endDocument()
{
    elements_.clear();
    startTagOpen_ = false;
    bindings_.leaveAll();
}

bool XmlStreamWriter::discardOpenDocument() { return elements_.empty() || discardDocument(document_); }

bool XmlStreamWriter::discardDocument(DocumentStart start)
{
    markup_.drop();  // a start tag held is part of the document
    markup_.stopHolding();
    endDocument();
    return start.cutBack(stream_);
}

}  // namespace Quillstone::Soa::Common::Xml
