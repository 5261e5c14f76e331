// The one-byte encodings that the reader decodes beyond expat's own, from
// the library's constant tables: the same on every system.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "soacommon/DomException.hpp"
#include "soacommon/XmlDocument.hpp"
#include "support/DomFailure.hpp"
#include "support/Utf8.hpp"

#if !defined(_WIN32)
#include <iconv.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#endif

using namespace Quillstone::Soa::Common::Xml;

namespace {

std::string declared(const std::string& encoding, const std::string& rest)
{
    return "<?xml version=\"1.0\" encoding=\"" + encoding + "\"?>" + rest;
}

// A document in encoding with text in an attribute and in an element.
std::string withText(const std::string& encoding, const std::string& text)
{
    return declared(encoding, "<r v=\"" + text + "\">" + text + "</r>");
}

void expectRead(const std::string& encoding, const std::string& text, const std::string& read)
{
    SCOPED_TRACE(encoding);
    const XmlDocument document = XmlDocument::parseString(withText(encoding, text));
    EXPECT_EQ(document.root().getAttr("v"), read);
    EXPECT_EQ(document.root().text, read);
}

// One message for the text, from a string and from a stream.
void expectRefused(const std::string& text, const std::string& message)
{
    EXPECT_EQ(qs_test::domFailure([&] { XmlDocument::parseString(text); }), message);
    std::istringstream in(text);
    EXPECT_EQ(qs_test::domFailure([&] { XmlDocument::parseStream(in); }), message);
}

std::string unsupported(const std::string& encoding)
{
    return "XML parse error at line 1, column 31: unsupported encoding \"" + encoding + "\"";
}

// Each encoding by its IANA name, with a byte that is not ASCII and its
// character in UTF-8.
const struct {
    const char* encoding;
    const char* byte;
    const char* read;
} eachEncoding[] = {
    {"ISO-8859-2", "\xB1", "\xC4\x85"},          // U+0105 LATIN SMALL LETTER A WITH OGONEK
    {"ISO-8859-3", "\xA1", "\xC4\xA6"},          // U+0126 LATIN CAPITAL LETTER H WITH STROKE
    {"ISO-8859-4", "\xA2", "\xC4\xB8"},          // U+0138 LATIN SMALL LETTER KRA
    {"ISO-8859-5", "\xB0", "\xD0\x90"},          // U+0410 CYRILLIC CAPITAL LETTER A
    {"ISO-8859-6", "\xC7", "\xD8\xA7"},          // U+0627 ARABIC LETTER ALEF
    {"ISO-8859-7", "\xC1", "\xCE\x91"},          // U+0391 GREEK CAPITAL LETTER ALPHA
    {"ISO-8859-8", "\xE0", "\xD7\x90"},          // U+05D0 HEBREW LETTER ALEF
    {"ISO-8859-9", "\xD0", "\xC4\x9E"},          // U+011E LATIN CAPITAL LETTER G WITH BREVE
    {"ISO-8859-10", "\xA1", "\xC4\x84"},         // U+0104 LATIN CAPITAL LETTER A WITH OGONEK
    {"ISO-8859-11", "\xA1", "\xE0\xB8\x81"},     // U+0E01 THAI CHARACTER KO KAI
    {"ISO-8859-13", "\xFF", "\xE2\x80\x99"},     // U+2019 RIGHT SINGLE QUOTATION MARK
    {"ISO-8859-14", "\xA1", "\xE1\xB8\x82"},     // U+1E02 LATIN CAPITAL LETTER B WITH DOT ABOVE
    {"ISO-8859-15", "\xA4", "\xE2\x82\xAC"},     // U+20AC EURO SIGN
    {"ISO-8859-16", "\xA5", "\xE2\x80\x9E"},     // U+201E DOUBLE LOW-9 QUOTATION MARK
    {"windows-1250", "\x8A", "\xC5\xA0"},        // U+0160 LATIN CAPITAL LETTER S WITH CARON
    {"windows-1251", "\xC0", "\xD0\x90"},        // U+0410 CYRILLIC CAPITAL LETTER A
    {"windows-1252", "\x80", "\xE2\x82\xAC"},    // U+20AC EURO SIGN
    {"windows-1253", "\xC1", "\xCE\x91"},        // U+0391 GREEK CAPITAL LETTER ALPHA
    {"windows-1254", "\xF0", "\xC4\x9F"},        // U+011F LATIN SMALL LETTER G WITH BREVE
    {"windows-1255", "\xE0", "\xD7\x90"},        // U+05D0 HEBREW LETTER ALEF
    {"windows-1256", "\xC7", "\xD8\xA7"},        // U+0627 ARABIC LETTER ALEF
    {"windows-1257", "\xE0", "\xC4\x85"},        // U+0105 LATIN SMALL LETTER A WITH OGONEK
    {"windows-1258", "\xC3", "\xC4\x82"},        // U+0102 LATIN CAPITAL LETTER A WITH BREVE
    {"KOI8-R", "\xC1", "\xD0\xB0"},              // U+0430 CYRILLIC SMALL LETTER A
    {"KOI8-U", "\xA4", "\xD1\x94"},              // U+0454 CYRILLIC SMALL LETTER UKRAINIAN IE
    {"IBM866", "\x80", "\xD0\x90"},              // U+0410 CYRILLIC CAPITAL LETTER A
    // ISO-8859-1 and US-ASCII under names that expat does not know itself.
    {"latin1", "\xE9", "\xC3\xA9"},              // U+00E9 LATIN SMALL LETTER E WITH ACUTE
    {"ASCII", "~", "~"},
};

TEST(SingleByteEncodingTest, ReadsEachEncodingsBytesAsTheirCharacters)
{
    for (const auto& c : eachEncoding) {
        expectRead(c.encoding, std::string("x") + c.byte + "y", std::string("x") + c.read + "y");
    }
}

// Names are matched with letters compared without case and every '-', '_'
// and '.' left out, against IANA's names and Python's aliases.
TEST(SingleByteEncodingTest, KnowsEachEncodingByItsOtherNames)
{
    const struct {
        const char* name;
        const char* byte;
        const char* read;
    } cases[] = {
        {"iso-8859-2", "\xB1", "\xC4\x85"},
        {"ISO_8859-2", "\xB1", "\xC4\x85"},
        {"ISO8859-2", "\xB1", "\xC4\x85"},
        {"iso8859_2", "\xB1", "\xC4\x85"},
        {"latin2", "\xB1", "\xC4\x85"},
        {"L2", "\xB1", "\xC4\x85"},
        {"iso-ir-101", "\xB1", "\xC4\x85"},
        {"csISOLatin2", "\xB1", "\xC4\x85"},
        {"cyrillic", "\xB0", "\xD0\x90"},
        {"ASMO-708", "\xC7", "\xD8\xA7"},
        {"ELOT_928", "\xC1", "\xCE\x91"},
        {"greek", "\xC1", "\xCE\x91"},
        {"hebrew", "\xE0", "\xD7\x90"},
        {"latin5", "\xD0", "\xC4\x9E"},
        {"latin6", "\xA1", "\xC4\x84"},
        {"thai", "\xA1", "\xE0\xB8\x81"},
        {"latin7", "\xFF", "\xE2\x80\x99"},
        {"iso-celtic", "\xA1", "\xE1\xB8\x82"},
        {"Latin-9", "\xA4", "\xE2\x82\xAC"},
        {"latin9", "\xA4", "\xE2\x82\xAC"},
        {"csISO885915", "\xA4", "\xE2\x82\xAC"},
        {"latin10", "\xA5", "\xE2\x80\x9E"},
        {"cp1250", "\x8A", "\xC5\xA0"},
        {"cp1252", "\x80", "\xE2\x82\xAC"},
        {"CP1252", "\x80", "\xE2\x82\xAC"},
        {"WINDOWS-1252", "\x80", "\xE2\x82\xAC"},
        {"cswindows1252", "\x80", "\xE2\x82\xAC"},
        {"cp1258", "\xC3", "\xC4\x82"},
        {"csKOI8R", "\xC1", "\xD0\xB0"},
        {"koi8_r", "\xC1", "\xD0\xB0"},
        {"csKOI8U", "\xA4", "\xD1\x94"},
        {"cp866", "\x80", "\xD0\x90"},
        {"csIBM866", "\x80", "\xD0\x90"},
        {"ISO_8859-1", "\xE9", "\xC3\xA9"},
        {"ISO8859-1", "\xE9", "\xC3\xA9"},
        {"l1", "\xE9", "\xC3\xA9"},
        {"IBM819", "\xE9", "\xC3\xA9"},
        {"csISOLatin1", "\xE9", "\xC3\xA9"},
        {"us", "~", "~"},
        {"ANSI_X3.4-1968", "~", "~"},
        {"ISO646-US", "~", "~"},
        {"csASCII", "~", "~"},
    };
    for (const auto& c : cases) {
        expectRead(c.name, c.byte, c.read);
    }
}

// A byte that the declared encoding has no character for is refused where it
// stands, with its line and column.
TEST(SingleByteEncodingTest, RefusesAByteItsEncodingLacks)
{
    const struct {
        const char* encoding;
        const char* byte;
    } cases[] = {
        {"windows-1252", "\x81"}, {"windows-1253", "\xAA"}, {"ISO-8859-3", "\xA5"}, {"ISO-8859-6", "\xA1"},
        {"ISO-8859-7", "\xFF"},   {"ISO-8859-8", "\xC0"},   {"ISO-8859-11", "\xFC"}, {"windows-1255", "\xD9"},
        {"ASCII", "\x80"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.encoding);
        const std::string encoding = c.encoding;
        // The declaration, then line 2: "<r v="ok">" and a byte at column 11,
        // line 3: "<s v="ok" w="" and a byte at column 14.
        expectRefused(declared(encoding, std::string("\n<r v=\"ok\">") + c.byte + "</r>"),
                      "XML parse error at line 2, column 11: not well-formed (invalid token)");
        expectRefused(declared(encoding, std::string("\n<r>\n<s v=\"ok\" w=\"") + c.byte + "\"/></r>"),
                      "XML parse error at line 3, column 14: not well-formed (invalid token)");
    }
}

// Every other encoding is refused by its name, whatever it is.
TEST(SingleByteEncodingTest, RefusesEveryOtherEncodingByItsName)
{
    for (const char* name : {
             "Shift_JIS",          // several bytes a character
             "UTF-32",             // four bytes a character
             "UTF8",               // an alias of UTF-8 that expat does not know
             "EUC-JP", "GB18030", "Big5",
             "ISO-2022-JP",        // stateful
             "IBM037",             // the ASCII characters elsewhere
             "no-such-encoding",
             "CP437", "macintosh", "TIS-620", "windows-874",  // one byte a character, but not ours
             "ISO-8859-12",        // never published
             "ISO-8859-6-I", "ISO-8859-8-I",
             "latin2x", "xlatin2", "latin11", "ISO-8859-17", "windows", "cp", "l",  // near a name
             "a-name-much-longer-than-any-encoding-name-known-to-the-reader",
         }) {
        SCOPED_TRACE(name);
        expectRefused(declared(name, "<a/>"), unsupported(name));
    }
}

// An XML declaration names an encoding with a letter first and letters,
// digits, '.', '_' and '-' after it; nothing else reaches the reader's
// tables, so no alias that begins with a digit ("866", "1252") is one.
TEST(SingleByteEncodingTest, NamesOutsideXmlsGrammarAreMalformedDeclarations)
{
    expectRefused(declared("866", "<a/>"), "XML parse error at line 1, column 31: XML declaration not well-formed");
    expectRefused(declared("LATIN2//IGNORE", "<a/>"),
                  "XML parse error at line 1, column 37: XML declaration not well-formed");
    expectRefused(declared("latin 2", "<a/>"),
                  "XML parse error at line 1, column 36: XML declaration not well-formed");
}

// A byte the declared encoding has no character for is an error where it
// stands, never the silent end of the text; an encoding the reader cannot
// decode is refused by its name; and the reader prints nothing.
TEST(SingleByteEncodingTest, RefusesTextThatDoesNotDecodeQuietly)
{
    const struct {
        const char* what;
        std::string text;
        std::string message;
    } cases[] = {
        {"in an element", "<?xml version=\"1.0\" encoding=\"US-ASCII\"?><a>caf\xE9</a>",
         "XML parse error at line 1, column 48: not well-formed (invalid token)"},
        {"after the root", "<?xml version=\"1.0\" encoding=\"US-ASCII\"?><a/>\xE9",
         "XML parse error at line 1, column 46: not well-formed (invalid token)"},
        {"several bytes a character", "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?><a>\x82\xA0</a>",
         "XML parse error at line 1, column 31: unsupported encoding \"Shift_JIS\""},
        {"four bytes a character", "<?xml version=\"1.0\" encoding=\"UTF-32\"?><a/>",
         "XML parse error at line 1, column 31: unsupported encoding \"UTF-32\""},
        {"unknown encoding", "<?xml version=\"1.0\" encoding=\"no-such-encoding\"?><a/>",
         "XML parse error at line 1, column 31: unsupported encoding \"no-such-encoding\""},
        {"a converter's option", "<?xml version=\"1.0\" encoding=\"LATIN2//IGNORE\"?><a/>",
         "XML parse error at line 1, column 37: XML declaration not well-formed"},
        {"the ASCII characters elsewhere", "<?xml version=\"1.0\" encoding=\"IBM037\"?><a/>",
         "XML parse error at line 1, column 31: unsupported encoding \"IBM037\""},
        {"a byte a single-byte encoding lacks", "<?xml version=\"1.0\" encoding=\"windows-1252\"?><a>\x80\x81</a>",
         "XML parse error at line 1, column 50: not well-formed (invalid token)"},
        {"a byte a single-byte encoding lacks, in an attribute",
         "<?xml version=\"1.0\" encoding=\"ISO-8859-7\"?><a b=\"\xAE\"/>",
         "XML parse error at line 1, column 50: not well-formed (invalid token)"},
    };
    testing::internal::CaptureStderr();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        expectRefused(c.text, c.message);
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// Single-byte encodings beyond ISO-8859-1 and US-ASCII are decoded from the
// library's own tables, on every system alike.
TEST(SingleByteEncodingTest, ReadsSingleByteEncodingsFromTheLibrarysOwnTables)
{
    const struct {
        const char* encoding;
        std::string text;
        std::string read;
    } cases[] = {
        {"windows-1252", "\x80 caf\xE9 \x93q\x94", "\xE2\x82\xAC caf\xC3\xA9 \xE2\x80\x9Cq\xE2\x80\x9D"},
        {"ISO-8859-2", "\xB1\xE6\xEA", "\xC4\x85\xC4\x87\xC4\x99"},
        {"ISO-8859-15", "\xA4", "\xE2\x82\xAC"},
        {"KOI8-R", "\xC1\xC2", "\xD0\xB0\xD0\xB1"},
    };
    for (const auto& c : cases) {
        expectRead(c.encoding, c.text, c.read);
    }
}

#if !defined(_WIN32)

// What glibc's converter, which the reader used before its own tables, makes
// of one byte alone from its first state: the code point, or -1 where the
// byte is no character; -2 where the encoding is not one byte a character.
int glibcsCharacter(iconv_t converter, unsigned char byte)
{
    iconv(converter, nullptr, nullptr, nullptr, nullptr);
    char in = static_cast<char>(byte);
    char* inAt = &in;
    std::size_t inLeft = 1;
    unsigned char out[8];
    char* outAt = reinterpret_cast<char*>(out);
    std::size_t outLeft = sizeof out;
    if (iconv(converter, &inAt, &inLeft, &outAt, &outLeft) == static_cast<std::size_t>(-1)) {
        return errno == EILSEQ ? -1 : -2;
    }
    // A stateful converter (windows-1255, windows-1258) may hold back what
    // the byte gave until its end.
    if (iconv(converter, nullptr, nullptr, &outAt, &outLeft) == static_cast<std::size_t>(-1) ||
        sizeof out - outLeft != 4) {
        return -2;
    }
    return static_cast<int>(std::uint32_t(out[0]) | std::uint32_t(out[1]) << 8 | std::uint32_t(out[2]) << 16 |
                            std::uint32_t(out[3]) << 24);
}

// The library's tables read every byte of every encoding to the character
// that glibc's converter gives for it, as the reader did when it built its
// map from the converter: the bytes of ASCII are themselves in both (the
// library keeps them so), and each other byte reads, in text, to the same
// character, or is refused in both.
TEST(SingleByteEncodingTest, EveryByteReadsAsGlibcsConverterReadsIt)
{
    int compared = 0;
    for (const auto& c : eachEncoding) {
        SCOPED_TRACE(c.encoding);
        const iconv_t converter = iconv_open("UTF-32LE", c.encoding);
        ASSERT_NE(converter, reinterpret_cast<iconv_t>(-1)) << "glibc has no converter for " << c.encoding;
        for (int byte = 0; byte < 0x80; ++byte) {
            EXPECT_EQ(glibcsCharacter(converter, static_cast<unsigned char>(byte)), byte) << "byte " << byte;
        }
        for (int byte = 0x80; byte < 0x100; ++byte) {
            SCOPED_TRACE("byte " + std::to_string(byte));
            const int character = glibcsCharacter(converter, static_cast<unsigned char>(byte));
            const std::string text = declared(c.encoding, "<r>") + static_cast<char>(byte) + "</r>";
            if (character == -1) {
                EXPECT_EQ(qs_test::domFailure([&] { XmlDocument::parseString(text); }),
                          "XML parse error at line 1, column " + std::to_string(declared(c.encoding, "<r>").size() + 1) +
                              ": not well-formed (invalid token)");
            } else {
                ASSERT_GE(character, 0x80);
                ASSERT_LT(character, 0x10000);
                EXPECT_EQ(XmlDocument::parseString(text).root().text, qs_test::utf8(static_cast<char32_t>(character)));
            }
            ++compared;
        }
        iconv_close(converter);
    }
    EXPECT_EQ(compared, 28 * 128);
}

#endif

}  // namespace
