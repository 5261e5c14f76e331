#ifndef QUILLSTONE_SOACOMMON_INTERNAL_KEYEDHASH_HPP
#define QUILLSTONE_SOACOMMON_INTERNAL_KEYEDHASH_HPP

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace Quillstone::Soa::Common::Xml {

// A key for the hashes of text that a peer chooses (the names of a
// document), so that nobody can make many names fall on one place of a
// table, which would make each lookup slower than the last. Each key is new:
// it mixes the clock with the address of what will use it (where the loader
// and the allocator put things differs from run to run), so no state is
// shared, and a peer, who sees neither, cannot know it.
struct HashKey {
    std::uint64_t k0;
    std::uint64_t k1;
};
HashKey freshHashKey(const void* user) noexcept;

// SipHash-1-3 of bytes added in one or more parts: keyed, so that its
// collisions cannot be found without the key, and fast on short texts.
class KeyedHash {
public:
    explicit KeyedHash(const HashKey& key) noexcept
        : v0_(key.k0 ^ 0x736f6d6570736575ull), v1_(key.k1 ^ 0x646f72616e646f6dull),
          v2_(key.k0 ^ 0x6c7967656e657261ull), v3_(key.k1 ^ 0x7465646279746573ull), tail_(0), size_(0)
    {
    }

    KeyedHash& add(std::string_view bytes) noexcept
    {
        const char* in = bytes.data();
        std::size_t left = bytes.size();
        size_ += left;
        // Fill the pending word first; then whole words; keep the rest.
        std::size_t pending = (size_ - left) % 8;
        if (pending != 0) {
            while (left != 0 && pending != 8) {
                tail_ |= std::uint64_t(static_cast<unsigned char>(*in++)) << (8 * pending++);
                --left;
            }
            if (pending != 8) {
                return *this;
            }
            compress(tail_);
            tail_ = 0;
        }
        for (; left >= 8; in += 8, left -= 8) {
            compress(littleEndianWord(in));
        }
        for (std::size_t i = 0; i < left; ++i) {
            tail_ |= std::uint64_t(static_cast<unsigned char>(in[i])) << (8 * i);
        }
        return *this;
    }

    std::uint64_t finish() noexcept
    {
        compress(tail_ | (std::uint64_t(size_) << 56));
        v2_ ^= 0xFF;
        round();
        round();
        round();
        return v0_ ^ v1_ ^ v2_ ^ v3_;
    }

private:
    static std::uint64_t rotate(std::uint64_t x, int bits) noexcept { return (x << bits) | (x >> (64 - bits)); }

    static std::uint64_t littleEndianWord(const char* in) noexcept
    {
        std::uint64_t word;
        std::memcpy(&word, in, sizeof word);
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
        word = __builtin_bswap64(word);
#endif
        return word;
    }

    void round() noexcept
    {
        v0_ += v1_;
        v1_ = rotate(v1_, 13) ^ v0_;
        v0_ = rotate(v0_, 32);
        v2_ += v3_;
        v3_ = rotate(v3_, 16) ^ v2_;
        v0_ += v3_;
        v3_ = rotate(v3_, 21) ^ v0_;
        v2_ += v1_;
        v1_ = rotate(v1_, 17) ^ v2_;
        v2_ = rotate(v2_, 32);
    }

    void compress(std::uint64_t word) noexcept
    {
        v3_ ^= word;
        round();
        v0_ ^= word;
    }

    std::uint64_t v0_;
    std::uint64_t v1_;
    std::uint64_t v2_;
    std::uint64_t v3_;
    std::uint64_t tail_;  // the bytes of the word not yet complete
    std::uint64_t size_;
};

}  // namespace Quillstone::Soa::Common::Xml

#endif
