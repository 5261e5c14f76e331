#include "soacommon/XmlNodeArena.hpp"

#include <algorithm>

namespace Quillstone::Soa::Common::Xml {

namespace {

// Blocks grow from small, so a small document stays small, to a size where
// the per-block cost no longer shows.
constexpr std::size_t firstBlockCapacity = 16;
constexpr std::size_t largestBlockCapacity = 256;

}  // namespace

XmlNodeArena::XmlNodeArena() : lastBlockCapacity_(0), lastBlockUsed_(0), size_(0) {}

XmlNodeArena::~XmlNodeArena() = default;

XMLNode& XmlNodeArena::newNode()
{
    if (lastBlockUsed_ == lastBlockCapacity_) {
        const std::size_t capacity =
            blocks_.empty() ? firstBlockCapacity : std::min(lastBlockCapacity_ * 2, largestBlockCapacity);
        blocks_.push_back(std::make_unique<XMLNode[]>(capacity));
        lastBlockCapacity_ = capacity;
        lastBlockUsed_ = 0;
    }
    ++size_;
    return blocks_.back()[lastBlockUsed_++];
}

}  // namespace Quillstone::Soa::Common::Xml
