#ifndef QUILLSTONE_SOACOMMON_INTERNAL_ATTRIBUTETABLEMAKER_HPP
#define QUILLSTONE_SOACOMMON_INTERNAL_ATTRIBUTETABLEMAKER_HPP

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "soacommon/AttributeTable.hpp"
#include "soacommon/ParsedAttribute.hpp"
#include "soacommon/XmlNodeName.hpp"
#include "soacommon/internal/HashedSlots.hpp"
#include "soacommon/internal/XmlNodeArena.hpp"

namespace Quillstone::Soa::Common::Xml {

// Makes the attribute tables of one document (see AttributeTable). The
// elements of a document repeat a few sets of attribute names, mostly in
// the same order: each order met is remembered with where each attribute
// goes in name order, so an element costs a lookup by its names' identities
// and the copy of its values, and names are sorted once per set. What it
// remembers is kept in the document too: it is a few bytes per set.
class AttributeTableMaker {
public:
    explicit AttributeTableMaker(XmlNodeArena& arena);

    // The table of the attributes given in document order, their names
    // distinct, the values copied into the document. Throws DomException when
    // their values together exceed 4 GiB, which the table cannot hold.
    AttributeTable make(const XmlNodeName& element, const ParsedAttribute* attributes, std::size_t count);

private:
    // An order of names met, and where each of its attributes goes.
    struct Order {
        std::size_t count;
        const XmlNodeName* const* names;  // in document order
        const std::uint32_t* positions;   // each name's place in name order
        const AttributeNames* sorted;
    };

    std::uint64_t hashOf(const ParsedAttribute* attributes, std::size_t count) const noexcept;
    const Order& orderOf(const ParsedAttribute* attributes, std::size_t count);
    const Order& addOrder(const ParsedAttribute* attributes, std::size_t count);

    XmlNodeArena& arena_;
    // Where the hashes start: which orders share a slot is not the same
    // from one document to the next.
    std::uint64_t hashSeed_;
    HashedSlots<Order> orders_;  // the orders met
    std::vector<std::size_t> starts_;  // of the values being stored, in name order
};

}  // namespace Quillstone::Soa::Common::Xml

#endif
