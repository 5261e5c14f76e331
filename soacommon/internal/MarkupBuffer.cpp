/*
 * Grows a MarkupBuffer's array when a piece does not fit, keeping the bytes already filled.
 */
#include "soacommon/internal/MarkupBuffer.hpp"

#include <algorithm>
#include <utility>

namespace Quillstone::Soa::Common::Xml {

void MarkupBuffer::grow(std::size_t more)
{
    // For example, capacity 256, size 250 and 10 more give 512.
    const std::size_t capacity = std::max(capacity_ * 2, std::max<std::size_t>(size_ + more, 256));
    std::unique_ptr<char[]> data(new char[capacity]);
    if (size_ != 0) {
        std::memcpy(data.get(), data_.get(), size_);
    }
    data_ = std::move(data);
    capacity_ = capacity;
}

}  // namespace Quillstone::Soa::Common::Xml
