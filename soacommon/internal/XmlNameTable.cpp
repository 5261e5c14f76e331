/*
 * Keeps each pair of prefix and local name once per table: a keyed hash of the pair picks where
 * HashedSlots looks, isNamed compares what it finds there, and only a miss copies the text into
 * the arena as one XmlNodeName.
 */
#include "soacommon/internal/XmlNameTable.hpp"

#include <cstdint>
#include <cstring>

#include "soacommon/internal/KeyedHash.hpp"

namespace Quillstone::Soa::Common::Xml {

namespace {

constexpr FirstSlotCount<32> firstSlotCount{};

// A name made here is "prefix:local" or "local", so once the local names match, its length shows
// whether a prefix is there, and only the prefix's bytes are left to compare.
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

XmlNameTable::XmlNameTable(XmlNodeArena& arena) : arena_(arena), names_(firstSlotCount)
{
    // The key that every hashOf uses, taken once when the table is made.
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

const XmlNodeName& XmlNameTable::intern(std::string_view prefix, std::string_view localName)
{
    return names_.findOrAdd(
        hashOf(prefix, localName), [&](const XmlNodeName& name) { return isNamed(name, prefix, localName); },
        [&]() -> const XmlNodeName& { return made(prefix, localName); });
}

const XmlNodeName& XmlNameTable::made(std::string_view prefix, std::string_view localName)
{
    // The prefix's room counts its colon: "soap" and "Body" take 5 and 4 bytes, making
    // "soap:Body", and the local name starts at offset 5.
    const std::size_t prefixSize = prefix.empty() ? 0 : prefix.size() + 1;
    char* const text = static_cast<char*>(arena_.allocate(prefixSize + localName.size(), 1));
    if (!prefix.empty()) {
        std::memcpy(text, prefix.data(), prefix.size());
        text[prefix.size()] = ':';
    }
    if (!localName.empty()) {
        std::memcpy(text + prefixSize, localName.data(), localName.size());
    }
    const std::string_view name(text, prefixSize + localName.size());
    return arena_.make<XmlNodeName>(XmlNodeName{name, name.substr(prefixSize)});
}

}  // namespace Quillstone::Soa::Common::Xml
