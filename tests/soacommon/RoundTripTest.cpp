/*
 * Checks that any text escaped with toXmlString and written through XmlStream, both as an
 * attribute value and as element content of one element, parses back through XmlDocument to
 * exactly its original bytes. survivingTexts supplies the named cases, and SCOPED_TRACE tags each
 * failure with its case name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "soacommon/DomException.hpp"
#include "soacommon/XmlDocument.hpp"
#include "soacommon/XmlStream.hpp"
#include "soacommon/XmlText.hpp"

using namespace Quillstone::Soa::Common::Xml;
using Quillstone::Soa::Common::Exceptions::DomException;

namespace {

struct NamedText {
    const char* what;
    std::string text;
};

std::string longMixedText()
{
    std::string text;
    for (int i = 0; i < 20000; ++i) {
        // Each repetition is 17 bytes: every character that markup escapes, a tab, a CRLF and a
        // two-byte UTF-8 character. Twenty thousand of them make 340,000 bytes.
        text += " a&b<c>\"d'\te\r\nf\xC3\xA9";
    }
    return text;
}

// Text a writer must carry through a document and back unchanged, whether it
// is an attribute value or element content.
const std::vector<NamedText>& survivingTexts()
{
    // A function-local static, so the 300,000-byte and 340,000-byte strings are built once and
    // shared by every use.
    static const std::vector<NamedText> texts = {
        {"empty", ""},
        {"markup", "& < > \" '"},
        {"entity lookalike", "&amp; &lt; &#65;"},
        {"tab", "a\tb"},
        {"newline", "a\nb"},
        {"carriage return", "a\rb"},
        {"CRLF", "line1\r\nline2\r\n"},
        {"only whitespace", " \t\r\n "},
        {"leading and trailing spaces", "  both ends  "},
        {"CDATA end", "]]>"},
        {"accented", "caf\xC3\xA9"},
        {"CJK", "\xE4\xB8\xAD\xE6\x96\x87"},
        {"emoji", "\xF0\x9F\x98\x80"},
        {"DEL and highest BMP character", "\x7f\xEF\xBF\xBD"},
        {"highest code point", "\xF4\x8F\xBF\xBF"},
        {"long plain", std::string(300000, 'x')},
        {"long mixed", longMixedText()},
    };
    return texts;
}

TEST(RoundTripTest, TextSurvivesAsAttributeAndAsContent)
{
    for (const NamedText& c : survivingTexts()) {
        SCOPED_TRACE(c.what);
        XmlStream stream;
        // One escaped form serves both places, so it must also survive attribute normalisation.
        // There a literal tab, CR or LF would be read back as a space.
        const std::string xml = toXmlString(c.text);
        stream << stream.writeOpenElement("urn:t", "r");
        stream << stream.writeAttribute("v", xml);
        stream << stream.writeOpenElementClose("urn:t", false);
        stream << xml;
        stream << stream.writeCloseElement("urn:t", "r");

        const XmlDocument document = XmlDocument::parseString(stream.str());
        // Compared with == inside EXPECT_TRUE, so a failure prints only the short message, not
        // both values, which run to hundreds of kilobytes for the long cases.
        EXPECT_TRUE(document.root().getAttr("v") == c.text) << "attribute differs";
        EXPECT_TRUE(document.root().text == c.text) << "content differs";
    }
}

}  // namespace
