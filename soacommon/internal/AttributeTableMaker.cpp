/*
 * Builds each element's attribute table in one arena block. make asks orderOf for the Order
 * matching the element's names in document order, found by a hash of their addresses or made once
 * by addOrder. addOrder sorts the names by text and records where each lands. make then writes the
 * block: the sorted-names pointer, one uint32 end offset per attribute, then the values back to
 * back in name order, using starts_ as reusable scratch.
 */
#include "soacommon/internal/AttributeTableMaker.hpp"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>
#include <string>

#include "soacommon/DomException.hpp"
#include "soacommon/internal/KeyedHash.hpp"
#include "soacommon/internal/QuotedText.hpp"
#include "soacommon/internal/ShortText.hpp"

namespace Quillstone::Soa::Common::Xml {

namespace {

constexpr FirstSlotCount<16> firstSlotCount{};

// Compares by text, not address, so name order does not depend on where names were stored.
bool nameLess(const XmlNodeName* a, const XmlNodeName* b) { return a->name < b->name; }

}  // namespace

AttributeTableMaker::AttributeTableMaker(XmlNodeArena& arena)
    : arena_(arena), hashSeed_(freshHashKey(this).k0), orders_(firstSlotCount)
{
}

// Names are kept once per document, so their addresses identify them.
std::uint64_t AttributeTableMaker::hashOf(const ParsedAttribute* attributes, std::size_t count) const noexcept
{
    // The count and each name's address are mixed in turn, so the order of the names takes part in
    // the hash.
    std::uint64_t hash = hashSeed_ ^ count;
    for (std::size_t i = 0; i < count; ++i) {
        hash = (hash ^ reinterpret_cast<std::uintptr_t>(attributes[i].name)) * 0x9E3779B97F4A7C15ull;
        hash ^= hash >> 29;
    }
    return hash;
}

AttributeTable AttributeTableMaker::make(const XmlNodeName& element, const ParsedAttribute* attributes,
                                         std::size_t count)
{
    // With no attributes the table is empty, with no block and no Order.
    if (count == 0) {
        return AttributeTable();
    }
    const Order& order = orderOf(attributes, count);

    // Where each value begins, in name order: first its length, then summed.
    if (starts_.size() < count) {
        starts_.resize(count);
    }
    std::size_t total = 0;
    for (std::size_t i = 0; i < count; ++i) {
        // Lengths go in by name place. For document order b="xy", a="z", positions is [1, 0], so
        // starts_[1] = 2, starts_[0] = 1 and total is 3.
        starts_[order.positions[i]] = attributes[i].value.size();
        total += attributes[i].value.size();
        // Checked while summing, before any length is narrowed to uint32.
        if (total > std::numeric_limits<std::uint32_t>::max()) {
            throw Exceptions::DomException("The attributes of element " + inQuotes(element.name) +
                                           " hold more than 4 GiB of text");
        }
    }
    const std::size_t endsSize = count * sizeof(std::uint32_t);
    unsigned char* const block = static_cast<unsigned char*>(
        arena_.allocate(sizeof(const AttributeNames*) + endsSize + total, alignof(const AttributeNames*)));
    std::memcpy(block, &order.sorted, sizeof order.sorted);
    unsigned char* const ends = block + sizeof(const AttributeNames*);
    char* const values = reinterpret_cast<char*>(ends + endsSize);
    std::uint32_t end = 0;
    // Turns lengths into starts and writes each end: in the example, starts_ becomes [0, 1] and
    // the ends [1, 3].
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t length = starts_[i];
        starts_[i] = end;
        end += static_cast<std::uint32_t>(length);
        std::memcpy(ends + i * sizeof end, &end, sizeof end);
    }
    for (std::size_t i = 0; i < count; ++i) {
        // Each value goes to its name place's start: a's "z" at 0 and b's "xy" at 1, giving "zxy".
        copyShortText(values + starts_[order.positions[i]], attributes[i].value);
    }
    return AttributeTable(block);
}

const AttributeTableMaker::Order& AttributeTableMaker::orderOf(const ParsedAttribute* attributes, std::size_t count)
{
    const auto sameName = [](const ParsedAttribute& attribute, const XmlNodeName* name) {
        return attribute.name == name;
    };
    const auto sameNames = [&](const Order& order) {
        // Needs the same count and the same name addresses in the same order, so b, a and a, b
        // make two Orders.
        return order.count == count && std::equal(attributes, attributes + count, order.names, sameName);
    };
    return orders_.findOrAdd(hashOf(attributes, count), sameNames,
                             [&]() -> const Order& { return addOrder(attributes, count); });
}

const AttributeTableMaker::Order& AttributeTableMaker::addOrder(const ParsedAttribute* attributes, std::size_t count)
{
    // positions holds uint32 places, so larger counts are refused.
    if (count > std::numeric_limits<std::uint32_t>::max()) {
        throw std::bad_alloc();
    }
    const XmlNodeName** const names = arena_.makeArray<const XmlNodeName*>(count);
    const XmlNodeName** const sorted = arena_.makeArray<const XmlNodeName*>(count);
    std::uint32_t* const positions = arena_.makeArray<std::uint32_t>(count);
    for (std::size_t i = 0; i < count; ++i) {
        names[i] = sorted[i] = attributes[i].name;
    }
    std::sort(sorted, sorted + count, nameLess);
    for (std::size_t i = 0; i < count; ++i) {
        // The names are distinct, so positions is a permutation of 0 to count - 1.
        positions[i] = static_cast<std::uint32_t>(std::lower_bound(sorted, sorted + count, names[i], nameLess) - sorted);
    }
    const AttributeNames& sortedNames = arena_.make<AttributeNames>(AttributeNames{count, sorted});
    return arena_.make<Order>(Order{count, names, positions, &sortedNames});
}

}  // namespace Quillstone::Soa::Common::Xml
