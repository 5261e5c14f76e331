#ifndef QUILLSTONE_SOACOMMON_XMLNODELIST_HPP
#define QUILLSTONE_SOACOMMON_XMLNODELIST_HPP

#include <cstddef>
#include <stdexcept>

namespace Quillstone::Soa::Common::Xml {

class XMLNode;

// The child elements of a parsed element, in document order: a read-only
// view of pointers that live in the document, after their count (which is
// why the view itself is one pointer).
class XmlNodeList {
public:
    using value_type = const XMLNode*;
    using size_type = std::size_t;
    using const_iterator = const XMLNode* const*;
    using iterator = const_iterator;

    XmlNodeList() noexcept : counted_(nullptr) {}
    // counted points to the count, which the pointers follow.
    explicit XmlNodeList(const std::size_t* counted) noexcept : counted_(counted) {}

    size_type size() const noexcept { return counted_ != nullptr ? *counted_ : 0; }
    bool empty() const noexcept { return counted_ == nullptr || *counted_ == 0; }
    const_iterator begin() const noexcept
    {
        return counted_ != nullptr ? reinterpret_cast<const XMLNode* const*>(counted_ + 1) : nullptr;
    }
    const_iterator end() const noexcept { return begin() + size(); }

    const XMLNode* operator[](size_type i) const noexcept { return begin()[i]; }
    // Throws std::out_of_range past the end.
    const XMLNode* at(size_type i) const
    {
        if (i >= size()) {
            throw std::out_of_range("XmlNodeList::at: no child at that position");
        }
        return begin()[i];
    }
    const XMLNode* front() const noexcept { return begin()[0]; }
    const XMLNode* back() const noexcept { return begin()[size() - 1]; }

private:
    static_assert(sizeof(std::size_t) == sizeof(const XMLNode*), "the pointers follow their count, aligned");

    const std::size_t* counted_;
};

}  // namespace Quillstone::Soa::Common::Xml

#endif
