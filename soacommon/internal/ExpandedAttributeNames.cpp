#include "soacommon/internal/ExpandedAttributeNames.hpp"

#include "soacommon/internal/HashedSlots.hpp"
#include "soacommon/internal/ShortText.hpp"

namespace Quillstone::Soa::Common::Xml {

namespace {

// A tag has a handful of prefixed attributes: each compared with the others
// costs less than a table.
constexpr std::size_t comparedInPairs = 8;

using NamespaceName = DeclaredPrefixes::NamespaceName;

bool sameName(const ExpandedAttributeNames::Name& a, const NamespaceName& aUri, const ExpandedAttributeNames::Name& b,
              const NamespaceName& bUri)
{
    return a.localHash == b.localHash && aUri.hash == bUri.hash && sameShortText(a.local, b.local) &&
           aUri.text == bUri.text;
}

}  // namespace

bool ExpandedAttributeNames::distinct(const Name* names, std::size_t count, const DeclaredPrefixes& prefixes)
{
    if (count <= comparedInPairs) {
        for (std::size_t i = 1; i < count; ++i) {
            const NamespaceName uri = prefixes.namespaceOf(names[i].prefix);
            for (std::size_t j = 0; j < i; ++j) {
                if (sameName(names[i], uri, names[j], prefixes.namespaceOf(names[j].prefix))) {
                    return false;
                }
            }
        }
        return true;
    }
    // Each goes into a table of the tag's own, unless it finds itself
    // there already. The room is made first: the table holds addresses.
    expanded_.clear();
    expanded_.reserve(count);
    HashedSlots<Expanded> seen(FirstSlotCount<2 * comparedInPairs>{});
    for (std::size_t i = 0; i < count; ++i) {
        const Expanded& added = expanded_.emplace_back(Expanded{&names[i], prefixes.namespaceOf(names[i].prefix)});
        const std::uint64_t hash = (added.uri.hash * 0x9E3779B97F4A7C15ull) ^ names[i].localHash;
        const Expanded& found = seen.findOrAdd(
            hash, [&added](const Expanded& known) { return sameName(*known.name, known.uri, *added.name, added.uri); },
            [&added]() -> const Expanded& { return added; });
        if (&found != &added) {
            return false;
        }
    }
    return true;
}

}  // namespace Quillstone::Soa::Common::Xml
