#include "soacommon/XmlStream.hpp"

#include <array>
#include <cstring>
#include <string_view>

#include "soacommon/DomException.hpp"
#include "soacommon/XmlText.hpp"

namespace Quillstone {
namespace Soa {
namespace Common {
namespace Xml {

namespace {

using Exceptions::DomException;

constexpr std::size_t noBinding = static_cast<std::size_t>(-1);
constexpr char xmlNamespaceUri[] = "http://www.w3.org/XML/1998/namespace";
constexpr char xmlnsNamespaceUri[] = "http://www.w3.org/2000/xmlns/";
// A document nested deeper than this gives back the slots it needed once it
// is done, so that one pathological document does not pin its memory.
constexpr std::size_t keptOpenElementSlots = 256;

enum NameByte : unsigned char { NotInName = 0, NameStart = 1, NameOnly = 2 };

constexpr std::array<NameByte, 256> makeNameBytes()
{
    std::array<NameByte, 256> bytes{};
    for (int c = 0; c < 256; ++c) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c >= 0x80) {
            bytes[c] = NameStart;  // non-ASCII names come from schemas and are taken as they are
        } else if ((c >= '0' && c <= '9') || c == '-' || c == '.') {
            bytes[c] = NameOnly;
        }
    }
    return bytes;
}

constexpr std::array<NameByte, 256> nameBytes = makeNameBytes();

bool equals(std::string_view text, const char* literal) { return text == std::string_view(literal); }

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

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

// The position of the colon in name, or npos. Names are checked because a
// stray character would make the whole document unreadable.
std::size_t checkedQualifiedName(const std::string& name, const char* what)
{
    std::size_t colon = std::string::npos;
    bool atSegmentStart = true;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        if (c == ':' && colon == std::string::npos && !atSegmentStart) {
            colon = i;
            atSegmentStart = true;
            continue;
        }
        const NameByte kind = nameBytes[c];
        if (kind == NotInName || (atSegmentStart && kind != NameStart)) {
            throw DomException(std::string(what) + " name " + quoted(name) + " is not an XML name");
        }
        atSegmentStart = false;
    }
    if (atSegmentStart) {
        throw DomException(std::string(what) + " name " + quoted(name) + " is not an XML name");
    }
    return colon;
}

}  // namespace

XmlStream::XmlStream()
    : std::ostringstream(std::ios_base::out | std::ios_base::ate),
      depth_(0),
      startTagOpen_(false),
      lastBinding_(noBinding),
      documentStart_(0)
{
}

XmlStream::~XmlStream() = default;

bool XmlStream::isRootElement() const { return depth_ == 0; }

bool XmlStream::isInsideDocument() const { return depth_ != 0; }

std::string XmlStream::writeOpenElement(const std::string& uri, const std::string& name)
{
    (void)uri;  // the element's name says which namespace it is in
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
    ++depth_;
    startTagOpen_ = true;

    std::string startTag;
    startTag.reserve(1 + name.size());
    startTag += '<';
    startTag += name;
    if (namePrefixBinding != noBinding && !bindings_[namePrefixBinding].inScope) {
        declare(namePrefixBinding, startTag);
    }
    return startTag;
}

std::string XmlStream::writeAttribute(const std::string& name, const std::string& value) const
{
    if (!startTagOpen_) {
        throw DomException("Cannot write attribute " + quoted(name) + ": no start tag is open");
    }
    const std::size_t colon = checkedQualifiedName(name, "Attribute");
    const std::string_view prefix = std::string_view(name).substr(0, colon);
    if (equals(prefix, "xmlns")) {
        throw DomException("Attribute " + quoted(name) + " is a namespace declaration; the stream writes those itself");
    }
    if (colon != std::string::npos && !equals(prefix, "xml")) {
        const std::size_t binding = bindingOfPrefix(prefix);
        if (binding == noBinding || !bindings_[binding].inScope) {
            throw DomException("Attribute " + quoted(name) + " of element " + quoted(openElements_[depth_ - 1].name) +
                               " uses the prefix " + quoted(std::string(prefix)) + ", which is not declared there");
        }
    }
    if (endsMarkupEarly(value)) {
        throw DomException("Value of attribute " + quoted(name) + " is not XML text: " + quoted(value));
    }

    std::string attribute;
    attribute.reserve(name.size() + value.size() + 4);
    attribute += ' ';
    attribute += name;
    attribute += "=\"";
    attribute += value;
    attribute += '"';
    return attribute;
}

std::string XmlStream::writeOpenElementClose(const std::string& uri, bool empty)
{
    if (!startTagOpen_) {
        throw DomException("Cannot end a start tag: none is open");
    }
    if (empty) {
        startTagOpen_ = false;
        closeInnermost();
        return std::string("/>", 2);
    }
    std::string ending;
    if (!uri.empty() && !equals(uri, xmlNamespaceUri)) {
        const std::size_t binding = bindingOfUri(uri);
        if (!bindings_[binding].inScope) {
            declare(binding, ending);
        }
    }
    ending += '>';
    startTagOpen_ = false;
    return ending;
}

std::string XmlStream::getNamespacePrefix(const std::string& uri)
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
    std::string endTag;
    endTag.reserve(name.size() + 3);
    endTag += "</";
    endTag += name;
    endTag += '>';
    closeInnermost();
    return endTag;
}

void XmlStream::discardOpenDocument()
{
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
std::size_t XmlStream::bindingOfUri(const std::string& uri)
{
    if (lastBinding_ != noBinding && bindings_[lastBinding_].entry->first == uri) {
        return lastBinding_;
    }
    auto found = namespacePrefixes_.find(uri);
    if (found == namespacePrefixes_.end()) {
        if (equals(uri, xmlnsNamespaceUri)) {
            throw DomException("The namespace " + quoted(uri) + " is reserved for namespace declarations");
        }
        const std::string escapedUri = toXmlString(uri);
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

void XmlStream::declare(std::size_t binding, std::string& startTag)
{
    startTag += bindings_[binding].declaration;
    declaredBindings_.push_back(binding);
    bindings_[binding].inScope = true;
}

void XmlStream::closeInnermost()
{
    const std::size_t declarationsBefore = openElements_[--depth_].declarationsBefore;
    while (declaredBindings_.size() > declarationsBefore) {
        bindings_[declaredBindings_.back()].inScope = false;
        declaredBindings_.pop_back();
    }
    if (depth_ == 0) {
        resetDocument();
    }
}

void XmlStream::resetDocument()
{
    depth_ = 0;
    startTagOpen_ = false;
    namespacePrefixes_.clear();
    bindings_.clear();
    declaredBindings_.clear();
    lastBinding_ = noBinding;
    documentStart_ = 0;
    if (openElements_.size() > keptOpenElementSlots) {
        openElements_.resize(keptOpenElementSlots);
    }
}

}  // namespace Xml
}  // namespace Common
}  // namespace Soa
}  // namespace Quillstone
