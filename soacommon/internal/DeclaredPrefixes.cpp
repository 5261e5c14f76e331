/*
 * Numbers prefixes and tracks the binding in scope for each. numberOf stores a prefix once and
 * binds "xml" from its first use. declare checks a declaration, appends its URI to uris_ and
 * pushes a Binding that remembers the prefix's outer binding. namespaceOf reads the innermost
 * binding. leave pops an ending element's bindings and restores the outer ones, so bindings_ and
 * uris_ are stacks kept in step.
 */
#include "soacommon/internal/DeclaredPrefixes.hpp"

#include "soacommon/internal/ReservedNamespaces.hpp"
#include "soacommon/internal/RoomForOneMore.hpp"
#include "soacommon/internal/ShortText.hpp"

namespace Quillstone::Soa::Common::Xml {

namespace {

constexpr FirstSlotCount<16> firstSlotCount{};

}  // namespace

// The xml namespace hash stays 0 until "xml" is first numbered.
DeclaredPrefixes::DeclaredPrefixes(const HashKey& key) : key_(key), lookup_(firstSlotCount), xmlNamespaceHash_(0) {}

std::size_t DeclaredPrefixes::numberOf(std::string_view prefix)
{
    const Prefix& found = lookup_.findOrAdd(
        hashOf(prefix), [prefix](const Prefix& known) { return sameShortText(known.text, prefix); },
        [this, prefix]() -> const Prefix& {
            const bool xml = prefix == "xml";
            makeRoomForOneMore(innermost_);
            // Numbers count up from 0 and index innermost_; the deque keeps earlier Prefix objects
            // in place as it grows.
            Prefix& made = prefixes_.emplace_back(Prefix{std::string(prefix), prefixes_.size()});
            innermost_.push_back(xml ? xmlBinding : none);
            if (xml) {
                xmlNamespaceHash_ = hashOf(xmlNamespaceUri);
            }
            return made;
        });
    return found.number;
}

// The checks of the namespace rules on a declaration, in the order in which
// a reader with namespace processing makes them.
DeclaredPrefixes::Refusal DeclaredPrefixes::declare(std::size_t prefix, std::string_view uri, std::size_t depth)
{
    if (uri.empty()) {
        return Refusal::undeclaresPrefix;
    }
    const std::string_view text = prefixes_[prefix].text;
    if (text == "xmlns") {
        return Refusal::xmlnsPrefixDeclared;
    }
    // Checks both ways: "xml" bound to another name, or another prefix bound to the xml namespace
    // name.
    if ((text == "xml") != (uri == xmlNamespaceUri)) {
        return text == "xml" ? Refusal::xmlPrefixElsewhere : Refusal::reservedNamespaceName;
    }
    if (uri == xmlnsNamespaceUri) {
        return Refusal::reservedNamespaceName;
    }
    makeRoomForOneMore(bindings_);
    const std::size_t uriStart = uris_.size();
    uris_.append(uri);
    // outer saves the prefix's current binding so undoInnermost can restore it.
    bindings_.push_back(Binding{prefix, innermost_[prefix], depth, uriStart, uri.size(), hashOf(uri)});
    innermost_[prefix] = bindings_.size() - 1;
    return Refusal::none;
}

DeclaredPrefixes::Refusal DeclaredPrefixes::declareDefault(std::string_view uri)
{
    // An empty uri passes, since the default namespace may be undeclared.
    return uri == xmlNamespaceUri || uri == xmlnsNamespaceUri ? Refusal::reservedNamespaceName : Refusal::none;
}

DeclaredPrefixes::NamespaceName DeclaredPrefixes::namespaceOf(std::size_t prefix) const
{
    const std::size_t binding = innermost_[prefix];
    // Expects a bound prefix, as isBound tells.
    if (binding == xmlBinding) {
        return NamespaceName{xmlNamespaceUri, xmlNamespaceHash_};
    }
    const Binding& bound = bindings_[binding];
    return NamespaceName{std::string_view(uris_).substr(bound.uriStart, bound.uriSize), bound.uriHash};
}

void DeclaredPrefixes::undoInnermost()
{
    const Binding& innermost = bindings_.back();
    innermost_[innermost.prefix] = innermost.outer;
    // Bindings are undone last first, so the URI being dropped is the tail of uris_.
    uris_.resize(innermost.uriStart);
    bindings_.pop_back();
}

}  // namespace Quillstone::Soa::Common::Xml
