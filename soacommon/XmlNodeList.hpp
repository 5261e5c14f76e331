#ifndef QUILLSTONE_SOACOMMON_XMLNODELIST_HPP
#define QUILLSTONE_SOACOMMON_XMLNODELIST_HPP

#include <cstddef>
#include <iterator>
#include <stdexcept>

namespace Quillstone::Soa::Common::Xml {

class XMLNode;

// The child elements of a parsed element, in document order, as pointers: a
// read-only view of the document's storage, where siblings lie side by side
// after their count (which is why the view itself is one pointer).
class XmlNodeList {
public:
    // Walks the siblings, giving a pointer to each.
    class const_iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = const XMLNode*;
        using difference_type = std::ptrdiff_t;
        using pointer = const XMLNode* const*;
        using reference = const XMLNode*;

        const_iterator() noexcept : node_(nullptr) {}
        explicit const_iterator(const XMLNode* node) noexcept : node_(node) {}

        const XMLNode* operator*() const noexcept { return node_; }
        const XMLNode* operator[](difference_type n) const noexcept;
        const_iterator& operator++() noexcept;
        const_iterator operator++(int) noexcept
        {
            const const_iterator before = *this;
            ++*this;
            return before;
        }
        const_iterator& operator--() noexcept;
        const_iterator operator--(int) noexcept
        {
            const const_iterator before = *this;
            --*this;
            return before;
        }
        const_iterator& operator+=(difference_type n) noexcept;
        const_iterator& operator-=(difference_type n) noexcept { return *this += -n; }
        friend const_iterator operator+(const_iterator at, difference_type n) noexcept { return at += n; }
        friend const_iterator operator+(difference_type n, const_iterator at) noexcept { return at += n; }
        friend const_iterator operator-(const_iterator at, difference_type n) noexcept { return at -= n; }
        friend difference_type operator-(const_iterator a, const_iterator b) noexcept;
        friend bool operator==(const_iterator a, const_iterator b) noexcept { return a.node_ == b.node_; }
        friend bool operator!=(const_iterator a, const_iterator b) noexcept { return a.node_ != b.node_; }
        friend bool operator<(const_iterator a, const_iterator b) noexcept { return b - a > 0; }
        friend bool operator>(const_iterator a, const_iterator b) noexcept { return b < a; }
        friend bool operator<=(const_iterator a, const_iterator b) noexcept { return !(b < a); }
        friend bool operator>=(const_iterator a, const_iterator b) noexcept { return !(a < b); }

    private:
        const XMLNode* node_;
    };
    using iterator = const_iterator;
    using value_type = const XMLNode*;
    using size_type = std::size_t;

    XmlNodeList() noexcept : counted_(nullptr) {}
    // counted points to the count, which the siblings follow.
    explicit XmlNodeList(const std::size_t* counted) noexcept : counted_(counted) {}

    size_type size() const noexcept { return counted_ != nullptr ? *counted_ : 0; }
    bool empty() const noexcept { return size() == 0; }
    const_iterator begin() const noexcept { return const_iterator(first()); }
    const_iterator end() const noexcept { return begin() + static_cast<std::ptrdiff_t>(size()); }

    const XMLNode* operator[](size_type i) const noexcept { return begin()[static_cast<std::ptrdiff_t>(i)]; }
    // Throws std::out_of_range past the end.
    const XMLNode* at(size_type i) const
    {
        if (i >= size()) {
            throw std::out_of_range("XmlNodeList::at: no child at that position");
        }
        return (*this)[i];
    }
    const XMLNode* front() const noexcept { return (*this)[0]; }
    const XMLNode* back() const noexcept { return (*this)[size() - 1]; }

private:
    const XMLNode* first() const noexcept;

    const std::size_t* counted_;
};

}  // namespace Quillstone::Soa::Common::Xml

#endif
