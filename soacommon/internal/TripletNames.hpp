#ifndef QUILLSTONE_SOACOMMON_INTERNAL_TRIPLETNAMES_HPP
#define QUILLSTONE_SOACOMMON_INTERNAL_TRIPLETNAMES_HPP

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>

#include "soacommon/SAXToNodeParser.hpp"
#include "soacommon/XmlNodeName.hpp"
#include "soacommon/internal/ShortText.hpp"

namespace Quillstone::Soa::Common::Xml {

// The document's names of the element and attribute names that expat
// reports in its triplet form: "uri" SEP "local" SEP "prefix" for a prefixed
// name, "uri" SEP "local" for one in the default namespace, "local" for one
// in no namespace. The namespace name is dropped: a node keeps its name as
// written ("prefix:local") and its local name.
//
// A document names a few dozen names over and over, and expat hands most of
// them over from the same addresses each time (an attribute's name, the
// namespace's buffer of an element's name), so the names met last are kept
// by the address of the text, and a text found there is taken for the name
// only once its local name and prefix are checked: whatever expat does with
// its buffers, the name is always the one the text says.
class TripletNames {
public:
    // Cannot occur in XML 1.0 text, so in no namespace name either.
    static constexpr char separator = '\x01';

    explicit TripletNames(SAXToNodeParser& builder) noexcept : builder_(builder), entries_() {}
    TripletNames(const TripletNames&) = delete;
    TripletNames& operator=(const TripletNames&) = delete;

    const XmlNodeName& of(const char* triplet)
    {
        const std::size_t size = std::strlen(triplet);
        Entry* const set = &entries_[ways * setOf(triplet)];
        for (std::size_t way = 0; way < ways; ++way) {
            if (set[way].text == triplet && set[way].size == size && set[way].names(triplet)) {
                if (way == 0) {
                    return *set[0].name;
                }
                // One place nearer the front, where the names met most stay.
                std::swap(set[way - 1], set[way]);
                return *set[way - 1].name;
            }
        }
        return added(set, triplet, size);
    }

private:
    struct Entry {
        const char* text;
        const XmlNodeName* name;
        std::size_t size;          // of the whole triplet
        std::uint32_t uriSize;     // 0: the name has no namespace part
        std::uint32_t prefixSize;  // 0: nor a prefix

        // Whether the triplet at text, of this entry's size, names this
        // entry's name. The sizes of the parts add up, so the separators
        // stand where the entry has them. The namespace part is not
        // compared (the name does not keep it), but without a prefix, a
        // separator in it would make the text a prefixed name whose prefix
        // happens to be this local name.
        bool names(const char* triplet) const noexcept
        {
            const std::string_view local = name->localName;
            const std::size_t localStart = uriSize != 0 ? uriSize + 1 : 0;
            if (uriSize != 0 && (triplet[uriSize] != separator ||
                                 (prefixSize == 0 && std::memchr(triplet, separator, uriSize) != nullptr))) {
                return false;
            }
            if (!sameShortText(std::string_view(triplet + localStart, local.size()), local)) {
                return false;
            }
            const char* const prefix = triplet + localStart + local.size() + 1;
            return prefixSize == 0 || (prefix[-1] == separator && sameShortText(std::string_view(prefix, prefixSize),
                                                                                name->name.substr(0, prefixSize)));
        }
    };

    static constexpr std::size_t sets = 32;
    static constexpr std::size_t ways = 4;

    static std::size_t setOf(const char* triplet) noexcept
    {
        const auto address = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(triplet));
        return static_cast<std::size_t>((address * 0x9E3779B97F4A7C15ull) >> 59);
    }

    const XmlNodeName& added(Entry* set, const char* triplet, std::size_t size);

    SAXToNodeParser& builder_;
    std::array<Entry, sets * ways> entries_;
};

}  // namespace Quillstone::Soa::Common::Xml

#endif
