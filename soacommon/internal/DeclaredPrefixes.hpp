#ifndef QUILLSTONE_SOACOMMON_INTERNAL_DECLAREDPREFIXES_HPP
#define QUILLSTONE_SOACOMMON_INTERNAL_DECLAREDPREFIXES_HPP

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "soacommon/internal/HashedSlots.hpp"
#include "soacommon/internal/KeyedHash.hpp"

namespace Quillstone::Soa::Common::Xml {

// The namespace prefixes of a document being read, and which namespace name
// each stands for in the element being read: what reading needs to hold a
// document to the namespace rules, while its tree keeps no namespace name.
//
// Each prefix the document names is kept once and known by its number. A
// declaration keeps its namespace name once, with a keyed hash of it, until
// its element ends: a name of any length costs its length once per
// declaration, however many elements and attributes use it.
class DeclaredPrefixes {
public:
    // No prefix, or no binding.
    static constexpr std::size_t none = static_cast<std::size_t>(-1);

    // Why a declaration is refused.
    enum class Refusal {
        none,
        undeclaresPrefix,        // xmlns:p="": only the default namespace may be undeclared
        xmlPrefixElsewhere,      // "xml" bound to another name than its own
        xmlnsPrefixDeclared,     // "xmlns" is never declared
        reservedNamespaceName,   // the names of "xml" and "xmlns" are theirs alone
    };

    // A namespace name in scope: its text, valid until the next
    // declaration, and its keyed hash.
    struct NamespaceName {
        std::string_view text;
        std::uint64_t hash;
    };

    // key: for the hashes of the prefixes, and of namespace names.
    explicit DeclaredPrefixes(const HashKey& key);
    DeclaredPrefixes(const DeclaredPrefixes&) = delete;
    DeclaredPrefixes& operator=(const DeclaredPrefixes&) = delete;

    // The number of prefix, given on its first use.
    std::size_t numberOf(std::string_view prefix);

    // The start tag of the element at depth declares prefix (a number) to
    // stand for uri, there and within.
    Refusal declare(std::size_t prefix, std::string_view uri, std::size_t depth);
    // It declares the default namespace: only checked, since no name is
    // read in it differently.
    static Refusal declareDefault(std::string_view uri);

    bool isBound(std::size_t prefix) const { return innermost_[prefix] != none; }
    // What a bound prefix stands for.
    NamespaceName namespaceOf(std::size_t prefix) const;

    // The element at depth has ended: what its start tag declared goes out
    // of scope.
    void leave(std::size_t depth)
    {
        while (!bindings_.empty() && bindings_.back().depth == depth) {
            undoInnermost();
        }
    }

    std::uint64_t hashOf(std::string_view text) const noexcept { return KeyedHash(key_).add(text).finish(); }

private:
    struct Prefix {
        std::string text;
        std::size_t number;
    };
    struct Binding {
        std::size_t prefix;
        std::size_t outer;     // the prefix's binding around this one
        std::size_t depth;     // of the element that declared it
        std::size_t uriStart;  // in uris_
        std::size_t uriSize;
        std::uint64_t uriHash;
    };
    // The binding of "xml", which no declaration makes.
    static constexpr std::size_t xmlBinding = none - 1;

    void undoInnermost();

    HashKey key_;
    std::deque<Prefix> prefixes_;
    HashedSlots<Prefix> lookup_;
    std::vector<std::size_t> innermost_;  // by prefix number: its binding, or none
    std::vector<Binding> bindings_;       // in scope, innermost last
    std::string uris_;                    // the namespace names of bindings_, one after another
    std::uint64_t xmlNamespaceHash_;
};

}  // namespace Quillstone::Soa::Common::Xml

#endif
