// The reader has expat read plain names and holds documents to the
// namespace rules itself. Each case here is also read by expat's own
// namespace processing, whose verdict the reader must give.

#include <gtest/gtest.h>

#include <expat.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "soacommon/DomException.hpp"
#include "soacommon/XmlDocument.hpp"
#include "support/DomFailure.hpp"
#include "support/ElementNames.hpp"
#include "support/Utf8.hpp"

namespace {

using Quillstone::Soa::Common::Exceptions::DomException;
using Quillstone::Soa::Common::Xml::XmlDocument;

// Whether expat, with its namespace processing, takes the document.
bool takenByExpatWithNamespaces(const std::string& text)
{
    // XML_ParserCreateNS turns on expat's namespace processing. The separator only joins namespace
    // and local name in names passed to handlers, and none are set here, so only the verdict is
    // used.
    XML_Parser parser = XML_ParserCreateNS(nullptr, '\x01');
    // XML_TRUE marks the buffer as the whole document, so expat also checks that it ends properly.
    const bool taken = XML_Parse(parser, text.data(), static_cast<int>(text.size()), XML_TRUE) == XML_STATUS_OK;
    XML_ParserFree(parser);
    return taken;
}

bool takenByUs(const std::string& text)
{
    // Only a DomException counts as a refusal; any other exception escapes and fails the test.
    try {
        XmlDocument::parseString(text);
        return true;
    } catch (const DomException&) {
        return false;
    }
}

struct RefusedCase {
    // what labels the case in the trace; message is the whole text the reader must give, line and
    // column included.
    const char* what;
    std::string text;
    std::string message;
};

TEST(NamespaceReadingTest, RefusesWhatNamespacesForbid)
{
    // Twenty attributes use p, and one under q expands to the same namespace and local name as
    // p:x13. The clash lies among many other expanded names and is found only by comparing
    // namespace names, not prefixes.
    std::string manyPrefixed = "<a xmlns:p=\"urn:u\" xmlns:q=\"urn:u\"";
    for (int i = 0; i < 20; ++i) {
        manyPrefixed += " p:x" + std::to_string(i) + "=\"1\"";
    }
    manyPrefixed += " q:x13=\"2\"/>";
    // Columns count from 1 at the '<' of the start tag that breaks the rule: in <a><q:b/></a> that
    // is 4, and attribute faults point at their element's tag. Names in messages come out in UTF-8
    // whatever the input encoding, so Latin-1 B7 shows as C2 B7 after a 43-character declaration.
    // Declarations later in a tag still bind prefixes used earlier in it, so duplicates show only
    // once the whole tag is read.
    const RefusedCase cases[] = {
        {"unbound element prefix", "<a><q:b/></a>", "XML parse error at line 1, column 4: unbound prefix"},
        {"unbound attribute prefix", "<a q:x=\"1\"/>", "XML parse error at line 1, column 1: unbound prefix"},
        {"prefix bound only on a sibling", "<a><b xmlns:p=\"urn:u\"/><p:c/></a>",
         "XML parse error at line 1, column 24: unbound prefix"},
        {"prefix bound on an element that ended", "<a><b xmlns:p=\"urn:u\"><p:c/></b><p:d/></a>",
         "XML parse error at line 1, column 33: unbound prefix"},
        {"the xmlns prefix on an element", "<xmlns:a/>", "XML parse error at line 1, column 1: unbound prefix"},
        {"prefix undeclared", "<a xmlns:p=\"\"/>", "XML parse error at line 1, column 1: must not undeclare prefix"},
        {"xml prefix undeclared", "<a xmlns:xml=\"\"/>",
         "XML parse error at line 1, column 1: must not undeclare prefix"},
        {"xml prefix bound elsewhere", "<a xmlns:xml=\"urn:x\"/>",
         "XML parse error at line 1, column 1: reserved prefix (xml) must not be undeclared or bound to another "
         "namespace name"},
        {"xmlns prefix bound", "<a xmlns:xmlns=\"urn:x\"/>",
         "XML parse error at line 1, column 1: reserved prefix (xmlns) must not be declared or undeclared"},
        {"xml namespace under another prefix", "<a xmlns:p=\"http://www.w3.org/XML/1998/namespace\"/>",
         "XML parse error at line 1, column 1: prefix must not be bound to one of the reserved namespace names"},
        {"xml namespace as the default", "<a xmlns=\"http://www.w3.org/XML/1998/namespace\"/>",
         "XML parse error at line 1, column 1: prefix must not be bound to one of the reserved namespace names"},
        {"xmlns namespace under a prefix", "<a xmlns:p=\"http://www.w3.org/2000/xmlns/\"/>",
         "XML parse error at line 1, column 1: prefix must not be bound to one of the reserved namespace names"},
        {"xmlns namespace as the default", "<b><a xmlns=\"http://www.w3.org/2000/xmlns/\"/></b>",
         "XML parse error at line 1, column 4: prefix must not be bound to one of the reserved namespace names"},
        {"one attribute twice through two prefixes", "<a xmlns:p=\"u\" xmlns:q=\"u\" p:x=\"1\" q:x=\"2\"/>",
         "XML parse error at line 1, column 1: duplicate attribute"},
        {"declared after the attributes that use it", "<a p:x=\"1\" q:x=\"2\" xmlns:p=\"u\" xmlns:q=\"u\"/>",
         "XML parse error at line 1, column 1: duplicate attribute"},
        {"one prefix outside, the other inside", "<a xmlns:p=\"urn:u\"><b xmlns:q=\"urn:u\" q:x=\"2\" p:x=\"1\"/></a>",
         "XML parse error at line 1, column 20: duplicate attribute"},
        {"one attribute twice among many", manyPrefixed, "XML parse error at line 1, column 1: duplicate attribute"},
        {"element name with two colons", "<a xmlns:a=\"u\"><a:b:c/></a>",
         "XML parse error at line 1, column 16: the name \"a:b:c\" is not a qualified name: one colon at most, "
         "between two names"},
        {"attribute name with two colons", "<a xmlns:a=\"u\" a:b:c=\"1\"/>",
         "XML parse error at line 1, column 1: the name \"a:b:c\" is not a qualified name: one colon at most, "
         "between two names"},
        {"name starting with a colon", "<:a/>",
         "XML parse error at line 1, column 1: the name \":a\" is not a qualified name: one colon at most, between "
         "two names"},
        {"attribute name starting with a colon", "<a :b=\"1\"/>",
         "XML parse error at line 1, column 1: the name \":b\" is not a qualified name: one colon at most, between "
         "two names"},
        {"name ending in a colon", "<a:/>",
         "XML parse error at line 1, column 1: the name \"a:\" is not a qualified name: one colon at most, between "
         "two names"},
        {"a declaration of no prefix", "<a xmlns:=\"urn:u\"/>",
         "XML parse error at line 1, column 1: the name \"xmlns:\" is not a qualified name: one colon at most, "
         "between two names"},
        {"a digit after the colon", "<a xmlns:a=\"u\"><a:1/></a>",
         "XML parse error at line 1, column 16: the name \"a:1\" is not a qualified name: one colon at most, between "
         "two names"},
        {"a middle dot after the colon, in Latin-1",
         "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><p:\xB7 xmlns:p=\"u\"/>",
         "XML parse error at line 1, column 44: the name \"p:\xC2\xB7\" is not a qualified name: one colon at most, "
         "between two names"},
        {"a processing instruction target with a colon", "<a><?p:i data?></a>",
         "XML parse error at line 1, column 4: the processing instruction target \"p:i\" holds a colon"},
    };
    // Each case goes through both the string and the stream entry points, which must give the same
    // message, and expat with namespaces must refuse it as well.
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(qs_test::domFailure([&] { XmlDocument::parseString(c.text); }), c.message);
        // A fresh stream is made for each case, since reading consumes it.
        std::istringstream in(c.text);
        EXPECT_EQ(qs_test::domFailure([&] { XmlDocument::parseStream(in); }), c.message);
        EXPECT_FALSE(takenByExpatWithNamespaces(c.text));
    }
}

struct ReadCase {
    const char* what;
    std::string text;
    std::vector<std::string> names;  // as qs_test::elementNames gives them
};

// The tree keeps the names as written and their local names, and no
// declaration among the attributes.
TEST(NamespaceReadingTest, ReadsNamesAsWrittenWithoutDeclarations)
{
    // A namespace name of 100004 characters, bound both as the default and to p, is resolved again
    // for each element and attribute that uses it.
    const std::string longName = "urn:" + std::string(100000, 'n');
    // Declarations never appear among the attributes, and attribute names come out sorted rather
    // than in document order, as the xmlns case shows. Only xmlns itself and names starting with
    // xmlns: declare; an element named xmlns and an attribute named xmlnsx are ordinary names.
    // Unprefixed attributes stay in no namespace, so id and x keep their plain names.
    const ReadCase cases[] = {
        {"prefixed and default",
         "<p:a xmlns:p=\"urn:p\" xmlns=\"urn:d\" id=\"7\" p:kind=\"k\"><b/><p:c xml:lang=\"en\"/></p:a>",
         {"p:a(a) id p:kind", "b(b)", "p:c(c) xml:lang"}},
        {"a prefix bound again inside",
         "<p:a xmlns:p=\"urn:1\"><p:b xmlns:p=\"urn:2\" p:x=\"1\"/><p:c p:x=\"2\"/></p:a>",
         {"p:a(a)", "p:b(b) p:x", "p:c(c) p:x"}},
        {"one local name in two namespaces", "<a xmlns:p=\"urn:u\" xmlns:q=\"urn:v\" p:x=\"1\" q:x=\"2\" x=\"3\"/>",
         {"a(a) p:x q:x x"}},
        {"two prefixes for one namespace on two elements",
         "<a xmlns:p=\"urn:u\" p:x=\"1\"><b xmlns:q=\"urn:u\" q:x=\"2\"/></a>", {"a(a) p:x", "b(b) q:x"}},
        {"the xml prefix declared as what it is",
         "<a xmlns:xml=\"http://www.w3.org/XML/1998/namespace\" xml:space=\"preserve\"/>", {"a(a) xml:space"}},
        {"the default namespace undeclared", "<a xmlns=\"urn:u\"><b xmlns=\"\"/></a>", {"a(a)", "b(b)"}},
        {"names that merely start like a declaration", "<xmlns xmlnsx=\"1\" xmlfoo:y=\"2\" xmlns:xmlfoo=\"urn:f\"/>",
         {"xmlns(xmlns) xmlfoo:y xmlnsx"}},
        {"an unused prefix bound to a relative name", "<a xmlns:p=\"relative\"/>", {"a(a)"}},
        {"a long namespace name used over and over",
         "<p:a xmlns=\"" + longName + "\" xmlns:p=\"" + longName + "\"><c p:a=\"1\"/><c p:a=\"2\"/></p:a>",
         {"p:a(a)", "c(c) p:a", "c(c) p:a"}},
        {"a Latin-1 letter after the colon", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><p:\xAA xmlns:p=\"u\"/>",
         {"p:\xC2\xAA(\xC2\xAA)"}},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(qs_test::elementNames(XmlDocument::parseString(c.text).root()), c.names);
        // Expat with namespaces must take every case here, so the reader accepts nothing that
        // expat refuses, and refuses nothing expat takes, in this set.
        EXPECT_TRUE(takenByExpatWithNamespaces(c.text));
    }
}

// What may follow a colon is what may start a name, as the parser classes
// characters in each encoding: every character of the Basic Multilingual
// Plane after a colon, in UTF-8 and UTF-16, and every byte in Latin-1, reads
// as expat's namespace processing reads it.
TEST(NamespaceReadingTest, TakesAfterAColonWhatStartsANameInEachEncoding)
{
    // Builds little-endian UTF-16 behind an FF FE byte order mark, so expat detects the encoding
    // with no declaration; each unit is written low byte then high byte.
    const auto utf16 = [](const std::u16string& text) {
        std::string bytes = "\xFF\xFE";
        for (const char16_t unit : text) {
            bytes += static_cast<char>(unit & 0xFF);
            bytes += static_cast<char>(unit >> 8);
        }
        return bytes;
    };
    int differences = 0;
    // Starting at 0x21 skips space and control characters, and the loop stops after ten mismatches
    // so one broken rule doesn't flood the output.
    for (char32_t c = 0x21; c < 0x10000 && differences < 10; ++c) {
        // Surrogate code points alone are no characters and have no UTF-8 or single-unit UTF-16
        // form, so they are skipped.
        if (c >= 0xD800 && c <= 0xDFFF) {
            continue;
        }
        // The character sits right after the colon of the element name, so the verdict hinges only
        // on whether it may start a name.
        const std::string inUtf8 = "<p:" + qs_test::utf8(c) + " xmlns:p=\"u\"/>";
        const std::string inUtf16 = utf16(u"<p:" + std::u16string(1, static_cast<char16_t>(c)) + u" xmlns:p=\"u\"/>");
        for (const std::string* text : {&inUtf8, &inUtf16}) {
            // Only agreement with expat is required; the test names no verdict for any character.
            if (takenByUs(*text) != takenByExpatWithNamespaces(*text)) {
                ADD_FAILURE() << "U+" << std::hex << static_cast<std::uint32_t>(c)
                              << (text == &inUtf8 ? " in UTF-8" : " in UTF-16");
                ++differences;
            }
        }
    }
    // Latin-1 maps each byte to the code point of the same value, so all 223 bytes from 0x21 to
    // 0xFF are tried with no early stop.
    for (int byte = 0x21; byte < 0x100; ++byte) {
        const std::string text = "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?><p:" +
                                 std::string(1, static_cast<char>(byte)) + " xmlns:p=\"u\"/>";
        EXPECT_EQ(takenByUs(text), takenByExpatWithNamespaces(text)) << "byte " << byte << " in Latin-1";
    }
}

}  // namespace
