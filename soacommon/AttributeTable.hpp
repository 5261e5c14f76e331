#ifndef QUILLSTONE_SOACOMMON_ATTRIBUTETABLE_HPP
#define QUILLSTONE_SOACOMMON_ATTRIBUTETABLE_HPP

#include <cstddef>
#include <map>
#include <string>
#include <string_view>

#include "runtime/Export.hpp"
#include "soacommon/XmlNodeName.hpp"

namespace Quillstone::Soa::Common::Xml {

// One attribute of a parsed element: its name as written and its value,
// unescaped. Both live in the document.
class XmlAttribute {
public:
    XmlAttribute() noexcept : name_(nullptr), value_(nullptr) {}
    // value is followed by a NUL, which XML text cannot contain.
    XmlAttribute(const XmlNodeName& name, const char* value) noexcept : name_(&name), value_(value) {}

    std::string_view name() const noexcept { return name_->name; }
    std::string_view value() const noexcept { return value_; }

private:
    const XmlNodeName* name_;
    const char* value_;
};

// The text of an attribute found, or the empty text when it was not.
inline std::string_view textOf(const XmlAttribute* attribute) noexcept
{
    return attribute != nullptr ? attribute->value() : std::string_view();
}

// The attributes of one parsed element, by name: sorted once, when the
// element is read, and searched after. A read-only view of entries that live
// in the document, answering as a map from name to value would; it compares
// with and converts to one.
class QSCORESCHEMAS_EXPORT AttributeTable {
public:
    using value_type = XmlAttribute;
    using size_type = std::size_t;
    using const_iterator = const XmlAttribute*;
    using iterator = const_iterator;

    AttributeTable() noexcept : entries_(nullptr), size_(0) {}
    // entries must be in name order (see sortByName), the names distinct.
    AttributeTable(const XmlAttribute* entries, std::size_t size) noexcept : entries_(entries), size_(size) {}

    const_iterator begin() const noexcept { return entries_; }
    const_iterator end() const noexcept { return entries_ + size_; }
    size_type size() const noexcept { return size_; }
    bool empty() const noexcept { return size_ == 0; }

    // The attribute of that name, or end().
    const_iterator find(std::string_view name) const noexcept;
    size_type count(std::string_view name) const noexcept { return find(name) != end() ? 1 : 0; }
    // The value; throws std::out_of_range when absent.
    std::string_view at(std::string_view name) const;

    // What a parse reads, found in one walk over the table: found[i] is the
    // attribute named names[i], or null. The names must be distinct and in
    // ascending order (std::string_view's).
    void lookUp(const std::string_view* names, const XmlAttribute** found, std::size_t count) const noexcept;
    template <std::size_t N>
    void lookUp(const std::string_view (&names)[N], const XmlAttribute* (&found)[N]) const noexcept
    {
        lookUp(names, found, N);
    }

    // Puts entries in the name order the table needs.
    static void sortByName(XmlAttribute* first, XmlAttribute* last) noexcept;

    operator std::map<std::string, std::string>() const;  // NOLINT(google-explicit-constructor): as a map

    friend QSCORESCHEMAS_EXPORT bool operator==(const AttributeTable& table,
                                                const std::map<std::string, std::string>& map);
    friend bool operator==(const std::map<std::string, std::string>& map, const AttributeTable& table)
    {
        return table == map;
    }
    friend bool operator!=(const AttributeTable& table, const std::map<std::string, std::string>& map)
    {
        return !(table == map);
    }
    friend bool operator!=(const std::map<std::string, std::string>& map, const AttributeTable& table)
    {
        return !(table == map);
    }

private:
    const XmlAttribute* entries_;
    std::size_t size_;
};

}  // namespace Quillstone::Soa::Common::Xml

#endif
