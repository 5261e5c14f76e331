#ifndef QUILLSTONE_SOACOMMON_INTERNAL_NAMESPACEBINDINGS_HPP
#define QUILLSTONE_SOACOMMON_INTERNAL_NAMESPACEBINDINGS_HPP

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "soacommon/internal/ReservedNamespaces.hpp"

namespace Quillstone::Soa::Common::Xml {

// What one element's start tag declared, undone when the element closes.
struct NamespaceScope {
    std::size_t declarationsBefore;  // how many prefix declarations were in scope outside it
    bool changedDefault;             // it declared the default namespace
    std::string outerDefault;        // the default namespace outside it, when it did
};

// The prefixes a stream gives to namespaces, and which of them, and which
// default namespace, the open elements have declared. Prefixes are "ns1",
// "ns2", ... in the order the namespaces are first used, and a prefix, once
// given, names its namespace for the stream's whole life; a declaration is
// in scope only inside the element that carries it.
class NamespaceBindings {
public:
    // A binding is a prefix handed out, known by its number less one.
    static constexpr std::size_t none = static_cast<std::size_t>(-1);

    NamespaceBindings() : lastBinding_(none) {}
    NamespaceBindings(const NamespaceBindings&) = delete;
    NamespaceBindings& operator=(const NamespaceBindings&) = delete;

    // The prefix (no colon) to name elements of uri with: "xml" for the XML
    // namespace; the empty namespace name has none and throws.
    std::string prefixOf(std::string_view uri);

    // The binding of uri, made on the namespace's first use.
    std::size_t ofUri(std::string_view uri)
    {
        if (lastBinding_ != none && bindings_[lastBinding_].entry->first == uri) {
            return lastBinding_;
        }
        return lookUp(uri);
    }

    // The binding whose prefix this is, or none when the stream never gave
    // that prefix to a namespace.
    std::size_t ofPrefix(std::string_view prefix) const
    {
        if (prefix.size() < 3 || prefix[0] != 'n' || prefix[1] != 's' || prefix[2] == '0') {
            return none;
        }
        std::size_t number = 0;
        for (const char c : prefix.substr(2)) {
            if (c < '0' || c > '9' || number > bindings_.size()) {
                return none;
            }
            number = number * 10 + static_cast<std::size_t>(c - '0');
        }
        return number >= 1 && number <= bindings_.size() ? number - 1 : none;
    }

    bool inScope(std::size_t binding) const { return bindings_[binding].inScope; }

    // Puts binding in scope: ' xmlns:nsN="uri"', for the start tag being
    // written to carry.
    const std::string& declare(std::size_t binding)
    {
        declared_.push_back(binding);
        bindings_[binding].inScope = true;
        return bindings_[binding].declaration;
    }

    // The default namespace in scope; empty for none.
    const std::string& defaultUri() const { return defaultUri_; }
    // The start tag being written, whose scope this is, declares uri as the
    // default namespace.
    void changeDefault(std::string_view uri, NamespaceScope& scope)
    {
        scope.outerDefault.assign(defaultUri_);
        scope.changedDefault = true;
        defaultUri_.assign(uri);
    }

    // An element opens, in scope, or closes: what it declared goes out of scope.
    void enter(NamespaceScope& scope) const
    {
        scope.declarationsBefore = declared_.size();
        scope.changedDefault = false;
    }
    void leave(NamespaceScope& scope);
    // No element is open: nothing is declared. The prefixes stay.
    void leaveAll();

private:
    struct Binding {
        const std::pair<const std::string, std::string>* entry;  // in prefixes_: URI and prefix
        std::string declaration;                                  // ' xmlns:nsN="uri"', ready to insert
        bool inScope;
    };

    std::size_t lookUp(std::string_view uri);

    std::map<std::string, std::string, std::less<>> prefixes_;  // namespace URI to prefix
    std::vector<Binding> bindings_;                              // prefix "nsN" is bindings_[N - 1]
    std::vector<std::size_t> declared_;                          // in scope, innermost last
    std::size_t lastBinding_;                                    // the one ofUri found last, to skip the map
    std::string defaultUri_;
};

}  // namespace Quillstone::Soa::Common::Xml

#endif
