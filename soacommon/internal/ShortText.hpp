#ifndef QUILLSTONE_SOACOMMON_INTERNAL_SHORTTEXT_HPP
#define QUILLSTONE_SOACOMMON_INTERNAL_SHORTTEXT_HPP

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace Quillstone::Soa::Common::Xml {

// Copying and comparing the texts of names and values, which are mostly a
// few bytes long: for those a call to memcpy or memcmp costs more than the
// work, so four to sixteen bytes are moved and compared as two overlapping
// words.

// Copies n bytes, from sizeof(Word) to twice as many, as two words that
// overlap where n is less than twice.
template <class Word>
inline void copyTwoWords(char* out, const char* in, std::size_t n) noexcept
{
    Word head;
    Word tail;
    std::memcpy(&head, in, sizeof head);
    std::memcpy(&tail, in + n - sizeof tail, sizeof tail);
    std::memcpy(out, &head, sizeof head);
    std::memcpy(out + n - sizeof tail, &tail, sizeof tail);
}

// Copies text to out; returns the end of the copy.
inline char* copyShortText(char* out, std::string_view text) noexcept
{
    const std::size_t n = text.size();
    const char* const in = text.data();
    if (n >= 8 && n <= 16) {
        copyTwoWords<std::uint64_t>(out, in, n);
    } else if (n >= 4 && n < 8) {
        copyTwoWords<std::uint32_t>(out, in, n);
    } else if (n > 16) {
        std::memcpy(out, in, n);
    } else {
        for (std::size_t i = 0; i < n; ++i) {
            out[i] = in[i];
        }
    }
    return out + n;
}

// Whether the n bytes at a and b, n from one to two Words' size, are the
// same: compared as two overlapping Words.
template <class Word>
bool sameAsTwoWords(const char* a, const char* b, std::size_t n) noexcept
{
    Word a0;
    Word a1;
    Word b0;
    Word b1;
    std::memcpy(&a0, a, sizeof(Word));
    std::memcpy(&a1, a + n - sizeof(Word), sizeof(Word));
    std::memcpy(&b0, b, sizeof(Word));
    std::memcpy(&b1, b + n - sizeof(Word), sizeof(Word));
    return ((a0 ^ b0) | (a1 ^ b1)) == 0;
}

// Whether a and b are the same text.
inline bool sameShortText(std::string_view a, std::string_view b) noexcept
{
    const std::size_t n = a.size();
    if (n != b.size()) {
        return false;
    }
    if (n >= 8 && n <= 16) {
        return sameAsTwoWords<std::uint64_t>(a.data(), b.data(), n);
    }
    if (n >= 4 && n < 8) {
        return sameAsTwoWords<std::uint32_t>(a.data(), b.data(), n);
    }
    if (n < 4) {
        for (std::size_t i = 0; i < n; ++i) {
            if (a[i] != b[i]) {
                return false;
            }
        }
        return true;
    }
    return std::memcmp(a.data(), b.data(), n) == 0;
}

}  // namespace Quillstone::Soa::Common::Xml

#endif
