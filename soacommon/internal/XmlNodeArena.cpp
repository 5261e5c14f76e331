#include "soacommon/internal/XmlNodeArena.hpp"

#include <algorithm>
#include <cstring>
#include <utility>

namespace Quillstone::Soa::Common::Xml {

// A block's header; its bytes follow, aligned for anything.
struct alignas(alignof(std::max_align_t)) XmlNodeArena::Block {
    Block* previous;
    std::size_t size;

    char* bytes() { return reinterpret_cast<char*>(this + 1); }

    static Block* make(std::size_t size, Block* previous)
    {
        if (size > maxBytes) {
            throw std::bad_alloc();
        }
        Block* const block = static_cast<Block*>(::operator new(sizeof(Block) + size));
        block->previous = previous;
        block->size = size;
        return block;
    }
};

namespace {

// Blocks grow from small, so that a small document stays small, to a size
// where their count no longer matters and the unused end of the last one
// stays a small part of a large document.
constexpr std::size_t firstBlockSize = 4 * 1024;
constexpr std::size_t largestBlockSize = 256 * 1024;

}  // namespace

XmlNodeArena::XmlNodeArena() noexcept
    : blocks_(nullptr), next_(nullptr), end_(nullptr), nextBlockSize_(firstBlockSize)
{
}

XmlNodeArena::XmlNodeArena(XmlNodeArena&& other) noexcept
    : blocks_(std::exchange(other.blocks_, nullptr)), next_(std::exchange(other.next_, nullptr)),
      end_(std::exchange(other.end_, nullptr)), nextBlockSize_(std::exchange(other.nextBlockSize_, firstBlockSize))
{
}

XmlNodeArena& XmlNodeArena::operator=(XmlNodeArena&& other) noexcept
{
    if (this != &other) {
        release();
        blocks_ = std::exchange(other.blocks_, nullptr);
        next_ = std::exchange(other.next_, nullptr);
        end_ = std::exchange(other.end_, nullptr);
        nextBlockSize_ = std::exchange(other.nextBlockSize_, firstBlockSize);
    }
    return *this;
}

XmlNodeArena::~XmlNodeArena() { release(); }

void XmlNodeArena::release() noexcept
{
    while (blocks_ != nullptr) {
        Block* const previous = blocks_->previous;
        ::operator delete(blocks_);
        blocks_ = previous;
    }
    next_ = end_ = nullptr;
}

std::string_view XmlNodeArena::copy(std::string_view text)
{
    if (text.empty()) {
        return {};
    }
    char* const copied = static_cast<char*>(allocate(text.size(), 1));
    std::memcpy(copied, text.data(), text.size());
    return {copied, text.size()};
}

void* XmlNodeArena::allocateInNewBlock(std::size_t size, std::size_t alignment)
{
    if (size > maxBytes - alignment) {
        throw std::bad_alloc();
    }
    const std::size_t needed = size + alignment;
    if (needed > nextBlockSize_ / 4) {
        // Large (a long text, a long list of children): a block of its own,
        // kept behind the one being filled, which stays in use.
        Block* const block = Block::make(needed, blocks_ != nullptr ? blocks_->previous : nullptr);
        if (blocks_ != nullptr) {
            blocks_->previous = block;
        } else {
            blocks_ = block;
            next_ = end_ = block->bytes() + block->size;
        }
        char* const bytes = block->bytes();
        return bytes + (alignment - reinterpret_cast<std::uintptr_t>(bytes) % alignment) % alignment;
    }
    blocks_ = Block::make(nextBlockSize_, blocks_);
    next_ = blocks_->bytes();
    end_ = next_ + blocks_->size;
    nextBlockSize_ = std::min(nextBlockSize_ * 2, largestBlockSize);
    return allocate(size, alignment);
}

}  // namespace Quillstone::Soa::Common::Xml
