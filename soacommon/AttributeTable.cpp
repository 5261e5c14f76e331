#include "soacommon/AttributeTable.hpp"

#include <algorithm>
#include <stdexcept>

namespace Quillstone::Soa::Common::Xml {

namespace {

bool nameLess(const XmlAttribute& a, const XmlAttribute& b) { return a.name() < b.name(); }

// Elements have a handful of attributes: a scan beats a search until many.
constexpr std::size_t longestScan = 8;

}  // namespace

AttributeTable::const_iterator AttributeTable::find(std::string_view name) const noexcept
{
    if (size_ <= longestScan) {
        for (const_iterator entry = begin(); entry != end(); ++entry) {
            if (entry->name() == name) {
                return entry;
            }
        }
        return end();
    }
    const const_iterator found = std::lower_bound(
        begin(), end(), name, [](const XmlAttribute& entry, std::string_view key) { return entry.name() < key; });
    return found != end() && found->name() == name ? found : end();
}

std::string_view AttributeTable::at(std::string_view name) const
{
    const const_iterator found = find(name);
    if (found == end()) {
        throw std::out_of_range("AttributeTable::at: no attribute \"" + std::string(name) + "\"");
    }
    return found->value();
}

void AttributeTable::lookUp(const std::string_view* names, const XmlAttribute** found, std::size_t count) const noexcept
{
    std::size_t entry = 0;
    for (std::size_t i = 0; i < count; ++i) {
        found[i] = nullptr;
        while (entry < size_) {
            const int order = entries_[entry].name().compare(names[i]);
            if (order > 0) {
                break;  // names[i] is absent
            }
            ++entry;
            if (order == 0) {
                found[i] = &entries_[entry - 1];
                break;
            }
        }
    }
}

void AttributeTable::sortByName(XmlAttribute* first, XmlAttribute* last) noexcept
{
    if (last - first <= static_cast<std::ptrdiff_t>(longestScan)) {
        // Insertion: few entries, often already in order.
        for (XmlAttribute* next = first + 1; next < last; ++next) {
            const XmlAttribute moving = *next;
            XmlAttribute* at = next;
            for (; at != first && nameLess(moving, at[-1]); --at) {
                *at = at[-1];
            }
            *at = moving;
        }
        return;
    }
    std::sort(first, last, nameLess);
}

AttributeTable::operator std::map<std::string, std::string>() const
{
    std::map<std::string, std::string> map;
    for (const XmlAttribute& entry : *this) {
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
