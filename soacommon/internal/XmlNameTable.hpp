#ifndef QUILLSTONE_SOACOMMON_INTERNAL_XMLNAMETABLE_HPP
#define QUILLSTONE_SOACOMMON_INTERNAL_XMLNAMETABLE_HPP

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "soacommon/XmlNodeName.hpp"
#include "soacommon/internal/XmlNodeArena.hpp"

namespace Quillstone::Soa::Common::Xml {

// The names of one document, each kept once in its arena: the elements and
// attributes of one name, however many, share its text. A document uses a
// few dozen names tens of thousands of times.
class XmlNameTable {
public:
    explicit XmlNameTable(XmlNodeArena& arena);

    // The name "prefix:localName", or "localName" when prefix is empty.
    const XmlNodeName& intern(std::string_view prefix, std::string_view localName);

private:
    // A name and its hash, so that a probe reads the name only when the
    // hashes are equal, and the table grows without hashing again.
    struct Slot {
        const XmlNodeName* name;
        std::uint64_t hash;
    };

    std::uint64_t hashOf(std::string_view prefix, std::string_view localName) const noexcept;
    void grow();

    XmlNodeArena& arena_;
    std::uint64_t hashKey_[2];
    // Open addressing, a power of two slots, at most half of them used.
    std::vector<Slot> slots_;
    std::size_t used_;
};

}  // namespace Quillstone::Soa::Common::Xml

#endif
