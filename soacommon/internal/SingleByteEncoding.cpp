#include "soacommon/internal/SingleByteEncoding.hpp"

#include <algorithm>
#include <cstring>

#include "soacommon/internal/SingleByteEncodingTables.hpp"

namespace Quillstone::Soa::Common::Xml {

namespace {

using SingleByteTables::EncodingName;
using SingleByteTables::longestKey;

// The key that name is matched by (see EncodingName): false when name is not
// of XML's grammar of encoding names ([A-Za-z][A-Za-z0-9._-]*), which is all
// that an XML declaration lets through, or its key is longer than any known.
bool keyOf(const char* name, char (&key)[longestKey + 1])
{
    const auto isLetter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    if (!isLetter(*name)) {
        return false;
    }
    std::size_t length = 0;
    for (const char* c = name; *c != '\0'; ++c) {
        if (*c == '-' || *c == '_' || *c == '.') {
            continue;
        }
        if (!isLetter(*c) && !(*c >= '0' && *c <= '9')) {
            return false;
        }
        if (length == longestKey) {
            return false;
        }
        key[length++] = (*c >= 'A' && *c <= 'Z') ? static_cast<char>(*c - 'A' + 'a') : *c;
    }
    key[length] = '\0';
    return true;
}

}  // namespace

bool mapSingleByteEncoding(const char* name, int (&map)[256])
{
    char key[longestKey + 1];
    if (!keyOf(name, key)) {
        return false;
    }
    const EncodingName* const first = SingleByteTables::encodingNames;
    const EncodingName* const last = first + SingleByteTables::encodingNameCount;
    const EncodingName* const found = std::lower_bound(
        first, last, key, [](const EncodingName& known, const char* wanted) { return std::strcmp(known.key, wanted) < 0; });
    if (found == last || std::strcmp(found->key, key) != 0) {
        return false;
    }
    const std::int32_t(&upperHalf)[128] = SingleByteTables::upperHalves[found->encoding];
    for (int byte = 0; byte < 0x80; ++byte) {
        map[byte] = byte;
    }
    for (int byte = 0x80; byte < 0x100; ++byte) {
        map[byte] = upperHalf[byte - 0x80];
    }
    return true;
}

}  // namespace Quillstone::Soa::Common::Xml
