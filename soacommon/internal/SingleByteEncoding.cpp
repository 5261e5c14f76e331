#include "soacommon/internal/SingleByteEncoding.hpp"

#if !defined(_WIN32)
#include <iconv.h>

#include <cerrno>
#include <cstdint>
#include <memory>
#endif

namespace Quillstone::Soa::Common::Xml {

#if defined(_WIN32)

bool mapSingleByteEncoding(const char* /*name*/, int (& /*map*/)[256]) { return false; }

#else

namespace {

// XML's grammar of encoding names, so that nothing else (a converter's
// options after "//", say) reaches the converter.
bool isEncodingName(const char* name)
{
    const auto isLetter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    if (!isLetter(*name)) {
        return false;
    }
    for (const char* c = name + 1; *c != '\0'; ++c) {
        if (!isLetter(*c) && !(*c >= '0' && *c <= '9') && *c != '.' && *c != '_' && *c != '-') {
            return false;
        }
    }
    return true;
}

struct ConverterCloser {
    void operator()(void* converter) const { iconv_close(static_cast<iconv_t>(converter)); }
};

enum class ByteMeaning { character, noCharacter, notSingleByte };

// What one byte alone decodes to, from the converter's first state.
ByteMeaning decodeByte(iconv_t converter, unsigned char byte, int& character)
{
    iconv(converter, nullptr, nullptr, nullptr, nullptr);
    char in = static_cast<char>(byte);
    char* inAt = &in;
    std::size_t inLeft = 1;
    unsigned char out[8];  // room for two characters: one is all a byte may give
    char* outAt = reinterpret_cast<char*>(out);
    std::size_t outLeft = sizeof out;
    if (iconv(converter, &inAt, &inLeft, &outAt, &outLeft) == static_cast<std::size_t>(-1)) {
        // EILSEQ: the byte is no character; EINVAL: it starts a longer one;
        // E2BIG: it makes more than one.
        return errno == EILSEQ ? ByteMeaning::noCharacter : ByteMeaning::notSingleByte;
    }
    // A stateful converter may hold back what the byte gave until its end.
    if (iconv(converter, nullptr, nullptr, &outAt, &outLeft) == static_cast<std::size_t>(-1) ||
        sizeof out - outLeft != 4) {
        return ByteMeaning::notSingleByte;
    }
    character = static_cast<int>(std::uint32_t(out[0]) | std::uint32_t(out[1]) << 8 | std::uint32_t(out[2]) << 16 |
                                 std::uint32_t(out[3]) << 24);
    return ByteMeaning::character;
}

}  // namespace

bool mapSingleByteEncoding(const char* name, int (&map)[256])
{
    if (!isEncodingName(name)) {
        return false;
    }
    const iconv_t opened = iconv_open("UTF-32LE", name);
    if (opened == reinterpret_cast<iconv_t>(-1)) {
        return false;
    }
    const std::unique_ptr<void, ConverterCloser> converter(opened);
    for (int byte = 0; byte < 256; ++byte) {
        int character = -1;
        switch (decodeByte(opened, static_cast<unsigned char>(byte), character)) {
        case ByteMeaning::character:
            map[byte] = character;
            break;
        case ByteMeaning::noCharacter:
            map[byte] = -1;
            break;
        case ByteMeaning::notSingleByte:
            return false;
        }
    }
    return true;
}

#endif

}  // namespace Quillstone::Soa::Common::Xml
