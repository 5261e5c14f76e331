/*
 * Checks that the names XmlStream accepts and the names XmlDocument parses agree. Non-ASCII names
 * written as both element and attribute read back unchanged. Names outside the rules are refused
 * by every writing route with a fixed message, and the output is left untouched. A sweep over code
 * points confirms that each character the writer accepts, first or later in a name, parses back.
 * Every document comes from writtenWithNames, which lets a refusal's DomException reach its
 * caller.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "soacommon/DomException.hpp"
#include "soacommon/XmlDocument.hpp"
#include "soacommon/XmlStream.hpp"
#include "support/DomFailure.hpp"
#include "support/Utf8.hpp"

using namespace Quillstone::Soa::Common::Xml;
using Quillstone::Soa::Common::Exceptions::DomException;

namespace {

using qs_test::domFailure;

// The element is written unprefixed in this namespace, so the stream declares it as the default
// one, as the expected text in the refusal test shows.
const std::string uri = "urn:test:names";

using qs_test::utf8;

// One document: an element of that name carrying an attribute of that name.
std::string writtenWithNames(const std::string& elementName, const std::string& attributeName)
{
    XmlStream stream;
    stream.openElement(uri, elementName);
    stream.attribute(attributeName, "v");
    // Passing true makes the element empty, so the whole document is one self-closing tag and
    // needs no closeElement.
    stream.closeStartTag(uri, true);
    return stream.str();
}

struct NameCase {
    const char* what;
    std::string name;
};

TEST(XmlNameRulesTest, NonAsciiNamesWrittenAreReadBack)
{
    const NameCase cases[] = {
        {"Latin letter", "caf\xC3\xA9"},
        {"letter first", "\xC3\xA9t\xC3\xA9"},
        {"ideographs", "\xE4\xB8\xAD\xE6\x96\x87"},
        {"middle dot after the first", "a\xC2\xB7" "b"},
        {"combining accent after the first", "e\xCC\x81"},
        {"Greek", "\xCE\xB1\xCE\xB2"},
        {"Hangul syllable", "\xEA\xB0\x80"},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The same name serves as element and attribute, so one parse checks both the element and
        // the attribute route.
        const XmlDocument document = XmlDocument::parseString(writtenWithNames(c.name, c.name));
        EXPECT_EQ(document.root().name, c.name);
        EXPECT_EQ(document.root().getAttr(c.name), "v");
        // None of these names has a colon, so the whole name is the local part.
        EXPECT_EQ(XmlName(c.name).colon(), std::string_view::npos);
    }
    // colon() is a byte offset: the prefix "ns1" is three bytes, so it is 3, whatever bytes
    // follow.
    static_assert(XmlName("ns1:caf\xC3\xA9").colon() == 3, "a non-ASCII name checked at compile time");
}

// What no reader takes as a name is refused by every writer, whichever way it
// is given, before anything is written.
TEST(XmlNameRulesTest, CharactersNoReaderTakesAreRefused)
{
    const NameCase cases[] = {
        {"multiplication sign", "\xC3\x97x"},
        {"Greek question mark", "a\xCD\xBE"},
        {"zero-width space", "a\xE2\x80\x8B"},
        {"non-character U+FFFE", "a\xEF\xBF\xBE"},
        {"combining accent first", "\xCC\x81" "e"},
        {"middle dot first", "\xC2\xB7" "a"},
        {"digit first after the prefix", "ns1:1a"},
        {"beyond U+FFFF", "a\xF0\x9F\x98\x80"},
        {"truncated UTF-8", "a\xC3"},
        {"overlong UTF-8", "\xC1\x81"},
        {"encoded surrogate", "a\xED\xA0\x80"},
        {"stray continuation byte", "a\x80"},
        {"no-break space", "a\xC2\xA0" "b"},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.what);
        XmlStream stream;
        EXPECT_EQ(domFailure([&] { stream.openElement(uri, c.name); }),
                  "Element name \"" + c.name + "\" is not an XML name");
        EXPECT_EQ(domFailure([&] { stream.writeOpenElement(uri, c.name); }),
                  "Element name \"" + c.name + "\" is not an XML name");
        // A start tag is opened so that the name is the only fault left in the attribute calls.
        stream.openElement(uri, "e");
        EXPECT_EQ(domFailure([&] { stream.attribute(c.name, "v"); }),
                  "Attribute name \"" + c.name + "\" is not an XML name");
        EXPECT_EQ(domFailure([&] { stream.writeAttribute(c.name, "v"); }),
                  "Attribute name \"" + c.name + "\" is not an XML name");
        stream.closeStartTag(uri, true);
        // The exact text proves that the four refused calls wrote nothing, not even part of a tag.
        EXPECT_EQ(stream.str(), "<e xmlns=\"urn:test:names\"/>");
        // Checked on its own, a name is reported as "Name", with no element or attribute.
        EXPECT_EQ(domFailure([&] { XmlName name(c.name); }), "Name \"" + c.name + "\" is not an XML name");
    }
}

// Every character the writer takes in a name, first or later, the reader
// takes there too.
TEST(XmlNameRulesTest, EveryNameCharacterTheWriterTakesReads)
{
    std::vector<char32_t> characters;
    // Surrogate code points are skipped because they have no valid UTF-8 form to write.
    for (char32_t c = 0x20; c <= 0xFFFF; ++c) {
        if (c < 0xD800 || c > 0xDFFF) {
            characters.push_back(c);
        }
    }
    // 0xFFFFF is 1023 times 1025, so the steps land exactly on 0x10FFFF: 1026 samples, 64482
    // characters in all.
    for (char32_t c = 0x10000; c <= 0x10FFFF; c += 0x3FF) {  // a sample of the planes above
        characters.push_back(c);
    }
    std::size_t startsTaken = 0;
    std::size_t followsTaken = 0;
    for (const char32_t c : characters) {
        const std::string character = utf8(c);
        // Each character is tried alone, which tests it as a first character, and after "a", which
        // tests it as a later one. The attribute name stays "b", so only the element name varies.
        for (const std::string& name : {character, "a" + character}) {
            std::string text;
            try {
                text = writtenWithNames(name, "b");
            } catch (const DomException&) {
                // A refused name has nothing to read back; only accepted ones are counted and
                // parsed.
                continue;
            }
            (name == character ? startsTaken : followsTaken) += 1;
            try {
                EXPECT_EQ(XmlDocument::parseString(text).root().name, name) << std::hex << "U+" << c;
            } catch (const DomException& error) {
                ADD_FAILURE() << std::hex << "U+" << c << " written in " << text << ": " << error.getMessage();
            }
        }
    }
    // Far from none, far from all.
    EXPECT_GT(startsTaken, 30000u);
    // More characters are taken after the first than as the first, as the combining accent and
    // middle dot cases show.
    EXPECT_GT(followsTaken, startsTaken);
    EXPECT_LT(followsTaken, 50000u);
}

}  // namespace
