/*
 * Looks attributes up by name in the block an AttributeTable points at: up to eight names are
 * scanned in order, more are binary searched over the shared sorted names, and lookUp matches an
 * ascending list of wanted names in one forward pass. Conversion to and comparison with std::map
 * walk the entries in name order, which is the map's own order.
 */
#include "soacommon/AttributeTable.hpp"

#include <algorithm>
#include <stdexcept>

#include "soacommon/internal/QuotedText.hpp"
#include "soacommon/internal/ShortText.hpp"

namespace Quillstone::Soa::Common::Xml {

namespace {

// Elements have a handful of attributes: a scan beats a search until many.
constexpr std::size_t longestScan = 8;

}  // namespace

std::size_t AttributeTable::indexOf(std::string_view name) const noexcept
{
    const std::size_t count = size();
    // Guards the call to names(), which reads the block and must not run when there is none; 0 is
    // already size(), the not-found answer.
    if (count == 0) {
        return 0;
    }
    const XmlNodeName* const* const sorted = names().names;
    if (count <= longestScan) {
        for (std::size_t i = 0; i < count; ++i) {
            if (sameShortText(sorted[i]->name, name)) {
                return i;
            }
        }
        return count;
    }
    // The search needs the shared names sorted in std::string_view order; the match is then
    // checked, and count, which find turns into end(), means absent.
    const XmlNodeName* const* const found = std::lower_bound(
        sorted, sorted + count, name, [](const XmlNodeName* entry, std::string_view key) { return entry->name < key; });
    return found != sorted + count && (*found)->name == name ? static_cast<std::size_t>(found - sorted) : count;
}

std::string_view AttributeTable::at(std::string_view name) const
{
    const std::size_t i = indexOf(name);
    if (i == size()) {
        throw std::out_of_range("AttributeTable::at: no attribute " + inQuotes(name));
    }
    return valueOf(i);
}

void AttributeTable::lookUp(const std::string_view* names, std::optional<std::string_view>* found,
                            std::size_t count) const noexcept
{
    const std::size_t size = this->size();
    // Past eight, each name is looked up on its own by indexOf, and the ascending order of names
    // is not used.
    if (size > longestScan) {
        for (std::size_t i = 0; i < count; ++i) {
            const std::size_t at = indexOf(names[i]);
            found[i] = at != size ? std::optional<std::string_view>(valueOf(at)) : std::nullopt;
        }
        return;
    }
    // Both in name order: each name, when present, is after the one found
    // before it. Equal lengths are rare among a handful of names, so a
    // comparison mostly stops there.
    const XmlNodeName* const* const sorted = size != 0 ? this->names().names : nullptr;
    std::size_t next = 0;
    for (std::size_t i = 0; i < count; ++i) {
        // Cleared first, so a name not met reports nothing; next stays put then, so the names
        // after it still scan from the last match.
        found[i].reset();
        for (std::size_t entry = next; entry < size; ++entry) {
            if (sameShortText(sorted[entry]->name, names[i])) {
                found[i] = valueOf(entry);
                next = entry + 1;
                break;
            }
        }
    }
}

AttributeTable::operator std::map<std::string, std::string>() const
{
    std::map<std::string, std::string> map;
    for (const XmlAttribute entry : *this) {
        // Entries come in name order, so hinting at the end makes each insertion constant time.
        map.emplace_hint(map.end(), entry.name(), entry.value());
    }
    return map;
}

bool operator==(const AttributeTable& table, const std::map<std::string, std::string>& map)
{
    return table.size() == map.size() &&
           std::equal(table.begin(), table.end(), map.begin(), [](const XmlAttribute& entry, const auto& item) {
               return entry.name() == item.first && entry.value() == item.second;
           });
}

}  // namespace Quillstone::Soa::Common::Xml
