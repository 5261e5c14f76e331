/*
 * Collects markup in one array that at least doubles when full. Callers append pieces, single
 * characters or whole attributes, then read data() and size(), and clear() keeps the array for the
 * next markup.
 */
#ifndef QUILLSTONE_SOACOMMON_INTERNAL_MARKUPBUFFER_HPP
#define QUILLSTONE_SOACOMMON_INTERNAL_MARKUPBUFFER_HPP

#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>

#include "soacommon/internal/ShortText.hpp"

namespace Quillstone::Soa::Common::Xml {

// Markup on its way into a stream: a plain growing array, since an element
// takes several small pieces.
class MarkupBuffer {
public:
    MarkupBuffer& operator+=(std::string_view piece)
    {
        // This cannot wrap, since size_ never exceeds capacity_. A new buffer has both at zero, so
        // its first append grows it.
        if (piece.size() > capacity_ - size_) {
            grow(piece.size());
        }
        copyShortText(data_.get() + size_, piece);
        size_ += piece.size();
        return *this;
    }
    MarkupBuffer& operator+=(char c)
    {
        if (size_ == capacity_) {
            grow(1);
        }
        data_[size_++] = c;
        return *this;
    }

    // ' name="value"', room made once.
    void appendAttribute(std::string_view name, std::string_view value)
    {
        // Four bytes for the space, the equals sign and the two quotes: name "a" and value "bc"
        // take 7.
        const std::size_t size = name.size() + value.size() + 4;
        if (size > capacity_ - size_) {
            grow(size);
        }
        char* out = data_.get() + size_;
        *out++ = ' ';
        out = copyShortText(out, name);
        *out++ = '=';
        *out++ = '"';
        out = copyShortText(out, value);
        *out = '"';
        size_ += size;
    }

    const char* data() const { return data_.get(); }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    // Keeps the array, so the next markup reuses its capacity.
    void clear() { size_ = 0; }

private:
    void grow(std::size_t more);

    std::unique_ptr<char[]> data_;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

}  // namespace Quillstone::Soa::Common::Xml

#endif
