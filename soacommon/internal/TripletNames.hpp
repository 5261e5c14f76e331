#ifndef QUILLSTONE_SOACOMMON_INTERNAL_TRIPLETNAMES_HPP
#define QUILLSTONE_SOACOMMON_INTERNAL_TRIPLETNAMES_HPP

#include <array>
#include <cstdint>
#include <cstring>

#include "soacommon/SAXToNodeParser.hpp"
#include "soacommon/XmlNodeName.hpp"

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
        Entry* const set = &entries_[ways * setOf(triplet)];
        for (std::size_t way = 0; way < ways; ++way) {
            if (set[way].text == triplet && set[way].names(triplet)) {
                // The one met last first.
                const Entry found = set[way];
                for (std::size_t i = way; i > 0; --i) {
                    set[i] = set[i - 1];
                }
                set[0] = found;
                return *found.name;
            }
        }
        return added(set, triplet);
    }

private:
    struct Entry {
        const char* text;
        const XmlNodeName* name;
        std::uint32_t uriSize;     // 0: the name has no namespace part
        std::uint32_t prefixSize;  // 0: nor a prefix

        // Whether the triplet at text names this entry's name.
        bool names(const char* triplet) const noexcept;
    };

    static constexpr std::size_t sets = 32;
    static constexpr std::size_t ways = 4;

    static std::size_t setOf(const char* triplet) noexcept
    {
        const auto address = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(triplet));
        return static_cast<std::size_t>((address * 0x9E3779B97F4A7C15ull) >> 59);
    }

    const XmlNodeName& added(Entry* set, const char* triplet);

    SAXToNodeParser& builder_;
    std::array<Entry, sets * ways> entries_;
};

}  // namespace Quillstone::Soa::Common::Xml

#endif
