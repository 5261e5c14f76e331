#ifndef QUILLSTONE_SOACOMMON_INTERNAL_XMLNODEARENA_HPP
#define QUILLSTONE_SOACOMMON_INTERNAL_XMLNODEARENA_HPP

#include <cstddef>
#include <cstdint>
#include <new>
#include <string_view>
#include <type_traits>
#include <utility>

namespace Quillstone::Soa::Common::Xml {

// The memory of one parsed document: its nodes, their lists of children and
// attributes, their names and their text. A response has tens of thousands of
// elements: they are carved out of a few large blocks rather than allocated
// one by one, and nothing made here ever moves, so views into it stay valid.
// Only things with nothing to destroy are made here, so freeing a document,
// whatever the depth of its tree, is giving back the blocks.
class XmlNodeArena {
public:
    XmlNodeArena() noexcept;
    // What the other made stays where it is, and now belongs to this one.
    XmlNodeArena(XmlNodeArena&& other) noexcept;
    XmlNodeArena& operator=(XmlNodeArena&& other) noexcept;
    XmlNodeArena(const XmlNodeArena&) = delete;
    XmlNodeArena& operator=(const XmlNodeArena&) = delete;
    ~XmlNodeArena();

    // A new T made from args, owned by the arena.
    template <class T, class... Args>
    T& make(Args&&... args)
    {
        static_assert(std::is_trivially_destructible<T>::value, "the arena never runs destructors");
        return *::new (allocate(sizeof(T), alignof(T))) T(std::forward<Args>(args)...);
    }

    // Room for count default-made Ts, owned by the arena.
    template <class T>
    T* makeArray(std::size_t count)
    {
        static_assert(std::is_trivially_destructible<T>::value, "the arena never runs destructors");
        if (count > maxBytes / sizeof(T)) {
            throw std::bad_alloc();
        }
        T* const array = static_cast<T*>(allocate(count * sizeof(T), alignof(T)));
        for (std::size_t i = 0; i < count; ++i) {
            ::new (static_cast<void*>(array + i)) T();
        }
        return array;
    }

    // A copy of text.
    std::string_view copy(std::string_view text);

    // size bytes aligned to alignment, a power of two no larger than
    // std::max_align_t's.
    void* allocate(std::size_t size, std::size_t alignment)
    {
        const std::size_t padding = (alignment - reinterpret_cast<std::uintptr_t>(next_) % alignment) % alignment;
        if (size + padding <= static_cast<std::size_t>(end_ - next_)) {
            void* const made = next_ + padding;
            next_ += padding + size;
            return made;
        }
        return allocateInNewBlock(size, alignment);
    }

private:
    struct Block;
    static constexpr std::size_t maxBytes = ~std::size_t(0) / 2;

    void* allocateInNewBlock(std::size_t size, std::size_t alignment);
    void release() noexcept;

    Block* blocks_;  // the block being filled first, then the ones before it
    char* next_;     // where the block being filled is free
    char* end_;
    std::size_t nextBlockSize_;
};

}  // namespace Quillstone::Soa::Common::Xml

#endif
