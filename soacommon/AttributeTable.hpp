#ifndef QUILLSTONE_SOACOMMON_ATTRIBUTETABLE_HPP
#define QUILLSTONE_SOACOMMON_ATTRIBUTETABLE_HPP

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/Export.hpp"
#include "soacommon/XmlNodeName.hpp"

namespace Quillstone::Soa::Common::Xml {

// The names of an element's attributes, in name order (std::string_view's).
// Elements of a document with the same attribute names share one, so the
// names are sorted once rather than at every element.
struct AttributeNames {
    std::size_t count;
    const XmlNodeName* const* names;
};

// One attribute of a parsed element: its name as written and its value,
// unescaped, both views of the document.
class XmlAttribute {
public:
    XmlAttribute(std::string_view name, std::string_view value) noexcept : name_(name), value_(value) {}

    std::string_view name() const noexcept { return name_; }
    std::string_view value() const noexcept { return value_; }

private:
    std::string_view name_;
    std::string_view value_;
};

// The attributes of one parsed element, by name: a read-only view of the
// document's storage, answering as a map from name to value would; it
// compares with and converts to one. An element's attributes take one block
// of the document: its attribute names (shared), where each value ends, and
// the values, in name order:
//   const AttributeNames*, std::uint32_t ends[count], char values[]
// so that the table itself is one pointer and a value costs its characters.
class QSCORESCHEMAS_EXPORT AttributeTable {
public:
    // Walks the attributes in name order, giving each as an XmlAttribute.
    class const_iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = XmlAttribute;
        using difference_type = std::ptrdiff_t;
        using reference = XmlAttribute;
        struct pointer {
            XmlAttribute attribute;
            const XmlAttribute* operator->() const noexcept { return &attribute; }
        };

        const_iterator() noexcept : table_(nullptr), index_(0) {}
        const_iterator(const AttributeTable* table, std::size_t index) noexcept : table_(table), index_(index) {}

        XmlAttribute operator*() const noexcept { return table_->entry(index_); }
        pointer operator->() const noexcept { return pointer{**this}; }
        const_iterator& operator++() noexcept
        {
            ++index_;
            return *this;
        }
        const_iterator operator++(int) noexcept
        {
            const const_iterator before = *this;
            ++index_;
            return before;
        }
        const_iterator& operator+=(difference_type n) noexcept
        {
            index_ += static_cast<std::size_t>(n);
            return *this;
        }
        friend const_iterator operator+(const_iterator at, difference_type n) noexcept { return at += n; }
        friend difference_type operator-(const_iterator a, const_iterator b) noexcept
        {
            return static_cast<difference_type>(a.index_) - static_cast<difference_type>(b.index_);
        }
        friend bool operator==(const_iterator a, const_iterator b) noexcept { return a.index_ == b.index_; }
        friend bool operator!=(const_iterator a, const_iterator b) noexcept { return a.index_ != b.index_; }

    private:
        const AttributeTable* table_;
        std::size_t index_;
    };
    using iterator = const_iterator;
    using value_type = XmlAttribute;
    using size_type = std::size_t;

    AttributeTable() noexcept : block_(nullptr) {}
    // block as laid out above, or null for no attributes.
    explicit AttributeTable(const unsigned char* block) noexcept : block_(block) {}

    size_type size() const noexcept { return block_ != nullptr ? names().count : 0; }
    bool empty() const noexcept { return size() == 0; }
    const_iterator begin() const noexcept { return const_iterator(this, 0); }
    const_iterator end() const noexcept { return const_iterator(this, size()); }

    // The attribute of that name, or end().
    const_iterator find(std::string_view name) const noexcept { return const_iterator(this, indexOf(name)); }
    size_type count(std::string_view name) const noexcept { return indexOf(name) != size() ? 1 : 0; }
    // The value; throws std::out_of_range when absent.
    std::string_view at(std::string_view name) const;

    // What a parse reads, found in one walk over the table: found[i] is the
    // value of the attribute named names[i], or nothing. The names must be
    // distinct and in ascending order (std::string_view's).
    void lookUp(const std::string_view* names, std::optional<std::string_view>* found, std::size_t count) const noexcept;
    template <std::size_t N>
    void lookUp(const std::string_view (&names)[N], std::optional<std::string_view> (&found)[N]) const noexcept
    {
        lookUp(names, found, N);
    }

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
    const AttributeNames& names() const noexcept
    {
        const AttributeNames* names;
        std::memcpy(&names, block_, sizeof names);
        return *names;
    }
    std::uint32_t endOf(std::size_t i) const noexcept
    {
        std::uint32_t end;
        std::memcpy(&end, block_ + sizeof(const AttributeNames*) + i * sizeof end, sizeof end);
        return end;
    }
    std::string_view valueOf(std::size_t i) const noexcept
    {
        const char* const values =
            reinterpret_cast<const char*>(block_ + sizeof(const AttributeNames*) + names().count * sizeof(std::uint32_t));
        const std::uint32_t begin = i == 0 ? 0 : endOf(i - 1);
        return std::string_view(values + begin, endOf(i) - begin);
    }
    XmlAttribute entry(std::size_t i) const noexcept { return XmlAttribute(names().names[i]->name, valueOf(i)); }
    std::size_t indexOf(std::string_view name) const noexcept;

    const unsigned char* block_;
};

}  // namespace Quillstone::Soa::Common::Xml

#endif
