#ifndef QUILLSTONE_SOACOMMON_INTERNAL_HASHEDSLOTS_HPP
#define QUILLSTONE_SOACOMMON_INTERNAL_HASHEDSLOTS_HPP

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Quillstone::Soa::Common::Xml {

// The number of slots a HashedSlots starts with, checked when compiled: a
// power of two (the slot of a hash is its low bits), not zero.
template <std::size_t count>
struct FirstSlotCount {
    static_assert(count != 0 && (count & (count - 1)) == 0, "the first slot count must be a power of two");
};

// The lookup of a document's tables: items kept elsewhere (in the document's
// arena), found by a hash of what they stand for. Open addressing over a
// power of two slots, at most half of them used; each slot keeps its item's
// hash, so that a probe looks at an item only when the hashes are equal, and
// the table grows without hashing again. It is made only with a
// FirstSlotCount, and only doubles, so that its size stays a power of two.
template <class Item>
class HashedSlots {
public:
    template <std::size_t firstCount>
    explicit HashedSlots(FirstSlotCount<firstCount>) : slots_(firstCount, Slot{nullptr, 0}), used_(0)
    {
    }

    // The item of hash that isIt accepts; when there is none, the one that
    // make() returns, kept from now on.
    template <class IsIt, class Make>
    const Item& findOrAdd(std::uint64_t hash, IsIt&& isIt, Make&& make)
    {
        const std::size_t mask = slots_.size() - 1;
        std::size_t slot = static_cast<std::size_t>(hash) & mask;
        for (; slots_[slot].item != nullptr; slot = (slot + 1) & mask) {
            if (slots_[slot].hash == hash && isIt(*slots_[slot].item)) {
                return *slots_[slot].item;
            }
        }
        const Item& made = make();
        slots_[slot] = Slot{&made, hash};
        if (++used_ * 2 > slots_.size()) {
            grow();
        }
        return made;
    }

private:
    struct Slot {
        const Item* item;
        std::uint64_t hash;
    };

    void grow()
    {
        std::vector<Slot> slots(slots_.size() * 2, Slot{nullptr, 0});
        const std::size_t mask = slots.size() - 1;
        for (const Slot& used : slots_) {
            if (used.item != nullptr) {
                std::size_t slot = static_cast<std::size_t>(used.hash) & mask;
                while (slots[slot].item != nullptr) {
                    slot = (slot + 1) & mask;
                }
                slots[slot] = used;
            }
        }
        slots_.swap(slots);
    }

    std::vector<Slot> slots_;
    std::size_t used_;
};

}  // namespace Quillstone::Soa::Common::Xml

#endif
