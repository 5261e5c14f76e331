/*
 * Maps namespace URIs to the prefixes a stream hands out, and undoes declarations when elements
 * close. lookUp makes "nsN" and its ready declaration on a URI's first use. leave puts the outer
 * default namespace back, and leaveAll clears the default, after both clear the in-scope flags
 * that declared_ recorded.
 */
#include "soacommon/internal/NamespaceBindings.hpp"

#include <utility>

#include "soacommon/DomException.hpp"
#include "soacommon/XmlText.hpp"
#include "soacommon/internal/QuotedText.hpp"
#include "soacommon/internal/RoomForOneMore.hpp"

namespace Quillstone::Soa::Common::Xml {

using Exceptions::DomException;

std::string NamespaceBindings::prefixOf(std::string_view uri)
{
    if (uri.empty()) {
        throw DomException("The empty namespace name has no prefix: elements in no namespace are named without one");
    }
    // The xml prefix is bound without a declaration, so the XML namespace never gets an nsN
    // binding.
    if (uri == xmlNamespaceUri) {
        return std::string("xml", 3);
    }
    return bindings_[ofUri(uri)].entry->second;
}

std::size_t NamespaceBindings::lookUp(std::string_view uri)
{
    auto found = prefixes_.find(uri);
    if (found == prefixes_.end()) {
        if (uri == xmlnsNamespaceUri) {
            throw DomException("The namespace " + inQuotes(uri) + " is reserved for namespace declarations");
        }
        // Numbered from the count of bindings: with two given, the next is "ns3", which ofPrefix
        // maps back to index 2.
        std::string prefix = "ns" + std::to_string(bindings_.size() + 1);
        std::string declaration = " xmlns:" + prefix + "=\"";
        appendXmlString(declaration, uri);
        declaration += '"';
        // Room first, so that the push_back after the map took the URI
        // cannot throw and leave it a prefix without a binding.
        makeRoomForOneMore(bindings_);
        found = prefixes_.emplace(uri, std::move(prefix)).first;
        bindings_.push_back(Binding{&*found, std::move(declaration), false});
        lastBinding_ = bindings_.size() - 1;
        return lastBinding_;
    }
    // The prefix's number says where its binding is.
    lastBinding_ = ofPrefix(found->second);
    return lastBinding_;
}

void NamespaceBindings::leave(NamespaceScope& scope)
{
    // Pops the declarations made inside the scope, innermost first, down to the count recorded
    // when it was entered.
    while (declared_.size() > scope.declarationsBefore) {
        bindings_[declared_.back()].inScope = false;
        declared_.pop_back();
    }
    if (scope.changedDefault) {
        defaultUri_.swap(scope.outerDefault);
    }
}

void NamespaceBindings::leaveAll()
{
    for (const std::size_t binding : declared_) {
        bindings_[binding].inScope = false;
    }
    declared_.clear();
    defaultUri_.clear();
}

}  // namespace Quillstone::Soa::Common::Xml
