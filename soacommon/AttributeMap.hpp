#ifndef QUILLSTONE_SOACOMMON_ATTRIBUTEMAP_HPP
#define QUILLSTONE_SOACOMMON_ATTRIBUTEMAP_HPP

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <map>
#include <new>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "runtime/Export.hpp"

namespace Quillstone::Soa::Common::Xml {

// The attributes of one element: attribute name to value, in name order, with
// the interface of std::map<std::string, std::string> (and comparable with,
// convertible to and from one). An element has a handful of attributes, and a
// response thousands of elements: they are kept in one array per element
// rather than one allocation per attribute, and found by a short scan.
//
// Iterators are pointers into the array: any insertion or erasure may move
// the elements, unlike std::map's.
class QSCORESCHEMAS_EXPORT AttributeMap {
public:
    using key_type = std::string;
    using mapped_type = std::string;
    using value_type = std::pair<const std::string, std::string>;
    using size_type = std::size_t;
    using difference_type = std::ptrdiff_t;
    using reference = value_type&;
    using const_reference = const value_type&;
    using pointer = value_type*;
    using const_pointer = const value_type*;
    using iterator = value_type*;
    using const_iterator = const value_type*;
    using reverse_iterator = std::reverse_iterator<iterator>;
    using const_reverse_iterator = std::reverse_iterator<const_iterator>;

    AttributeMap() noexcept : data_(nullptr), size_(0), capacity_(0) {}
    AttributeMap(std::initializer_list<value_type> values);
    AttributeMap(const std::map<std::string, std::string>& values);  // NOLINT(google-explicit-constructor): as a map
    AttributeMap(const AttributeMap& other);
    AttributeMap(AttributeMap&& other) noexcept;
    AttributeMap& operator=(const AttributeMap& other);
    AttributeMap& operator=(AttributeMap&& other) noexcept;
    AttributeMap& operator=(std::initializer_list<value_type> values);
    ~AttributeMap();

    operator std::map<std::string, std::string>() const;  // NOLINT(google-explicit-constructor): as a map

    iterator begin() noexcept { return data_; }
    const_iterator begin() const noexcept { return data_; }
    const_iterator cbegin() const noexcept { return data_; }
    iterator end() noexcept { return data_ + size_; }
    const_iterator end() const noexcept { return data_ + size_; }
    const_iterator cend() const noexcept { return data_ + size_; }
    reverse_iterator rbegin() noexcept { return reverse_iterator(end()); }
    const_reverse_iterator rbegin() const noexcept { return const_reverse_iterator(end()); }
    reverse_iterator rend() noexcept { return reverse_iterator(begin()); }
    const_reverse_iterator rend() const noexcept { return const_reverse_iterator(begin()); }

    bool empty() const noexcept { return size_ == 0; }
    size_type size() const noexcept { return size_; }
    void clear() noexcept;
    // Room for count attributes, so that adding them in name order allocates
    // no more.
    void reserve(size_type count);

    iterator find(std::string_view name) noexcept { return data_ + indexOf(name); }
    const_iterator find(std::string_view name) const noexcept { return data_ + indexOf(name); }
    size_type count(std::string_view name) const noexcept { return indexOf(name) != size_ ? 1 : 0; }
    iterator lower_bound(std::string_view name) noexcept { return data_ + lowerBound(name); }
    const_iterator lower_bound(std::string_view name) const noexcept { return data_ + lowerBound(name); }
    iterator upper_bound(std::string_view name) noexcept { return data_ + upperBound(name); }
    const_iterator upper_bound(std::string_view name) const noexcept { return data_ + upperBound(name); }
    std::pair<iterator, iterator> equal_range(std::string_view name) noexcept
    {
        return {lower_bound(name), upper_bound(name)};
    }
    std::pair<const_iterator, const_iterator> equal_range(std::string_view name) const noexcept
    {
        return {lower_bound(name), upper_bound(name)};
    }

    // Throw std::out_of_range when absent.
    std::string& at(std::string_view name);
    const std::string& at(std::string_view name) const;
    std::string& operator[](const std::string& name);
    std::string& operator[](std::string&& name);

    std::pair<iterator, bool> insert(const value_type& value) { return emplace(value); }
    std::pair<iterator, bool> insert(value_type&& value) { return emplace(std::move(value)); }
    iterator insert(const_iterator hint, const value_type& value) { return emplace_hint(hint, value); }
    iterator insert(const_iterator hint, value_type&& value) { return emplace_hint(hint, std::move(value)); }
    template <class InputIterator>
    void insert(InputIterator first, InputIterator last)
    {
        for (; first != last; ++first) {
            emplace(*first);
        }
    }
    void insert(std::initializer_list<value_type> values) { insert(values.begin(), values.end()); }

    // Replaces the contents by names and values given in any order, as a
    // parser meets them, the names distinct. They are sorted first and made in
    // place, where inserting one by one could copy those already in.
    using NamedText = std::pair<std::string_view, std::string_view>;
    void assignDistinct(std::vector<NamedText>& items);

    template <class... Args>
    std::pair<iterator, bool> emplace(Args&&... args)
    {
        value_type value(std::forward<Args>(args)...);
        const size_type at = lowerBound(value.first);
        if (at != size_ && data_[at].first == value.first) {
            return {data_ + at, false};
        }
        return {insertAt(at, std::move(value)), true};
    }
    // Adding in name order after the last attribute, into room already
    // made, is the cheap case: the attribute is made in place.
    template <class... Args>
    iterator emplace_hint(const_iterator /*hint*/, Args&&... args)
    {
        if (size_ < capacity_) {
            value_type* const made = ::new (static_cast<void*>(data_ + size_)) value_type(std::forward<Args>(args)...);
            if (size_ == 0 || data_[size_ - 1].first < made->first) {
                ++size_;
                return made;
            }
            value_type value(std::move(*made));
            made->~value_type();
            return emplace(std::move(value)).first;
        }
        return emplace(std::forward<Args>(args)...).first;
    }
    template <class... Args>
    std::pair<iterator, bool> try_emplace(const std::string& name, Args&&... args)
    {
        const size_type at = lowerBound(name);
        if (at != size_ && data_[at].first == name) {
            return {data_ + at, false};
        }
        return {insertAt(at, value_type(std::piecewise_construct, std::forward_as_tuple(name),
                                        std::forward_as_tuple(std::forward<Args>(args)...))),
                true};
    }
    template <class Value>
    std::pair<iterator, bool> insert_or_assign(const std::string& name, Value&& value)
    {
        auto result = try_emplace(name, std::forward<Value>(value));
        if (!result.second) {
            result.first->second = std::forward<Value>(value);
        }
        return result;
    }

    iterator erase(const_iterator position);
    iterator erase(const_iterator first, const_iterator last);
    size_type erase(std::string_view name);

    void swap(AttributeMap& other) noexcept;

    friend bool operator==(const AttributeMap& a, const AttributeMap& b)
    {
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
    }
    friend bool operator!=(const AttributeMap& a, const AttributeMap& b) { return !(a == b); }
    friend bool operator==(const AttributeMap& a, const std::map<std::string, std::string>& b)
    {
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
    }
    friend bool operator==(const std::map<std::string, std::string>& a, const AttributeMap& b) { return b == a; }
    friend bool operator!=(const AttributeMap& a, const std::map<std::string, std::string>& b) { return !(a == b); }
    friend bool operator!=(const std::map<std::string, std::string>& a, const AttributeMap& b) { return !(b == a); }

private:
    size_type indexOf(std::string_view name) const noexcept;
    size_type lowerBound(std::string_view name) const noexcept;
    size_type upperBound(std::string_view name) const noexcept;
    iterator insertAt(size_type at, value_type&& value);
    void release() noexcept;
    // Destroys the current items and keeps the given storage instead.
    void replaceStorage(value_type* data, size_type capacity) noexcept;

    value_type* data_;
    std::uint32_t size_;
    std::uint32_t capacity_;
};

inline void swap(AttributeMap& a, AttributeMap& b) noexcept { a.swap(b); }

}  // namespace Quillstone::Soa::Common::Xml

#endif
