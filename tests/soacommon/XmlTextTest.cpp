/*
 * Checks toXmlString, which turns a byte string into XML text or throws DomException when the text
 * cannot be carried. The first table pairs inputs with their exact escaped output. The second
 * pairs bad inputs with the message that must follow a fixed prefix, naming the problem and the
 * byte offset where it starts. Two further tests show that offsets count input bytes, not output
 * bytes, and that long input keeps every byte.
 */
#include <gtest/gtest.h>

#include <string>

#include "soacommon/DomException.hpp"
#include "soacommon/XmlText.hpp"

using Quillstone::Soa::Common::Exceptions::DomException;
using Quillstone::Soa::Common::Xml::toXmlString;

namespace {

struct EscapeCase {
    std::string text;
    std::string xml;
};

TEST(XmlTextTest, EscapesMarkupAndWhitespaceThatParsersWouldChange)
{
    // Besides the five markup characters, tab, line feed and carriage return become numeric
    // references, so a parser cannot normalise them away; an existing entity's ampersand is
    // escaped again.
    const EscapeCase cases[] = {
        {"", ""},
        {"plain text 123", "plain text 123"},
        {"&<>\"'", "&amp;&lt;&gt;&quot;&apos;"},
        {"a\tb\nc\rd", "a&#9;b&#10;c&#13;d"},
        {"\r\n", "&#13;&#10;"},
        {"]]>", "]]&gt;"},
        {"&amp;", "&amp;amp;"},
        {"  spaced  ", "  spaced  "},
        {"\x7f", "\x7f"},  // DEL is an XML 1.0 character
        {"caf\xC3\xA9 \xE4\xB8\xAD \xF0\x9F\x98\x80", "caf\xC3\xA9 \xE4\xB8\xAD \xF0\x9F\x98\x80"},
        {"\xEF\xBF\xBD\xEE\x80\x80\xED\x9F\xBF\xF4\x8F\xBF\xBF", "\xEF\xBF\xBD\xEE\x80\x80\xED\x9F\xBF\xF4\x8F\xBF\xBF"},
        {"x<\xC3\xA9>y", "x&lt;\xC3\xA9&gt;y"},
    };
    for (const EscapeCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(toXmlString(c.text), c.xml);
    }
}

struct RejectCase {
    const char* what;
    std::string text;
    std::string message;
};

TEST(XmlTextTest, RejectsTextXmlCannotCarryNamingProblemAndOffset)
{
    const std::string prefix = "Text cannot be written as XML: ";
    const RejectCase cases[] = {
        {"NUL", std::string("ab\0c", 4), "control character U+0000 at byte offset 2"},
        {"U+0001", "abc\x01", "control character U+0001 at byte offset 3"},
        {"U+001F", "\x1f", "control character U+001F at byte offset 0"},
        {"U+000B", "a\vb", "control character U+000B at byte offset 1"},
        {"U+FFFE", "ok\xEF\xBF\xBE", "non-character U+FFFE at byte offset 2"},
        {"U+FFFF", "\xEF\xBF\xBF", "non-character U+FFFF at byte offset 0"},
        {"lone continuation", "ab\x80", "invalid UTF-8 (continuation byte without a lead byte) at byte offset 2"},
        {"truncated at end", "abc\xE4\xB8", "invalid UTF-8 (truncated sequence) at byte offset 3"},
        {"truncated before ASCII", "\xC3" "A", "invalid UTF-8 (truncated sequence) at byte offset 0"},
        {"overlong two bytes", "\xC0\xAF", "invalid UTF-8 (overlong encoding) at byte offset 0"},
        {"overlong three bytes", "\xE0\x80\xAF", "invalid UTF-8 (overlong encoding) at byte offset 0"},
        {"overlong four bytes", "\xF0\x80\x80\xAF", "invalid UTF-8 (overlong encoding) at byte offset 0"},
        {"surrogate", "x\xED\xA0\x80", "invalid UTF-8 (encoded surrogate) at byte offset 1"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", "invalid UTF-8 (code point beyond U+10FFFF) at byte offset 0"},
        {"lead F5", "\xF5\x80\x80\x80", "invalid UTF-8 (code point beyond U+10FFFF) at byte offset 0"},
        {"byte FF", "\xFF", "invalid UTF-8 (byte that never occurs in UTF-8) at byte offset 0"},
    };
    for (const RejectCase& c : cases) {
        // Cases are labelled by name because their text holds NUL and invalid bytes.
        SCOPED_TRACE(c.what);
        try {
            toXmlString(c.text);
            // ADD_FAILURE rather than FAIL, so one accepted case does not stop the loop over the
            // rest.
            ADD_FAILURE() << "accepted";
        } catch (const DomException& error) {
            // The whole message must match, prefix included.
            EXPECT_EQ(error.getMessage(), prefix + c.message);
        }
    }
}

TEST(XmlTextTest, OffsetCountsBytesAfterEscapedText)
{
    // Escapes before the fault must not shift the reported offset.
    try {
        // The fault is at byte 5: two '<', the two bytes of one character and '&' come before it,
        // though the escaped output by then is far longer.
        toXmlString("<<\xC3\xA9&\x02");
        FAIL() << "accepted";
    } catch (const DomException& error) {
        EXPECT_NE(error.getMessage().find("U+0002 at byte offset 5"), std::string::npos) << error.getMessage();
    }
}

TEST(XmlTextTest, LongTextKeepsEveryByte)
{
    std::string text;
    std::string expected;
    // Each round adds 5 input bytes and 8 expected bytes, so 500000 bytes go in and 800000 come
    // out.
    for (int i = 0; i < 100000; ++i) {
        text += "ab\xC3\xA9<";
        expected += "ab\xC3\xA9&lt;";
    }
    EXPECT_EQ(toXmlString(text), expected);
}

}  // namespace
