/*
 * Tests XmlDocument's three entry points (string, stream and file) and the SAXToNodeParser builder
 * beneath them. The tests cover names as written, text gathered around children, line-end and
 * attribute normalisation, declared encodings, moves, chunked and short-read input, depth and size
 * limits, and positioned error messages. TemporaryFile gives parseFile a real path.
 * TricklingBuffer gives parseStream short reads. expectEachRefused requires each malformed text to
 * fail with one message from all three entry points, the file's message differing only by its
 * quoted path.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "soacommon/DomException.hpp"
#include "soacommon/SAXToNodeParser.hpp"
#include "soacommon/XmlDocument.hpp"
#include "support/DomFailure.hpp"

using namespace Quillstone::Soa::Common::Xml;
using Quillstone::Soa::Common::Exceptions::DomException;

namespace {

// A file of the given bytes, removed again at the end of the test.
class TemporaryFile {
public:
    explicit TemporaryFile(const std::string& bytes)
    {
        // mkstemp needs a writable array and replaces the six X's in place with a unique suffix.
        char path[] = "/tmp/soacommon_docXXXXXX";
        const int fd = mkstemp(path);
        EXPECT_NE(fd, -1);
        // mkstemp has already created the file. The descriptor is closed at once, because write
        // reopens the file by its path.
        close(fd);
        path_ = path;
        write(bytes);
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    // Removal failures are ignored, so a file already gone does no harm.
    ~TemporaryFile() { std::remove(path_.c_str()); }

    // The temporary ofstream is flushed and closed at the end of this statement, so a parseFile
    // straight after sees every byte. Binary mode keeps CR bytes as given, and each call truncates
    // the earlier content.
    void write(const std::string& bytes) const { std::ofstream(path_, std::ios::binary) << bytes; }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// A prefixed root with a default namespace, references, CDATA, a processing instruction and a
// comment. There is also a child that undeclares the default namespace with xmlns="".
const char* const folderDocument =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<p:folders xmlns:p=\"urn:p\" xmlns=\"urn:d\" id=\"7\" p:kind=\"k\">\n"
    "  <item>one</item>\n"
    "  <p:item a=\"&lt;&amp;&#x4E2D;&quot;\"><![CDATA[<raw> & ]]>more&#65;&gt;</p:item>\n"
    "  <?pi data?>\n"
    "  <!-- comment -->\n"
    "  <plain xmlns=\"\" b='&apos;'/>\n"
    "</p:folders>\n";

TEST(XmlDocumentTest, BuildsTreeWithNamesAsWritten)
{
    const XmlDocument document = XmlDocument::parseString(folderDocument);
    const XMLNode& root = document.root();
    EXPECT_EQ(root.name, "p:folders");
    EXPECT_EQ(root.localName, "folders");
    EXPECT_EQ(root.parent, nullptr);
    // Namespace declarations are not attributes.
    EXPECT_EQ(root.attrs(), (std::map<std::string, std::string>{{"id", "7"}, {"p:kind", "k"}}));
    // Six whitespace runs lie between the root's tags. The processing instruction and the comment
    // give no text and no node, so their runs simply join.
    EXPECT_EQ(root.text, "\n  \n  \n  \n  \n  \n");

    ASSERT_EQ(root.children.size(), 3u);
    const XMLNode& first = *root.children[0];
    EXPECT_EQ(first.name, "item");  // in the default namespace, written unprefixed
    EXPECT_EQ(first.localName, "item");
    EXPECT_EQ(first.text, "one");
    EXPECT_EQ(first.parent, &root);
    EXPECT_TRUE(first.children.empty());

    const XMLNode& second = *root.children[1];
    EXPECT_EQ(second.name, "p:item");
    EXPECT_EQ(second.localName, "item");
    EXPECT_EQ(second.getAttr("a"), "<&\xE4\xB8\xAD\"");
    // The CDATA "<raw> & " stays literal, then "more", then &#65; gives "A" and &gt; gives ">".
    // All four pieces join into one text.
    EXPECT_EQ(second.text, "<raw> & moreA>");
    EXPECT_EQ(second.parent, &root);

    const XMLNode& third = *root.children[2];
    EXPECT_EQ(third.name, "plain");
    EXPECT_EQ(third.getAttr("b"), "'");
    EXPECT_EQ(third.text, "");
    // Counts every element: the root and its three children. The PI and comment are not counted.
    EXPECT_EQ(document.elementCount(), 4u);
}

TEST(XmlDocumentTest, NormalisesLineEndsAndKeepsCharacterReferences)
{
    // Inside the attribute, the literal CRLF becomes one line end and then a space, and the tab
    // also becomes a space. The referenced CR, LF and tab stay as written. In content, CRLF and a
    // lone CR each become LF, while &#13; stays CR.
    const XmlDocument document = XmlDocument::parseString("<r a=\"x\r\ny\tz&#13;&#10;&#9;\">1\r\n2\r3&#13;</r>");
    // Literal whitespace in an attribute becomes spaces; references keep theirs.
    EXPECT_EQ(document.root().getAttr("a"), "x y z\r\n\t");
    EXPECT_EQ(document.root().text, "1\n2\n3\r");
}

TEST(XmlDocumentTest, DeclaredEncodingIsReadAsUtf8)
{
    const XmlDocument document =
        XmlDocument::parseString("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r v=\"\xE9\">caf\xE9</r>");
    EXPECT_EQ(document.root().getAttr("v"), "\xC3\xA9");
    EXPECT_EQ(document.root().text, "caf\xC3\xA9");
}

TEST(XmlDocumentTest, ReadsUtf16WithItsByteOrderMark)
{
    // Thirty bytes with embedded NULs, hence the explicit length. A little-endian byte order mark
    // comes first, and the bytes 2D 4E are U+4E2D, read as E4 B8 AD.
    const std::string text("\xFF\xFE<\0r\0 \0v\0=\0\"\0\xE9\0\"\0>\0\x2D\x4E<\0/\0r\0>\0", 30);
    const XmlDocument document = XmlDocument::parseString(text);
    EXPECT_EQ(document.root().getAttr("v"), "\xC3\xA9");
    EXPECT_EQ(document.root().text, "\xE4\xB8\xAD");
}

TEST(XmlDocumentTest, MovedDocumentKeepsItsNodes)
{
    XmlDocument document = XmlDocument::parseString("<a><b/></a>");
    const XMLNode* root = &document.root();
    // A move keeps the nodes where they are: the root's address and each child's parent pointer
    // stay valid.
    XmlDocument moved(std::move(document));
    EXPECT_EQ(&moved.root(), root);
    EXPECT_EQ(moved.root().children.at(0)->parent, root);
    EXPECT_THROW(document.root(), DomException);  // NOLINT(bugprone-use-after-move): moved-from says so

    XmlDocument assigned = XmlDocument::parseString("<c/>");
    // Move assignment replaces the tree of "<c/>" with the moved one.
    assigned = std::move(moved);
    EXPECT_EQ(assigned.root().name, "a");
}

// Gives its text a little at a time, as a caller's buffer over a connection
// may: never more than 1,000 bytes a call, though more is asked.
class TricklingBuffer : public std::stringbuf {
public:
    explicit TricklingBuffer(const std::string& text) : std::stringbuf(text, std::ios_base::in) {}

protected:
    // Caps each bulk read at 1,000 bytes. A short read here is not the end of the input, and the
    // test requires every item to arrive.
    std::streamsize xsgetn(char* into, std::streamsize count) override
    {
        return std::stringbuf::xsgetn(into, std::min<std::streamsize>(count, 1000));
    }
};

TEST(XmlDocumentTest, StreamAcrossManyChunksEqualsString)
{
    // Large enough for many chunks, with tokens, characters and references
    // cut at their edges.
    std::string text = "<root>";
    // The numbers grow from one to five digits, so items vary in length and chunk edges fall at
    // shifting places inside tags, UTF-8 sequences and references.
    for (int i = 0; i < 60000; ++i) {
        text += "<item n=\"" + std::to_string(i) + "&amp;\">caf\xC3\xA9 &amp; " + std::to_string(i) + "</item>";
    }
    text += "</root>";
    std::istringstream in(text);
    TricklingBuffer trickling(text);
    std::istream slow(&trickling);
    const XmlDocument fromStream = XmlDocument::parseStream(in);
    const XmlDocument fromSlowStream = XmlDocument::parseStream(slow);
    const XmlDocument fromString = XmlDocument::parseString(text);
    for (const XmlDocument* document : {&fromStream, &fromSlowStream, &fromString}) {
        const XMLNode& root = document->root();
        ASSERT_EQ(root.children.size(), 60000u);
        for (std::size_t i = 0; i < root.children.size(); ++i) {
            // "&amp;" in the attribute must come back as a single "&" even when a chunk edge cuts
            // the reference.
            ASSERT_EQ(root.children[i]->getAttr("n"), std::to_string(i) + "&");
            ASSERT_EQ(root.children[i]->text, "caf\xC3\xA9 & " + std::to_string(i));
        }
    }
}

TEST(XmlDocumentTest, ReadsFilesAndNamesTheFileInErrors)
{
    std::string path;
    {
        // The scope ends before the last check, so the destructor removes the file and parseFile
        // must then report that it cannot open the path.
        const TemporaryFile file("<a x=\"1\">\n<b/>\n</a>");
        path = file.path();
        EXPECT_EQ(XmlDocument::parseFile(path).root().children.at(0)->name, "b");
        // Overwrites the same path in place. Parse errors from a file carry its quoted path before
        // the position.
        file.write("<a>\n<b>\n</a>");
        EXPECT_EQ(qs_test::domFailure([&] { XmlDocument::parseFile(path); }),
                  "XML parse error in \"" + path + "\" at line 3, column 3: mismatched tag");
    }
    EXPECT_EQ(qs_test::domFailure([&] { XmlDocument::parseFile(path); }), "Cannot open the XML file \"" + path + "\"");
}

struct MalformedCase {
    const char* what;
    std::string text;
    std::string message;
};

// One fault, one message: from a string, from a stream, and from a file
// (which the message names), whatever the text's length.
template <std::size_t N>
void expectEachRefused(const MalformedCase (&cases)[N])
{
    for (const MalformedCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(qs_test::domFailure([&] { XmlDocument::parseString(c.text); }), c.message);
        std::istringstream in(c.text);
        EXPECT_EQ(qs_test::domFailure([&] { XmlDocument::parseStream(in); }), c.message);
        const TemporaryFile file(c.text);
        std::string named = c.message;
        // Inserts ` in "<path>"` right after the 15 characters of "XML parse error", matching the
        // form parseFile uses.
        named.insert(std::string("XML parse error").size(), " in \"" + file.path() + "\"");
        EXPECT_EQ(qs_test::domFailure([&] { XmlDocument::parseFile(file.path()); }), named);
    }
}

TEST(XmlDocumentTest, RejectsMalformedAndUnsafeDocumentsWithPosition)
{
    // Lines and columns are 1-based and point at the offending token or at the end of the input. A
    // document type declaration is refused at its position, whatever it declares, so no entity in
    // these cases is ever expanded.
    const MalformedCase cases[] = {
        {"empty", "", "XML parse error at line 1, column 1: no element found"},
        {"only a declaration", "<?xml version=\"1.0\"?>\n", "XML parse error at line 2, column 1: no element found"},
        {"unclosed", "<a><b></b>", "XML parse error at line 1, column 11: the document ends inside element \"a\""},
        {"unclosed, shorter than four bytes", "<a>",
         "XML parse error at line 1, column 4: the document ends inside element \"a\""},
        {"unclosed, four bytes", "<ab>",
         "XML parse error at line 1, column 5: the document ends inside element \"ab\""},
        {"one byte", "<", "XML parse error at line 1, column 1: unclosed token"},
        {"only a space", " ", "XML parse error at line 1, column 2: no element found"},
        {"cut inside a start tag", "<a><b", "XML parse error at line 1, column 4: unclosed token"},
        {"cut inside a character", "<a>\xC3", "XML parse error at line 1, column 4: partial character"},
        {"mismatched", "<a>\n  <b></c>\n</a>", "XML parse error at line 2, column 8: mismatched tag"},
        {"undefined entity", "<a>&nbsp;</a>", "XML parse error at line 1, column 4: undefined entity"},
        {"unbound prefix", "<a><q:b/></a>", "XML parse error at line 1, column 4: unbound prefix"},
        {"unbound attribute prefix", "<a q:x=\"1\"/>", "XML parse error at line 1, column 1: unbound prefix"},
        {"text after root", "<a/>junk", "XML parse error at line 1, column 5: junk after document element"},
        {"second root", "<a/><b/>", "XML parse error at line 1, column 5: junk after document element"},
        {"invalid UTF-8", "<a>\xC3\x28</a>", "XML parse error at line 1, column 4: not well-formed (invalid token)"},
        {"overlong UTF-8", "<a>\xC0\xAF</a>", "XML parse error at line 1, column 4: not well-formed (invalid token)"},
        {"control character reference", "<a>&#1;</a>",
         "XML parse error at line 1, column 4: reference to invalid character number"},
        {"duplicate attribute", "<a x=\"1\" x=\"2\"/>", "XML parse error at line 1, column 10: duplicate attribute"},
        {"billion laughs",
         "<?xml version=\"1.0\"?>\n<!DOCTYPE lolz [\n <!ENTITY lol \"lol\">\n"
         " <!ENTITY lol2 \"&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;\">\n"
         " <!ENTITY lol3 \"&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;\">\n]>\n<lolz>&lol3;</lolz>",
         "XML parse error at line 2, column 16: document type declarations are not allowed"},
        {"external entity",
         "<!DOCTYPE r [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><r>&x;</r>",
         "XML parse error at line 1, column 13: document type declarations are not allowed"},
        {"external DTD", "<!DOCTYPE r SYSTEM \"http://example.invalid/r.dtd\"><r/>",
         "XML parse error at line 1, column 50: document type declarations are not allowed"},
    };
    expectEachRefused(cases);
}

// CDATA holds characters like any text: the same ones are refused in it,
// and its line ends are read as XML 1.0 reads every line end.
TEST(XmlDocumentTest, ReadsCdataAsText)
{
    const MalformedCase cases[] = {
        {"overlong form", "<r><![CDATA[\xC0\xAF]]></r>",
         "XML parse error at line 1, column 13: not well-formed (invalid token)"},
        {"overlong form of a three-byte character", "<r><![CDATA[a\xE0\x80\xAF]]></r>",
         "XML parse error at line 1, column 14: not well-formed (invalid token)"},
        {"surrogate", "<r><![CDATA[\xED\xA0\x80]]></r>",
         "XML parse error at line 1, column 13: not well-formed (invalid token)"},
        {"U+FFFE", "<r><![CDATA[\xEF\xBF\xBE]]></r>",
         "XML parse error at line 1, column 13: not well-formed (invalid token)"},
        {"U+FFFF", "<r>\n<![CDATA[x\xEF\xBF\xBF]]></r>",
         "XML parse error at line 2, column 11: not well-formed (invalid token)"},
        {"control character", "<r><![CDATA[\x01]]></r>",
         "XML parse error at line 1, column 13: not well-formed (invalid token)"},
        {"ends inside a character", "<r><![CDATA[\xE4\xB8", "XML parse error at line 1, column 13: partial character"},
        {"never closed", "<r><![CDATA[x", "XML parse error at line 1, column 14: unclosed CDATA section"},
    };
    expectEachRefused(cases);
    // Each CR and each CRLF is one line end: "\n\r" gives two, and "\r\r\n" gives two.
    EXPECT_EQ(XmlDocument::parseString("<r><![CDATA[a\rb\r\nc\n\rd\r\r\ne]]></r>").root().text, "a\nb\nc\n\nd\n\ne");
    EXPECT_EQ(XmlDocument::parseString("<r><![CDATA[\xF0\x9F\x98\x80 \xEF\xBF\xBD]]></r>").root().text,
              "\xF0\x9F\x98\x80 \xEF\xBF\xBD");
}

// The reader gives its parser the text in pieces: a line end cut by a
// piece's edge is still one line end, whether the text came as a string or
// as a stream. The texts are long enough for several pieces, and shifted by
// a byte at a time through the length of the repeated line ends, so that a
// piece's edge falls between a CR and its LF, and after a lone CR.
TEST(XmlDocumentTest, LineEndsAcrossTheReadersPiecesAreOneEach)
{
    std::string lines;
    std::string read;
    for (int i = 0; i < 60000; ++i) {
        // Five bytes a repetition, and the shifts 0 to 4 move the text through every offset of
        // that period. This makes some piece edge fall between a CR and its LF, and some after a
        // lone CR.
        lines += "a\r\nb\r";
        read += "a\nb\n";
    }
    for (const std::size_t shift : {0, 1, 2, 3, 4}) {
        SCOPED_TRACE(shift);
        const std::string before(shift, ' ');
        for (const bool cdata : {true, false}) {
            const std::string text =
                "<r>" + before + (cdata ? "<![CDATA[" + lines + "]]>" : lines) + "<e/>" + lines + "</r>";
            std::istringstream in(text);
            // parseStream consumes in, so each text gets a fresh istringstream.
            for (const XmlDocument& document : {XmlDocument::parseString(text), XmlDocument::parseStream(in)}) {
                EXPECT_TRUE(document.root().text == before + read + read);
            }
        }
    }
}

TEST(XmlDocumentTest, FailureAfterManyNodesReleasesThem)
{
    // Builds a large partial tree first; the leak checker watches the rest.
    std::string text = "<root>";
    for (int i = 0; i < 10000; ++i) {
        // Names and texts longer than a small-string buffer, so each child holds heap memory that
        // the failure path must release.
        text += "<child name=\"long enough to need the heap\">text that needs the heap too</child>";
    }
    // The misspelt end tag fails only after all 10,000 children are built.
    text += "</rot>";
    EXPECT_THROW(XmlDocument::parseString(text), DomException);
    std::istringstream in(text);
    EXPECT_THROW(XmlDocument::parseStream(in), DomException);
}

// The deepest document read at all: built and freed without recursion.
TEST(XmlDocumentTest, DeepestDocumentParsesAndFreesWithoutRecursion)
{
    // "<e>" and "</e>" are 7 bytes a level, hence the reservation.
    const std::size_t depth = XmlDocument::maximumDepth;
    std::string text;
    text.reserve(depth * 7);
    for (std::size_t i = 0; i < depth; ++i) {
        text += "<e>";
    }
    text += "leaf";
    for (std::size_t i = 0; i < depth; ++i) {
        text += "</e>";
    }
    {
        const XmlDocument document = XmlDocument::parseString(text);
        EXPECT_EQ(document.elementCount(), depth);
        const XMLNode* node = &document.root();
        std::size_t levels = 1;
        // Walks down by first child in a loop, so the check itself uses no recursion.
        while (!node->children.empty()) {
            node = node->children.front();
            ++levels;
        }
        EXPECT_EQ(levels, depth);
        EXPECT_EQ(node->text, "leaf");
    }  // destroyed here: must not overflow the stack
    // One level past maximumDepth must throw instead of building the tree.
    EXPECT_THROW(XmlDocument::parseString("<e>" + text + "</e>"), DomException);
}

// A hundred megabytes of 'x' between before and after: longer than any
// chunk the reader feeds, and than the parser takes by default.
std::string hundredMegabytesBetween(const char* before, const char* after)
{
    std::string text = before;
    // 100 × 1024 × 1024 = 104,857,600 bytes of 'x'.
    text.append(std::size_t(100) * 1024 * 1024, 'x');
    return text + after;
}

bool allHundredMegabytes(std::string_view read)
{
    // Takes a string_view, so the check copies none of the 100 MB.
    return read.size() == std::size_t(100) * 1024 * 1024 && read.find_first_not_of('x') == std::string_view::npos;
}

TEST(XmlDocumentTest, HundredMegabyteAttributeIsRead)
{
    const XmlDocument document = XmlDocument::parseString(hundredMegabytesBetween("<a v=\"", "\"/>"));
    EXPECT_TRUE(allHundredMegabytes(document.root().attrs().at("v")));
}

TEST(XmlDocumentTest, HundredMegabyteTextIsRead)
{
    const XmlDocument document = XmlDocument::parseString(hundredMegabytesBetween("<a>", "</a>"));
    EXPECT_TRUE(allHundredMegabytes(document.root().text));
}

TEST(SAXToNodeParserTest, BuildsNodesWithNamesAsWrittenKeptOnce)
{
    // Drives the builder directly, as the parser's event handlers would: name(prefix, local) gives
    // a stored name, startElement takes attributes as an array and its count, characters appends
    // to the open element, and endElement closes it.
    SAXToNodeParser builder;
    using Attribute = SAXToNodeParser::Attribute;
    // The attributes are given out of order, yet attrs() is a map, so they come back sorted by
    // their written names.
    const Attribute rootAttributes[] = {{&builder.name("p", "kind"), "k"}, {&builder.name("", "id"), "7"}};
    builder.startElement(builder.name("p", "folders"), rootAttributes, 2);
    builder.characters("ab", 2);
    builder.startElement(builder.name("", "item"), nullptr, 0);  // in the default namespace, or in none
    builder.characters("x", 1);
    builder.endElement();
    const Attribute plainAttributes[] = {{&builder.name("", "kind"), "long enough to need its own copy"}};
    builder.startElement(builder.name("", "item"), plainAttributes, 1);
    builder.endElement();
    builder.characters("cd", 2);
    builder.endElement();

    ASSERT_NE(builder.root(), nullptr);
    EXPECT_EQ(builder.elementCount(), 3u);
    // Every startElement has had its endElement, so the depth is back to zero.
    EXPECT_EQ(builder.depth(), 0u);
    const XMLNode& root = *builder.root();
    EXPECT_EQ(root.name, "p:folders");
    EXPECT_EQ(root.localName, "folders");
    EXPECT_EQ(root.attrs(), (std::map<std::string, std::string>{{"id", "7"}, {"p:kind", "k"}}));
    // "ab" before the children and "cd" after them join into one text.
    EXPECT_EQ(root.text, "abcd");  // around its children
    ASSERT_EQ(root.children.size(), 2u);
    const XMLNode& first = *root.children[0];
    const XMLNode& second = *root.children[1];
    EXPECT_EQ(first.name, "item");
    EXPECT_EQ(first.text, "x");
    EXPECT_EQ(first.parent, &root);
    EXPECT_EQ(second.getAttr("kind"), "long enough to need its own copy");
    EXPECT_EQ(second.parent, &root);
    // One name, one text, however often it is used.
    EXPECT_EQ(first.name.data(), second.name.data());
    // Asking again for the same prefix and local name returns the same object. A different prefix
    // with the same local name gives a different one.
    EXPECT_EQ(&builder.name("p", "kind"), rootAttributes[0].name);
    EXPECT_NE(&builder.name("", "kind"), rootAttributes[0].name);
}

}  // namespace
