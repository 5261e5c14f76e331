/*
 * Interns names so that each distinct pair of prefix and local name is stored once per table, in
 * an open-addressing hash table with linear probing whose slots point into the arena. intern
 * either finds the pair or copies it into arena memory as "prefix:local" and records an
 * XmlNodeName viewing that copy. grow rehashes into twice the slots once more than half are used,
 * which relies on both hashOf overloads agreeing.
 */
#include "soacommon/XmlNameTable.hpp"

#include <cstdint>
#include <cstring>

#include "soacommon/internal/KeyedHash.hpp"

namespace Quillstone::Soa::Common::Xml {

namespace {

// A power of two, and growth only doubles it, so size - 1 works as the slot mask.
constexpr std::size_t firstSlotCount = 32;

// Since name.name is the prefix, a colon and the local name, equal local names plus equal total
// length leave only the prefix bytes to compare; an empty prefix matches only a name with no
// colon.
bool isNamed(const XmlNodeName& name, std::string_view prefix, std::string_view localName)
{
    if (name.localName != localName) {
        return false;
    }
    if (prefix.empty()) {
        return name.name.size() == localName.size();
    }
    return name.name.size() == prefix.size() + 1 + localName.size() &&
           std::memcmp(name.name.data(), prefix.data(), prefix.size()) == 0;
}

}  // namespace

XmlNameTable::XmlNameTable(XmlNodeArena& arena) : arena_(arena), slots_(firstSlotCount, nullptr), used_(0)
{
    // The key is fixed for the table's life, and every hashOf uses it, so a name's slot never
    // depends on when it is hashed.
    const HashKey key = freshHashKey(this);
    hashKey_[0] = key.k0;
    hashKey_[1] = key.k1;
}

// The local name first, then a byte no UTF-8 text holds, then the prefix:
// "ab" + "c" differs from "a" + "bc".
std::uint64_t XmlNameTable::hashOf(std::string_view prefix, std::string_view localName) const noexcept
{
    return KeyedHash(HashKey{hashKey_[0], hashKey_[1]}).add(localName).add("\xFF").add(prefix).finish();
}

std::uint64_t XmlNameTable::hashOf(const XmlNodeName& name) const noexcept
{
    const std::string_view written = name.name;
    // Recovers the prefix from the stored text: for "p:item", 6 - 4 - 1 = 1 gives "p", the same
    // pair that intern hashed.
    const std::size_t prefixSize = written.size() == name.localName.size() ? 0 : written.size() - name.localName.size() - 1;
    return hashOf(written.substr(0, prefixSize), name.localName);
}

const XmlNodeName& XmlNameTable::intern(std::string_view prefix, std::string_view localName)
{
    const std::size_t mask = slots_.size() - 1;
    std::size_t slot = static_cast<std::size_t>(hashOf(prefix, localName)) & mask;
    // The probe ends because the table is never more than half full, so an empty slot always
    // exists.
    for (; slots_[slot] != nullptr; slot = (slot + 1) & mask) {
        if (isNamed(*slots_[slot], prefix, localName)) {
            return *slots_[slot];
        }
    }

    const std::size_t prefixSize = prefix.empty() ? 0 : prefix.size() + 1;
    char* const text = static_cast<char*>(arena_.allocate(prefixSize + localName.size(), 1));
    if (!prefix.empty()) {
        std::memcpy(text, prefix.data(), prefix.size());
        text[prefix.size()] = ':';
    }
    // Skipped when empty so that memcpy is never handed the data pointer of an empty view.
    if (!localName.empty()) {
        std::memcpy(text + prefixSize, localName.data(), localName.size());
    }
    const std::string_view name(text, prefixSize + localName.size());
    const XmlNodeName& made = arena_.make<XmlNodeName>(XmlNodeName{name, name.substr(prefixSize)});
    slots_[slot] = &made;
    // With 32 slots, the 17th name makes 34 > 32 and doubles the table to 64; made stays valid,
    // since grow moves only pointers.
    if (++used_ * 2 > slots_.size()) {
        grow();
    }
    return made;
}

void XmlNameTable::grow()
{
    // The stored names are distinct, so reinsertion only looks for an empty slot and never
    // compares names.
    std::vector<const XmlNodeName*> slots(slots_.size() * 2, nullptr);
    const std::size_t mask = slots.size() - 1;
    for (const XmlNodeName* name : slots_) {
        if (name != nullptr) {
            std::size_t slot = static_cast<std::size_t>(hashOf(*name)) & mask;
            while (slots[slot] != nullptr) {
                slot = (slot + 1) & mask;
            }
            slots[slot] = name;
        }
    }
    slots_.swap(slots);
}

}  // namespace Quillstone::Soa::Common::Xml
