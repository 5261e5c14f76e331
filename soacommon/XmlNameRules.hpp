/*
 * Decides, at compile time or at run time, whether UTF-8 text is a qualified XML name and where
 * its one colon is. qualifiedName drives the work: it walks the bytes through characterAt, which
 * looks ASCII bytes up in asciiNameCharacters and sends other bytes to decodeUtf8 and then to
 * nameCharacter's binary search of nonAsciiRanges. asciiNameCharacters is itself built from
 * nameCharacter during compilation, so the two ASCII classifications cannot disagree. Every
 * function here is constexpr, which is what lets a constexpr XmlName be checked while compiling.
 */
#ifndef QUILLSTONE_SOACOMMON_XMLNAMERULES_HPP
#define QUILLSTONE_SOACOMMON_XMLNAMERULES_HPP

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace Quillstone::Soa::Common::Xml::XmlNameRules {

// Which characters may start an XML name, and which may only follow the
// first: those of XML 1.0 as its editions up to the fourth class them (letters
// and '_' start a name; digits, '.', '-', combining characters and extenders
// follow), decided on Unicode characters, never on bytes. The fifth edition,
// which the library's own reader applies, only adds characters: a name the
// writer takes is one that a reader of any edition reads, ours and the
// peers' alike. No character beyond U+FFFF is a name character under them.
enum NameCharacter : std::uint8_t { NotInName, Follows, Starts };

// An inclusive range of code points that all share one kind; first must not exceed last, and no
// two ranges may overlap, or the search in nameCharacter can miss.
struct NameCharacterRange {
    char16_t first;
    char16_t last;
    NameCharacter kind;
};

// The non-ASCII name characters, in order.
inline constexpr NameCharacterRange nonAsciiRanges[] = {
    {0x00B7, 0x00B7, Follows}, {0x00C0, 0x00D6, Starts}, {0x00D8, 0x00F6, Starts}, {0x00F8, 0x0131, Starts},
    {0x0134, 0x013E, Starts}, {0x0141, 0x0148, Starts}, {0x014A, 0x017E, Starts}, {0x0180, 0x01C3, Starts},
    {0x01CD, 0x01F0, Starts}, {0x01F4, 0x01F5, Starts}, {0x01FA, 0x0217, Starts}, {0x0250, 0x02A8, Starts},
    {0x02BB, 0x02C1, Starts}, {0x02D0, 0x02D1, Follows}, {0x0300, 0x0345, Follows}, {0x0360, 0x0361, Follows},
    {0x0386, 0x0386, Starts}, {0x0387, 0x0387, Follows}, {0x0388, 0x038A, Starts}, {0x038C, 0x038C, Starts},
    {0x038E, 0x03A1, Starts}, {0x03A3, 0x03CE, Starts}, {0x03D0, 0x03D6, Starts}, {0x03DA, 0x03DA, Starts},
    {0x03DC, 0x03DC, Starts}, {0x03DE, 0x03DE, Starts}, {0x03E0, 0x03E0, Starts}, {0x03E2, 0x03F3, Starts},
    {0x0401, 0x040C, Starts}, {0x040E, 0x044F, Starts}, {0x0451, 0x045C, Starts}, {0x045E, 0x0481, Starts},
    {0x0483, 0x0486, Follows}, {0x0490, 0x04C4, Starts}, {0x04C7, 0x04C8, Starts}, {0x04CB, 0x04CC, Starts},
    {0x04D0, 0x04EB, Starts}, {0x04EE, 0x04F5, Starts}, {0x04F8, 0x04F9, Starts}, {0x0531, 0x0556, Starts},
    {0x0559, 0x0559, Starts}, {0x0561, 0x0586, Starts}, {0x0591, 0x05A1, Follows}, {0x05A3, 0x05B9, Follows},
    {0x05BB, 0x05BD, Follows}, {0x05BF, 0x05BF, Follows}, {0x05C1, 0x05C2, Follows}, {0x05C4, 0x05C4, Follows},
    {0x05D0, 0x05EA, Starts}, {0x05F0, 0x05F2, Starts}, {0x0621, 0x063A, Starts}, {0x0640, 0x0640, Follows},
    {0x0641, 0x064A, Starts}, {0x064B, 0x0652, Follows}, {0x0660, 0x0669, Follows}, {0x0670, 0x0670, Follows},
    {0x0671, 0x06B7, Starts}, {0x06BA, 0x06BE, Starts}, {0x06C0, 0x06CE, Starts}, {0x06D0, 0x06D3, Starts},
    {0x06D5, 0x06D5, Starts}, {0x06D6, 0x06E4, Follows}, {0x06E5, 0x06E6, Starts}, {0x06E7, 0x06E8, Follows},
    {0x06EA, 0x06ED, Follows}, {0x06F0, 0x06F9, Follows}, {0x0901, 0x0903, Follows}, {0x0905, 0x0939, Starts},
    {0x093C, 0x093C, Follows}, {0x093D, 0x093D, Starts}, {0x093E, 0x094D, Follows}, {0x0951, 0x0954, Follows},
    {0x0958, 0x0961, Starts}, {0x0962, 0x0963, Follows}, {0x0966, 0x096F, Follows}, {0x0981, 0x0983, Follows},
    {0x0985, 0x098C, Starts}, {0x098F, 0x0990, Starts}, {0x0993, 0x09A8, Starts}, {0x09AA, 0x09B0, Starts},
    {0x09B2, 0x09B2, Starts}, {0x09B6, 0x09B9, Starts}, {0x09BC, 0x09BC, Follows}, {0x09BE, 0x09C4, Follows},
    {0x09C7, 0x09C8, Follows}, {0x09CB, 0x09CD, Follows}, {0x09D7, 0x09D7, Follows}, {0x09DC, 0x09DD, Starts},
    {0x09DF, 0x09E1, Starts}, {0x09E2, 0x09E3, Follows}, {0x09E6, 0x09EF, Follows}, {0x09F0, 0x09F1, Starts},
    {0x0A02, 0x0A02, Follows}, {0x0A05, 0x0A0A, Starts}, {0x0A0F, 0x0A10, Starts}, {0x0A13, 0x0A28, Starts},
    {0x0A2A, 0x0A30, Starts}, {0x0A32, 0x0A33, Starts}, {0x0A35, 0x0A36, Starts}, {0x0A38, 0x0A39, Starts},
    {0x0A3C, 0x0A3C, Follows}, {0x0A3E, 0x0A42, Follows}, {0x0A47, 0x0A48, Follows}, {0x0A4B, 0x0A4D, Follows},
    {0x0A59, 0x0A5C, Starts}, {0x0A5E, 0x0A5E, Starts}, {0x0A66, 0x0A71, Follows}, {0x0A72, 0x0A74, Starts},
    {0x0A81, 0x0A83, Follows}, {0x0A85, 0x0A8B, Starts}, {0x0A8D, 0x0A8D, Starts}, {0x0A8F, 0x0A91, Starts},
    {0x0A93, 0x0AA8, Starts}, {0x0AAA, 0x0AB0, Starts}, {0x0AB2, 0x0AB3, Starts}, {0x0AB5, 0x0AB9, Starts},
    {0x0ABC, 0x0ABC, Follows}, {0x0ABD, 0x0ABD, Starts}, {0x0ABE, 0x0AC5, Follows}, {0x0AC7, 0x0AC9, Follows},
    {0x0ACB, 0x0ACD, Follows}, {0x0AE0, 0x0AE0, Starts}, {0x0AE6, 0x0AEF, Follows}, {0x0B01, 0x0B03, Follows},
    {0x0B05, 0x0B0C, Starts}, {0x0B0F, 0x0B10, Starts}, {0x0B13, 0x0B28, Starts}, {0x0B2A, 0x0B30, Starts},
    {0x0B32, 0x0B33, Starts}, {0x0B36, 0x0B39, Starts}, {0x0B3C, 0x0B3C, Follows}, {0x0B3D, 0x0B3D, Starts},
    {0x0B3E, 0x0B43, Follows}, {0x0B47, 0x0B48, Follows}, {0x0B4B, 0x0B4D, Follows}, {0x0B56, 0x0B57, Follows},
    {0x0B5C, 0x0B5D, Starts}, {0x0B5F, 0x0B61, Starts}, {0x0B66, 0x0B6F, Follows}, {0x0B82, 0x0B83, Follows},
    {0x0B85, 0x0B8A, Starts}, {0x0B8E, 0x0B90, Starts}, {0x0B92, 0x0B95, Starts}, {0x0B99, 0x0B9A, Starts},
    {0x0B9C, 0x0B9C, Starts}, {0x0B9E, 0x0B9F, Starts}, {0x0BA3, 0x0BA4, Starts}, {0x0BA8, 0x0BAA, Starts},
    {0x0BAE, 0x0BB5, Starts}, {0x0BB7, 0x0BB9, Starts}, {0x0BBE, 0x0BC2, Follows}, {0x0BC6, 0x0BC8, Follows},
    {0x0BCA, 0x0BCD, Follows}, {0x0BD7, 0x0BD7, Follows}, {0x0BE7, 0x0BEF, Follows}, {0x0C01, 0x0C03, Follows},
    {0x0C05, 0x0C0C, Starts}, {0x0C0E, 0x0C10, Starts}, {0x0C12, 0x0C28, Starts}, {0x0C2A, 0x0C33, Starts},
    {0x0C35, 0x0C39, Starts}, {0x0C3E, 0x0C44, Follows}, {0x0C46, 0x0C48, Follows}, {0x0C4A, 0x0C4D, Follows},
    {0x0C55, 0x0C56, Follows}, {0x0C60, 0x0C61, Starts}, {0x0C66, 0x0C6F, Follows}, {0x0C82, 0x0C83, Follows},
    {0x0C85, 0x0C8C, Starts}, {0x0C8E, 0x0C90, Starts}, {0x0C92, 0x0CA8, Starts}, {0x0CAA, 0x0CB3, Starts},
    {0x0CB5, 0x0CB9, Starts}, {0x0CBE, 0x0CC4, Follows}, {0x0CC6, 0x0CC8, Follows}, {0x0CCA, 0x0CCD, Follows},
    {0x0CD5, 0x0CD6, Follows}, {0x0CDE, 0x0CDE, Starts}, {0x0CE0, 0x0CE1, Starts}, {0x0CE6, 0x0CEF, Follows},
    {0x0D02, 0x0D03, Follows}, {0x0D05, 0x0D0C, Starts}, {0x0D0E, 0x0D10, Starts}, {0x0D12, 0x0D28, Starts},
    {0x0D2A, 0x0D39, Starts}, {0x0D3E, 0x0D43, Follows}, {0x0D46, 0x0D48, Follows}, {0x0D4A, 0x0D4D, Follows},
    {0x0D57, 0x0D57, Follows}, {0x0D60, 0x0D61, Starts}, {0x0D66, 0x0D6F, Follows}, {0x0E01, 0x0E2E, Starts},
    {0x0E30, 0x0E30, Starts}, {0x0E31, 0x0E31, Follows}, {0x0E32, 0x0E33, Starts}, {0x0E34, 0x0E3A, Follows},
    {0x0E40, 0x0E45, Starts}, {0x0E46, 0x0E4E, Follows}, {0x0E50, 0x0E59, Follows}, {0x0E81, 0x0E82, Starts},
    {0x0E84, 0x0E84, Starts}, {0x0E87, 0x0E88, Starts}, {0x0E8A, 0x0E8A, Starts}, {0x0E8D, 0x0E8D, Starts},
    {0x0E94, 0x0E97, Starts}, {0x0E99, 0x0E9F, Starts}, {0x0EA1, 0x0EA3, Starts}, {0x0EA5, 0x0EA5, Starts},
    {0x0EA7, 0x0EA7, Starts}, {0x0EAA, 0x0EAB, Starts}, {0x0EAD, 0x0EAE, Starts}, {0x0EB0, 0x0EB0, Starts},
    {0x0EB1, 0x0EB1, Follows}, {0x0EB2, 0x0EB3, Starts}, {0x0EB4, 0x0EB9, Follows}, {0x0EBB, 0x0EBC, Follows},
    {0x0EBD, 0x0EBD, Starts}, {0x0EC0, 0x0EC4, Starts}, {0x0EC6, 0x0EC6, Follows}, {0x0EC8, 0x0ECD, Follows},
    {0x0ED0, 0x0ED9, Follows}, {0x0F18, 0x0F19, Follows}, {0x0F20, 0x0F29, Follows}, {0x0F35, 0x0F35, Follows},
    {0x0F37, 0x0F37, Follows}, {0x0F39, 0x0F39, Follows}, {0x0F3E, 0x0F3F, Follows}, {0x0F40, 0x0F47, Starts},
    {0x0F49, 0x0F69, Starts}, {0x0F71, 0x0F84, Follows}, {0x0F86, 0x0F8B, Follows}, {0x0F90, 0x0F95, Follows},
    {0x0F97, 0x0F97, Follows}, {0x0F99, 0x0FAD, Follows}, {0x0FB1, 0x0FB7, Follows}, {0x0FB9, 0x0FB9, Follows},
    {0x10A0, 0x10C5, Starts}, {0x10D0, 0x10F6, Starts}, {0x1100, 0x1100, Starts}, {0x1102, 0x1103, Starts},
    {0x1105, 0x1107, Starts}, {0x1109, 0x1109, Starts}, {0x110B, 0x110C, Starts}, {0x110E, 0x1112, Starts},
    {0x113C, 0x113C, Starts}, {0x113E, 0x113E, Starts}, {0x1140, 0x1140, Starts}, {0x114C, 0x114C, Starts},
    {0x114E, 0x114E, Starts}, {0x1150, 0x1150, Starts}, {0x1154, 0x1155, Starts}, {0x1159, 0x1159, Starts},
    {0x115F, 0x1161, Starts}, {0x1163, 0x1163, Starts}, {0x1165, 0x1165, Starts}, {0x1167, 0x1167, Starts},
    {0x1169, 0x1169, Starts}, {0x116D, 0x116E, Starts}, {0x1172, 0x1173, Starts}, {0x1175, 0x1175, Starts},
    {0x119E, 0x119E, Starts}, {0x11A8, 0x11A8, Starts}, {0x11AB, 0x11AB, Starts}, {0x11AE, 0x11AF, Starts},
    {0x11B7, 0x11B8, Starts}, {0x11BA, 0x11BA, Starts}, {0x11BC, 0x11C2, Starts}, {0x11EB, 0x11EB, Starts},
    {0x11F0, 0x11F0, Starts}, {0x11F9, 0x11F9, Starts}, {0x1E00, 0x1E9B, Starts}, {0x1EA0, 0x1EF9, Starts},
    {0x1F00, 0x1F15, Starts}, {0x1F18, 0x1F1D, Starts}, {0x1F20, 0x1F45, Starts}, {0x1F48, 0x1F4D, Starts},
    {0x1F50, 0x1F57, Starts}, {0x1F59, 0x1F59, Starts}, {0x1F5B, 0x1F5B, Starts}, {0x1F5D, 0x1F5D, Starts},
    {0x1F5F, 0x1F7D, Starts}, {0x1F80, 0x1FB4, Starts}, {0x1FB6, 0x1FBC, Starts}, {0x1FBE, 0x1FBE, Starts},
    {0x1FC2, 0x1FC4, Starts}, {0x1FC6, 0x1FCC, Starts}, {0x1FD0, 0x1FD3, Starts}, {0x1FD6, 0x1FDB, Starts},
    {0x1FE0, 0x1FEC, Starts}, {0x1FF2, 0x1FF4, Starts}, {0x1FF6, 0x1FFC, Starts}, {0x20D0, 0x20DC, Follows},
    {0x20E1, 0x20E1, Follows}, {0x2126, 0x2126, Starts}, {0x212A, 0x212B, Starts}, {0x212E, 0x212E, Starts},
    {0x2180, 0x2182, Starts}, {0x3005, 0x3005, Follows}, {0x3007, 0x3007, Starts}, {0x3021, 0x3029, Starts},
    {0x302A, 0x302F, Follows}, {0x3031, 0x3035, Follows}, {0x3041, 0x3094, Starts}, {0x3099, 0x309A, Follows},
    {0x309D, 0x309E, Follows}, {0x30A1, 0x30FA, Starts}, {0x30FC, 0x30FE, Follows}, {0x3105, 0x312C, Starts},
    {0x4E00, 0x9FA5, Starts}, {0xAC00, 0xD7A3, Starts},
};

// ASCII is decided by direct tests and anything else by binary search of nonAsciiRanges, so that
// table must stay sorted by first and disjoint.
constexpr NameCharacter nameCharacter(char32_t c)
{
    // The colon falls through to NotInName here, which lets qualifiedName treat it as the
    // separator of the two parts rather than as a name character.
    if (c < 0x80) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_') {
            return Starts;
        }
        const bool follows = (c >= '0' && c <= '9') || c == '-' || c == '.';
        return follows ? Follows : NotInName;
    }
    // The search keeps the half-open index interval [low, high) of ranges that may still hold c;
    // for U+00E9 it ends on the entry {0x00D8, 0x00F6, Starts} and gives Starts.
    std::size_t low = 0;
    std::size_t high = sizeof nonAsciiRanges / sizeof nonAsciiRanges[0];
    while (low < high) {
        // Written as low + (high - low) / 2 so that the sum of the two bounds cannot overflow.
        const std::size_t middle = low + (high - low) / 2;
        // Every range at or before middle ends below c, so only the entries after middle remain.
        if (c > nonAsciiRanges[middle].last) {
            low = middle + 1;
        } else if (c < nonAsciiRanges[middle].first) {
            high = middle;
        } else {
            return nonAsciiRanges[middle].kind;
        }
    }
    // Reached when c falls in a gap between ranges or past the last one; every value above U+FFFF
    // ends here, since no range reaches that far.
    return NotInName;
}

// One character of UTF-8 text; length 0 when the bytes are not the shortest
// UTF-8 form of a Unicode scalar value.
struct DecodedCharacter {
    char32_t value;
    // 1 to 4 bytes for a valid character; 0 marks malformed input, and value is then 0.
    std::size_t length;
};

// The lead byte is read unchecked, so at must be below text.size(). Example: the bytes C3 A9 give
// 0xC3 & 0x1F = 0x03, then (0x03 << 6) | (0xA9 & 0x3F) = 0xC0 | 0x29 = 0xE9, with length 2.
constexpr DecodedCharacter decodeUtf8(std::string_view text, std::size_t at)
{
    // Converts through uint8_t so that bytes from a signed char compare as 0 to 255 against the
    // bounds below.
    const auto byte = [text](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    const std::uint8_t lead = byte(at);
    if (lead < 0x80) {
        return {lead, 1};
    }
    std::size_t length = 0;
    char32_t value = 0;
    char32_t smallest = 0;
    // Lead bytes C0 and C1 are left out: they could only start a two-byte form of a value below
    // 0x80, which is never the shortest form.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1Fu;
        smallest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0Fu;
        smallest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07u;
        smallest = 0x10000;
    } else {
        // Continuation bytes (80 to BF) and F5 to FF cannot start a character.
        return {0, 0};
    }
    // Too few bytes remain for the length that the lead byte announces; the subtraction cannot
    // wrap, since at is below the size.
    if (text.size() - at < length) {
        return {0, 0};
    }
    for (std::size_t i = 1; i < length; ++i) {
        // Each following byte must have the form 10xxxxxx; its low six bits are appended to value.
        if ((byte(at + i) & 0xC0u) != 0x80u) {
            return {0, 0};
        }
        value = (value << 6) | (byte(at + i) & 0x3Fu);
    }
    // smallest rejects overlong forms, such as E0 80 80, which decodes to 0. The other tests
    // reject values past U+10FFFF, which F4 can still produce, and surrogates, which are not
    // scalar values.
    if (value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        return {0, 0};
    }
    return {value, length};
}

// The verdict of qualifiedName, together with the index of its single colon.
struct QualifiedNameParts {
    bool isName;
    std::size_t colon;  // where the prefix ends, or npos when there is none
};

// Wrapped in a struct so that a constexpr function can build the whole array and return it by
// value.
struct AsciiNameCharacters {
    NameCharacter kinds[0x80];
};

// Runs once, during compilation, as the initializer of asciiNameCharacters; each of the 128
// entries holds nameCharacter's answer for that code.
constexpr AsciiNameCharacters classifyAscii()
{
    AsciiNameCharacters table{};
    for (char32_t c = 0; c < 0x80; ++c) {
        table.kinds[c] = nameCharacter(c);
    }
    return table;
}

// Names are mostly ASCII: one look-up a byte.
inline constexpr AsciiNameCharacters asciiNameCharacters = classifyAscii();

// The kind of the character at name[i], and where the next one starts; a
// byte that starts no well-formed UTF-8 character is in no name.
constexpr NameCharacter characterAt(std::string_view name, std::size_t& i)
{
    // An ASCII byte costs one table look-up and advances i by one; the index is below 0x80, so it
    // stays inside the table.
    const auto byte = static_cast<std::uint8_t>(name[i]);
    if (byte < 0x80) {
        ++i;
        return asciiNameCharacters.kinds[byte];
    }
    // Malformed UTF-8 leaves i where it was and yields NotInName; every caller then rejects the
    // name, so the scan never stalls on a bad byte.
    const DecodedCharacter character = decodeUtf8(name, i);
    if (character.length == 0) {
        return NotInName;
    }
    i += character.length;
    return nameCharacter(character.value);
}

// Whether name is a qualified name: one or two XML names without a colon
// (NCNames), split by a colon.
constexpr QualifiedNameParts qualifiedName(std::string_view name)
{
    // One shared failure value: on failure the colon position means nothing.
    constexpr QualifiedNameParts notAName{false, std::string_view::npos};
    // Index of the colon seen so far; npos until the first part ends.
    std::size_t colon = std::string_view::npos;
    std::size_t i = 0;
    // Each pass reads one NCName, a start character followed by any run of name characters; the
    // pass ends at the end of the text, which succeeds, or at a colon, which begins the next part.
    for (;;) {
        // Each part must open with a Starts character, which also rejects empty text, a leading
        // colon and a trailing one as in "a:".
        if (i == name.size() || characterAt(name, i) != Starts) {
            return notAName;
        }
        for (;;) {
            // Fast path: ASCII name bytes of either kind are skipped without calling characterAt.
            // The scan stops at the end of the text, at a colon (NotInName in the table), at any
            // other ASCII byte outside names, or at a non-ASCII byte.
            while (i != name.size() && static_cast<std::uint8_t>(name[i]) < 0x80 &&
                   asciiNameCharacters.kinds[static_cast<std::uint8_t>(name[i])] != NotInName) {
                ++i;
            }
            if (i == name.size()) {
                return {true, colon};
            }
            if (name[i] == ':') {
                break;
            }
            // A non-ASCII character, either Starts or Follows since both may come after the first,
            // is consumed here. An ASCII byte that stopped the scan, such as a space, classifies
            // as NotInName and rejects the name.
            if (characterAt(name, i) == NotInName) {
                return notAName;
            }
        }
        // A second colon: "a:b:c" is not a qualified name.
        if (colon != std::string_view::npos) {
            return notAName;
        }
        // Records the colon and steps past it, so the next pass checks that the local part begins
        // with a Starts character. Trace for "p:item": 'p' starts the name, the scan stops on ':'
        // at index 1, colon becomes 1 and i becomes 2, then "item" runs to the end and {true, 1}
        // is returned.
        colon = i++;
    }
}

}  // namespace Quillstone::Soa::Common::Xml::XmlNameRules

#endif
