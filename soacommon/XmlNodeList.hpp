#ifndef QUILLSTONE_SOACOMMON_XMLNODELIST_HPP
#define QUILLSTONE_SOACOMMON_XMLNODELIST_HPP

#include <cstddef>
#include <stdexcept>

namespace Quillstone::Soa::Common::Xml {

class XMLNode;

// The child elements of a parsed element, in document order: a read-only
// view of pointers that live in the document.
class XmlNodeList {
public:
    using value_type = const XMLNode*;
    using size_type = std::size_t;
    using const_iterator = const XMLNode* const*;
    using iterator = const_iterator;

    XmlNodeList() noexcept : nodes_(nullptr), size_(0) {}
    XmlNodeList(const XMLNode* const* nodes, std::size_t size) noexcept : nodes_(nodes), size_(size) {}

    const_iterator begin() const noexcept { return nodes_; }
    const_iterator end() const noexcept { return nodes_ + size_; }
    size_type size() const noexcept { return size_; }
    bool empty() const noexcept { return size_ == 0; }

    const XMLNode* operator[](size_type i) const noexcept { return nodes_[i]; }
    // Throws std::out_of_range past the end.
    const XMLNode* at(size_type i) const
    {
        if (i >= size_) {
            throw std::out_of_range("XmlNodeList::at: no child at that position");
        }
        return nodes_[i];
    }
    const XMLNode* front() const noexcept { return nodes_[0]; }
    const XMLNode* back() const noexcept { return nodes_[size_ - 1]; }

private:
    const XMLNode* const* nodes_;
    std::size_t size_;
};

}  // namespace Quillstone::Soa::Common::Xml

#endif
