#ifndef QUILLSTONE_SOACOMMON_INTERNAL_BYTESCAN_HPP
#define QUILLSTONE_SOACOMMON_INTERNAL_BYTESCAN_HPP

#include <array>
#include <cstddef>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Quillstone::Soa::Common::Xml {

// Which bytes are printable ASCII other than the Specials.
template <char... Specials>
struct PlainBytes {
    static constexpr std::array<bool, 256> make()
    {
        std::array<bool, 256> plain{};
        for (int c = 0x20; c < 0x80; ++c) {
            plain[c] = ((c != static_cast<unsigned char>(Specials)) && ...);
        }
        return plain;
    }
    static constexpr std::array<bool, 256> table = make();
};

#if defined(__SSE2__)
// Bit i set when byte i of the sixteen at p is not printable ASCII or is one
// of the Specials.
template <char... Specials>
inline unsigned stopsIn16(const unsigned char* p)
{
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    // Signed: below 0x20, or 0x80 and above.
    __m128i stops = _mm_cmplt_epi8(bytes, _mm_set1_epi8(0x20));
    ((stops = _mm_or_si128(stops, _mm_cmpeq_epi8(bytes, _mm_set1_epi8(Specials)))), ...);
    return static_cast<unsigned>(_mm_movemask_epi8(stops));
}
#endif

// Skips, sixteen bytes at a time, the printable ASCII bytes other than the
// Specials, from p towards end; returns where it stopped, which is at most
// fifteen bytes short of the first byte that is not such a byte. Callers
// finish byte by byte: this only makes long runs of plain text cheap.
template <char... Specials>
inline const unsigned char* skipPlainAscii(const unsigned char* p, const unsigned char* end)
{
#if defined(__SSE2__)
    while (end - p >= 16) {
        const unsigned stops = stopsIn16<Specials...>(p);
        if (stops != 0) {
            return p + __builtin_ctz(stops);
        }
        p += 16;
    }
#else
    (void)end;
#endif
    return p;
}

// The first byte from p to end that is not printable ASCII or is one of the
// Specials, or end: whole blocks of sixteen, the last one overlapping the
// block before, and a plain loop for text shorter than a block.
template <char... Specials>
inline const unsigned char* findStop(const unsigned char* p, const unsigned char* end)
{
#if defined(__SSE2__)
    if (end - p >= 16) {
        const unsigned char* const first = p;
        p = skipPlainAscii<Specials...>(p, end);
        if (p == end || end - p >= 16 || p == first) {
            return p;  // at a stop, or at the end
        }
        if (((*p < 0x20 || *p >= 0x80) || ... || (*p == static_cast<unsigned char>(Specials)))) {
            return p;
        }
        const unsigned char* const last = end - 16;
        const unsigned stops = stopsIn16<Specials...>(last) & ~((1u << (p - last)) - 1u);
        return stops == 0 ? end : last + __builtin_ctz(stops);
    }
#endif
    while (p != end && PlainBytes<Specials...>::table[*p]) {
        ++p;
    }
    return p;
}

// How many leading bytes of text toXmlString copies unchanged: printable
// ASCII other than the five markup characters.
inline std::size_t plainXmlTextLength(std::string_view text)
{
    const auto* const first = reinterpret_cast<const unsigned char*>(text.data());
    return static_cast<std::size_t>(findStop<'&', '<', '>', '"', '\''>(first, first + text.size()) - first);
}

}  // namespace Quillstone::Soa::Common::Xml

#endif
