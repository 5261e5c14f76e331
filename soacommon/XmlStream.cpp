#include "soacommon/XmlStream.hpp"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "soacommon/ByteScan.hpp"
#include "soacommon/DomException.hpp"
#include "soacommon/LexicalCast.hpp"
#include "soacommon/XmlText.hpp"

namespace Quillstone::Soa::Common::Xml {

namespace {

using Exceptions::DomException;

constexpr std::size_t noBinding = static_cast<std::size_t>(-1);
constexpr char xmlNamespaceUri[] = "http://www.w3.org/XML/1998/namespace";
constexpr char xmlnsNamespaceUri[] = "http://www.w3.org/2000/xmlns/";
// A document nested deeper than this gives back the slots it needed once it
// is done, so that one pathological document does not pin its memory.
constexpr std::size_t keptOpenElementSlots = 256;

bool equals(std::string_view text, const char* literal) { return text == std::string_view(literal); }

std::string quoted(std::string_view text)
{
    std::string result;
    result.reserve(text.size() + 2);
    return result.append(1, '"').append(text).append(1, '"');
}

// Whether text holds a raw quote or '<', which would end an attribute value or
// its tag early. (A plain loop: find_first_of calls memchr for every byte.)
bool endsMarkupEarly(const std::string& text)
{
    for (const char c : text) {
        if (c == '"' || c == '<') {
            return true;
        }
    }
    return false;
}

[[noreturn]] void throwNotAName(std::string_view name, const char* what)
{
    throw DomException(std::string(what) + " name " + quoted(name) + " is not an XML name");
}

// The position of the colon in name, or npos. Names are checked because a
// stray character would make the whole document unreadable.
std::size_t checkedQualifiedName(std::string_view name, const char* what)
{
    const XmlNameRules::QualifiedNameParts parts = XmlNameRules::qualifiedName(name);
    if (!parts.isName) {
        throwNotAName(name, what);
    }
    return parts.colon;
}

}  // namespace

void XmlName::throwNotAnXmlName(std::string_view name)
{
    throw DomException("Name " + quoted(name) + " is not an XML name");
}

XmlStream::XmlStream()
    : std::ostringstream(std::ios_base::out | std::ios_base::ate),
      depth_(0),
      startTagOpen_(false),
      lastBinding_(noBinding),
      documentStart_(0),
      holding_(false)
{
}

XmlStream::~XmlStream() = default;

bool XmlStream::isRootElement() const { return depth_ == 0; }

bool XmlStream::isInsideDocument() const { return depth_ != 0; }

std::string XmlStream::writeOpenElement(const std::string& uri, const std::string& name)
{
    flushMarkup();
    std::string startTag;
    appendOpenElement(uri, name, startTag);
    return startTag;
}

void XmlStream::openElement(std::string_view uri, const std::string& name)
{
    flushMarkup();
    appendOpenElement(uri, name, markup_);
    holdOrFlushMarkup();
}

template <class Out>
void XmlStream::appendOpenElement(std::string_view uri, const std::string& name, Out& out)
{
    if (startTagOpen_) {
        throw DomException("Cannot open element " + quoted(name) + ": the start tag of " +
                           quoted(openElements_[depth_ - 1].name) + " is not ended");
    }
    const std::size_t colon = checkedQualifiedName(name, "Element");
    std::size_t namePrefixBinding = noBinding;
    if (colon != std::string::npos) {
        namePrefixBinding = bindingOfPrefix(std::string_view(name).substr(0, colon));
        if (namePrefixBinding == noBinding && !equals(std::string_view(name).substr(0, colon), "xml")) {
            throw DomException("Element " + quoted(name) + " uses the prefix " + quoted(name.substr(0, colon)) +
                               ", which the stream never gave to a namespace");
        }
    } else if (equals(uri, xmlNamespaceUri) || equals(uri, xmlnsNamespaceUri)) {
        throw DomException("Element " + quoted(name) + " cannot be put in the namespace " + quoted(uri) +
                           " without a prefix");
    }

    if (depth_ == 0) {
        documentStart_ = tellp();
    }
    if (depth_ == openElements_.size()) {
        openElements_.emplace_back();
    }
    OpenElement& element = openElements_[depth_];
    element.name.assign(name);
    element.declarationsBefore = declaredBindings_.size();
    element.changedDefault = false;
    attributeNames_.clear();
    ++depth_;
    startTagOpen_ = true;
    holding_ = inUsualState();

    out += '<';
    out += name;
    if (namePrefixBinding != noBinding && !bindings_[namePrefixBinding].inScope) {
        declare(namePrefixBinding, out);
    }
    if (colon == std::string::npos && uri != defaultUri_) {
        declareDefault(uri, element, out);
    }
}

// Unprefixed names are rare (an outermost element, a child written under its
// bare name), so the default namespace is kept as plain strings.
template <class Out>
void XmlStream::declareDefault(std::string_view uri, OpenElement& element, Out& out)
{
    const std::string escapedUri = toXmlString(std::string(uri));
    out += " xmlns=\"";
    out += escapedUri;
    out += '"';
    element.outerDefault.assign(defaultUri_);
    element.changedDefault = true;
    defaultUri_.assign(uri);
}

std::string XmlStream::writeAttribute(const std::string& name, const std::string& value) const
{
    // What the caller inserts goes after the start tag held so far. (A
    // stream is never const where it is written to.)
    const_cast<XmlStream*>(this)->flushMarkup();
    checkAttribute(name);
    if (endsMarkupEarly(value)) {
        throw DomException("Value of attribute " + quoted(name) + " is not XML text: " + quoted(value));
    }
    noteAttributeName(name);

    std::string attribute;
    attribute.reserve(name.size() + value.size() + 4);
    attribute += ' ';
    attribute += name;
    attribute += "=\"";
    attribute += value;
    attribute += '"';
    return attribute;
}

// A value that needs escaping is escaped before the checks, as toXmlString
// is called before writeAttribute, so that the same error wins; escaped text
// needs no check.
void XmlStream::attribute(std::string_view name, const std::string& text)
{
    const std::string_view value = escapedValue(text);
    checkHeldAttribute(name);
    holdAttribute(name, value);
}

void XmlStream::attribute(const XmlName& name, const std::string& text)
{
    const std::string_view value = escapedValue(text);
    checkHeldAttribute(name);
    holdAttribute(name.text(), value);
}

// The text of a bool or int is lexical_cast's, as in writeAttribute's use.
void XmlStream::boolAttribute(std::string_view name, bool value)
{
    checkHeldAttribute(name);
    holdAttribute(name, lexical_cast<std::string>(value));
}

void XmlStream::boolAttribute(const XmlName& name, bool value)
{
    checkHeldAttribute(name);
    holdAttribute(name.text(), lexical_cast<std::string>(value));
}

void XmlStream::intAttribute(std::string_view name, std::int32_t value)
{
    checkHeldAttribute(name);
    holdAttribute(name, lexical_cast<std::string>(value));
}

void XmlStream::intAttribute(const XmlName& name, std::int32_t value)
{
    checkHeldAttribute(name);
    holdAttribute(name.text(), lexical_cast<std::string>(value));
}

// text itself when it needs no escaping, which is most text.
std::string_view XmlStream::escapedValue(const std::string& text)
{
    if (plainXmlTextLength(text) == text.size()) {
        return text;
    }
    try {
        escaped_.clear();
        appendXmlString(escaped_, text);
    } catch (...) {
        flushMarkup();
        throw;
    }
    return escaped_;
}

void XmlStream::holdAttribute(std::string_view name, std::string_view value)
{
    markup_.appendAttribute(name, value);
    holdOrFlushMarkup();
}

// On an error the start tag held so far goes into the stream, where
// inserting each piece would have put it.
void XmlStream::checkHeldAttribute(std::string_view name)
{
    try {
        checkAttribute(name);
        noteAttributeName(name);
    } catch (...) {
        flushMarkup();
        throw;
    }
}

void XmlStream::checkHeldAttribute(const XmlName& name)
{
    try {
        if (!startTagOpen_) {
            throw DomException("Cannot write attribute " + quoted(name.text()) + ": no start tag is open");
        }
        if (!name.isPlain()) {
            checkAttributePrefix(name.text(), name.colon());
        }
        noteAttributeName(name.text());
    } catch (...) {
        flushMarkup();
        throw;
    }
}

void XmlStream::checkAttribute(std::string_view name) const
{
    if (!startTagOpen_) {
        throw DomException("Cannot write attribute " + quoted(name) + ": no start tag is open");
    }
    checkAttributePrefix(name, checkedQualifiedName(name, "Attribute"));
}

void XmlStream::checkAttributePrefix(std::string_view name, std::size_t colon) const
{
    const std::string_view prefix = name.substr(0, colon);
    if (equals(prefix, "xmlns")) {
        throw DomException("Attribute " + quoted(name) + " is a namespace declaration; the stream writes those itself");
    }
    if (colon != std::string::npos && !equals(prefix, "xml")) {
        const std::size_t binding = bindingOfPrefix(prefix);
        if (binding == noBinding || !bindings_[binding].inScope) {
            throw DomException("Attribute " + quoted(name) + " of element " + quoted(openElements_[depth_ - 1].name) +
                               " uses the prefix " + quoted(prefix) + ", which is not declared there");
        }
    }
}

// A second attribute of the same name would make the start tag unreadable.
// (Names hold no NUL: they are checked before.)
void XmlStream::noteAttributeName(std::string_view name) const
{
    const std::string_view written(attributeNames_);
    for (std::size_t at = 0; at < written.size();) {
        const std::size_t end = written.find('\0', at);
        if (written.substr(at, end - at) == name) {
            throw DomException("Element " + quoted(openElements_[depth_ - 1].name) + " already has an attribute " +
                               quoted(name));
        }
        at = end + 1;
    }
    attributeNames_.append(name).push_back('\0');
}

std::string XmlStream::writeOpenElementClose(const std::string& uri, bool empty)
{
    flushMarkup();
    std::string ending;
    appendOpenElementClose(uri, empty, ending);
    return ending;
}

void XmlStream::closeStartTag(std::string_view uri, bool empty)
{
    try {
        appendOpenElementClose(uri, empty, markup_);
    } catch (...) {
        flushMarkup();  // where inserting each piece would have put it
        throw;
    }
    flushMarkup();
}

template <class Out>
void XmlStream::appendOpenElementClose(std::string_view uri, bool empty, Out& out)
{
    if (!startTagOpen_) {
        throw DomException("Cannot end a start tag: none is open");
    }
    if (empty) {
        startTagOpen_ = false;
        closeInnermost();
        out += "/>";
        return;
    }
    if (!uri.empty() && !equals(uri, xmlNamespaceUri)) {
        const std::size_t binding = bindingOfUri(uri);
        if (!bindings_[binding].inScope) {
            declare(binding, out);
        }
    }
    out += '>';
    startTagOpen_ = false;
}

std::string XmlStream::getNamespacePrefix(const std::string& uri) { return namespacePrefix(uri); }

std::string XmlStream::namespacePrefix(std::string_view uri)
{
    if (uri.empty()) {
        throw DomException("The empty namespace name has no prefix: elements in no namespace are named without one");
    }
    if (equals(uri, xmlNamespaceUri)) {
        return std::string("xml", 3);
    }
    return bindings_[bindingOfUri(uri)].entry->second;
}

std::string XmlStream::writeCloseElement(const std::string& uri, const std::string& name)
{
    (void)uri;  // the element was opened by its name, and is closed by it
    flushMarkup();
    std::string endTag;
    appendCloseElement(name, endTag);
    return endTag;
}

void XmlStream::closeElement(std::string_view uri, const std::string& name)
{
    (void)uri;
    flushMarkup();
    appendCloseElement(name, markup_);
    flushMarkup();
}

template <class Out>
void XmlStream::appendCloseElement(const std::string& name, Out& out)
{
    if (depth_ == 0) {
        throw DomException("Cannot close element " + quoted(name) + ": no element is open");
    }
    const std::string& innermost = openElements_[depth_ - 1].name;
    if (innermost != name) {
        throw DomException("Cannot close element " + quoted(name) + ": the innermost open element is " +
                           quoted(innermost));
    }
    if (startTagOpen_) {
        throw DomException("Cannot close element " + quoted(name) + ": its start tag is not ended");
    }
    out += "</";
    out += name;
    out += '>';
    closeInnermost();
}

// A start tag is held only when the stream was in its usual state (good, no
// field width, nothing tied, no unit buffering) as it began: else each piece
// goes in at once, as inserting it would (the field width, say, applies to
// the first piece alone).
void XmlStream::holdOrFlushMarkup()
{
    if (!holding_) {
        flushMarkup();
    }
}

bool XmlStream::inUsualState() const
{
    return rdstate() == std::ios_base::goodbit && width() == 0 && tie() == nullptr &&
           (flags() & std::ios_base::unitbuf) == 0;
}

void XmlStream::flushMarkup()
{
    if (!markup_.empty()) {
        insertMarkup(markup_.data(), markup_.size());
        markup_.shrinkTo(0);
    }
}

// Inserts the text as `*this << text` does. In the usual state that is
// handing it to the buffer; any other state takes the stream's own way.
void XmlStream::insertMarkup(const char* text, std::size_t size)
{
    if (!inUsualState()) {
        *this << std::string_view(text, size);
        return;
    }
    try {
        const auto length = static_cast<std::streamsize>(size);
        if (rdbuf()->sputn(text, length) != length) {
            setstate(std::ios_base::badbit);
        }
    } catch (...) {
        // As the stream's own output: badbit, and the exception passed on
        // only when badbit is one to throw on.
        const bool passOn = (exceptions() & std::ios_base::badbit) != 0;
        try {
            setstate(std::ios_base::badbit);
        } catch (...) {
        }
        if (passOn) {
            throw;
        }
    }
}

void XmlStream::Markup::grow(std::size_t more)
{
    const std::size_t capacity = std::max(capacity_ * 2, std::max<std::size_t>(size_ + more, 256));
    std::unique_ptr<char[]> data(new char[capacity]);
    if (size_ != 0) {
        std::memcpy(data.get(), data_.get(), size_);
    }
    data_ = std::move(data);
    capacity_ = capacity;
}

void XmlStream::discardOpenDocument()
{
    markup_.shrinkTo(0);  // a start tag held is part of the open document
    const bool inside = depth_ != 0;
    const std::streamoff start = documentStart_;
    resetDocument();
    if (!inside || start < 0) {
        return;
    }
    std::string text = str();
    if (static_cast<std::size_t>(start) < text.size()) {
        text.resize(static_cast<std::size_t>(start));
        str(text);  // opened with ate: writing goes on at the end
    }
}

// The binding whose prefix this is, or noBinding when the stream never gave
// that prefix to a namespace.
std::size_t XmlStream::bindingOfPrefix(std::string_view prefix) const
{
    if (prefix.size() < 3 || prefix[0] != 'n' || prefix[1] != 's' || prefix[2] == '0') {
        return noBinding;
    }
    std::size_t number = 0;
    for (const char c : prefix.substr(2)) {
        if (c < '0' || c > '9' || number > bindings_.size()) {
            return noBinding;
        }
        number = number * 10 + static_cast<std::size_t>(c - '0');
    }
    return number >= 1 && number <= bindings_.size() ? number - 1 : noBinding;
}

// The binding of uri, made on its first use in the document.
std::size_t XmlStream::bindingOfUri(std::string_view uri)
{
    if (lastBinding_ != noBinding && bindings_[lastBinding_].entry->first == uri) {
        return lastBinding_;
    }
    auto found = namespacePrefixes_.find(uri);
    if (found == namespacePrefixes_.end()) {
        if (equals(uri, xmlnsNamespaceUri)) {
            throw DomException("The namespace " + quoted(uri) + " is reserved for namespace declarations");
        }
        const std::string escapedUri = toXmlString(std::string(uri));
        std::string prefix = "ns" + std::to_string(bindings_.size() + 1);
        std::string declaration;
        declaration.reserve(prefix.size() + escapedUri.size() + 10);
        declaration.append(" xmlns:").append(prefix).append("=\"").append(escapedUri).append("\"");
        bindings_.reserve(bindings_.size() + 1);
        found = namespacePrefixes_.emplace(uri, std::move(prefix)).first;
        bindings_.push_back(Binding{&*found, std::move(declaration), false});
        lastBinding_ = bindings_.size() - 1;
        return lastBinding_;
    }
    // The prefix's number says where its binding is.
    lastBinding_ = bindingOfPrefix(found->second);
    return lastBinding_;
}

template <class Out>
void XmlStream::declare(std::size_t binding, Out& startTag)
{
    startTag += bindings_[binding].declaration;
    declaredBindings_.push_back(binding);
    bindings_[binding].inScope = true;
}

void XmlStream::closeInnermost()
{
    OpenElement& element = openElements_[--depth_];
    while (declaredBindings_.size() > element.declarationsBefore) {
        bindings_[declaredBindings_.back()].inScope = false;
        declaredBindings_.pop_back();
    }
    if (element.changedDefault) {
        defaultUri_.swap(element.outerDefault);
    }
    if (depth_ == 0) {
        resetDocument();
    }
}

// The prefixes handed out stay: a name made with one keeps its meaning in
// every later document of the stream.
void XmlStream::resetDocument()
{
    depth_ = 0;
    startTagOpen_ = false;
    for (const std::size_t binding : declaredBindings_) {
        bindings_[binding].inScope = false;
    }
    declaredBindings_.clear();
    defaultUri_.clear();
    documentStart_ = 0;
    if (openElements_.size() > keptOpenElementSlots) {
        openElements_.resize(keptOpenElementSlots);
    }
}

}  // namespace Quillstone::Soa::Common::Xml
