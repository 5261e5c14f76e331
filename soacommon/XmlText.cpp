/*
 * Escapes UTF-8 text for XML. appendXmlString skips plain ASCII with plainXmlTextLength, then
 * classes the byte where the scan stopped through byteClasses. Markup and the three whitespace
 * bytes flush the pending unchanged run to out and add their reference. A UTF-8 sequence is
 * checked by checkedSequenceLength and left in the run, and any other control byte throws.
 * toXmlString runs appendXmlString into a fresh string.
 */
#include "soacommon/XmlText.hpp"

#include <array>
#include <cstdio>

#include "soacommon/DomException.hpp"
#include "soacommon/internal/ByteScan.hpp"

namespace Quillstone::Soa::Common::Xml {

namespace {

using Exceptions::DomException;

// How appendXmlString treats a byte where the plain-text scan stopped; byteClasses gives one class
// to every byte value.
enum ByteClass : unsigned char {
    CopyAsIs = 0,
    Replace = 1,        // markup character or whitespace kept through a character reference
    ControlChar = 2,    // C0 control XML 1.0 cannot carry
    MultiByteStart = 3  // anything >= 0x80: checked as UTF-8, then copied
};

constexpr std::array<ByteClass, 256> makeByteClasses()
{
    std::array<ByteClass, 256> classes{};
    for (int byte = 0; byte < 256; ++byte) {
        if (byte < 0x20) {
            classes[byte] = ControlChar;
        } else if (byte >= 0x80) {
            classes[byte] = MultiByteStart;
        } else {
            classes[byte] = CopyAsIs;
        }
    }
    // Runs after the first loop, so tab, newline and carriage return, first classed ControlChar,
    // end up Replace.
    for (unsigned char byte : {'&', '<', '>', '"', '\'', '\t', '\n', '\r'}) {
        classes[byte] = Replace;
    }
    return classes;
}

constexpr std::array<ByteClass, 256> byteClasses = makeByteClasses();

struct Replacement {
    const char* text;
    std::size_t length;
};

Replacement replacementFor(unsigned char byte)
{
    switch (byte) {
    case '&': return {"&amp;", 5};
    case '<': return {"&lt;", 4};
    case '>': return {"&gt;", 4};
    case '"': return {"&quot;", 6};
    case '\'': return {"&apos;", 6};
    case '\t': return {"&#9;", 4};
    case '\n': return {"&#10;", 5};
    default: return {"&#13;", 5};  // '\r', the only other byte classed Replace
    }
}

[[noreturn]] void throwUnwritable(const char* problem, std::size_t offset)
{
    char where[48];
    std::snprintf(where, sizeof where, " at byte offset %zu", offset);
    throw DomException(std::string("Text cannot be written as XML: ") + problem + where);
}

[[noreturn]] void throwBadCharacter(const char* kind, unsigned long codePoint, std::size_t offset)
{
    char problem[64];
    std::snprintf(problem, sizeof problem, "%s U+%04lX", kind, codePoint);
    throwUnwritable(problem, offset);
}

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Checks the UTF-8 sequence that starts at text[offset] (a byte >= 0x80) and
// returns its length. Only the shortest form of a Unicode scalar value is
// accepted; U+FFFE and U+FFFF are valid UTF-8 but not XML characters.
std::size_t checkedSequenceLength(const unsigned char* text, std::size_t size, std::size_t offset)
{
    const unsigned char lead = text[offset];
    std::size_t length;
    unsigned char secondMin = 0x80;
    unsigned char secondMax = 0xBF;
    // Lead bytes by range: 0x80-0xBF only continue a sequence, and 0xC0-0xC1 could only encode
    // ASCII in two bytes. 0xC2-0xDF start two bytes, 0xE0-0xEF three and 0xF0-0xF4 four, with
    // second-byte bounds narrowing the leads at each end.
    if (lead < 0xC0) {
        throwUnwritable("invalid UTF-8 (continuation byte without a lead byte)", offset);
    } else if (lead < 0xC2) {
        throwUnwritable("invalid UTF-8 (overlong encoding)", offset);
    } else if (lead < 0xE0) {
        length = 2;
    } else if (lead < 0xF0) {
        length = 3;
        if (lead == 0xE0) {
            // E0 with a second byte below A0 would encode below U+0800, which fits in two bytes.
            secondMin = 0xA0;
        } else if (lead == 0xED) {
            // ED A0 and above would encode U+D800 to U+DFFF, the surrogates.
            secondMax = 0x9F;
        }
    } else if (lead < 0xF5) {
        length = 4;
        if (lead == 0xF0) {
            // F0 below 90 would fit in three bytes; F4 above 8F would go past U+10FFFF.
            secondMin = 0x90;
        } else if (lead == 0xF4) {
            secondMax = 0x8F;
        }
    } else if (lead < 0xF8) {
        throwUnwritable("invalid UTF-8 (code point beyond U+10FFFF)", offset);
    } else {
        throwUnwritable("invalid UTF-8 (byte that never occurs in UTF-8)", offset);
    }

    // text[offset + 1] is read only after the size check, so a lone C3 at the end throws here.
    if (offset + 1 >= size || !isContinuation(text[offset + 1])) {
        throwUnwritable("invalid UTF-8 (truncated sequence)", offset);
    }
    const unsigned char second = text[offset + 1];
    if (second < secondMin) {
        throwUnwritable("invalid UTF-8 (overlong encoding)", offset);
    }
    if (second > secondMax) {
        // Only ED and F4 lower secondMax, and a continuation byte never exceeds BF, so reaching
        // this means one of those two leads.
        throwUnwritable(lead == 0xED ? "invalid UTF-8 (encoded surrogate)" : "invalid UTF-8 (code point beyond U+10FFFF)",
                        offset);
    }
    for (std::size_t i = 2; i < length; ++i) {
        if (offset + i >= size || !isContinuation(text[offset + i])) {
            throwUnwritable("invalid UTF-8 (truncated sequence)", offset);
        }
    }
    // The loop above proved text[offset + 2] exists. EF BF BE and EF BF BF are U+FFFE and U+FFFF.
    if (lead == 0xEF && second == 0xBF && text[offset + 2] >= 0xBE) {
        throwBadCharacter("non-character", text[offset + 2] == 0xBE ? 0xFFFEul : 0xFFFFul, offset);
    }
    return length;
}

}  // namespace

std::string toXmlString(const std::string& text)
{
    std::string result;
    // Escaping only lengthens the text, so the size plus some slack is reserved.
    result.reserve(text.size() + 16);
    appendXmlString(result, text);
    return result;
}

void appendXmlString(std::string& out, std::string_view text)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = text.size();

    std::size_t runStart = 0;  // start of the bytes not yet copied to out
    std::size_t offset = 0;
    while (offset < size) {
        // Most text is plain ASCII: skip it in one scan.
        offset += plainXmlTextLength(text.substr(offset));
        // Nothing is left to class; the final run is appended after the loop.
        if (offset == size) {
            break;
        }
        switch (byteClasses[bytes[offset]]) {
        case CopyAsIs:  // never: the scan above stops at no such byte
            break;
        case MultiByteStart:
            // The sequence stays in the pending run: C3 A9 moves offset by 2 and is copied later
            // with the bytes around it.
            offset += checkedSequenceLength(bytes, size, offset);
            break;
        case Replace: {
            // Trace "a<b": the scan stops at 1, "a" is flushed, "&lt;" is added and runStart
            // becomes 2. The next scan reaches size, and "b" is appended after the loop, giving
            // "a&lt;b".
            out.append(text.data() + runStart, offset - runStart);
            const Replacement replacement = replacementFor(bytes[offset]);
            out.append(replacement.text, replacement.length);
            runStart = ++offset;
            break;
        }
        case ControlChar:
            throwBadCharacter("control character", bytes[offset], offset);
        }
    }
    // The unflushed tail, which is all of text when nothing needed replacing.
    out.append(text.data() + runStart, size - runStart);
}

}  // namespace Quillstone::Soa::Common::Xml
