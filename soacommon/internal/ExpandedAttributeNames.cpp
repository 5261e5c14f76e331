#include "soacommon/internal/ExpandedAttributeNames.hpp"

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
    // Open addressing over a power of two slots, at most half of them used.
    std::size_t size = 2 * comparedInPairs;
    while (size < 2 * count) {
        size *= 2;
    }
    slots_.assign(size, Slot{nullptr, NamespaceName{}, 0});
    const std::size_t mask = size - 1;
    for (std::size_t i = 0; i < count; ++i) {
        const NamespaceName uri = prefixes.namespaceOf(names[i].prefix);
        const std::uint64_t hash = (uri.hash * 0x9E3779B97F4A7C15ull) ^ names[i].localHash;
        std::size_t slot = static_cast<std::size_t>(hash) & mask;
        for (; slots_[slot].name != nullptr; slot = (slot + 1) & mask) {
            if (slots_[slot].hash == hash && sameName(*slots_[slot].name, slots_[slot].uri, names[i], uri)) {
                return false;
            }
        }
        slots_[slot] = Slot{&names[i], uri, hash};
    }
    return true;
}

}  // namespace Quillstone::Soa::Common::Xml
