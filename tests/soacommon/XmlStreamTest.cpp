#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <sstream>
#include <string>

#include "soacommon/DomException.hpp"
#include "soacommon/PartialDocumentGuard.hpp"
#include "soacommon/XmlDocument.hpp"
#include "soacommon/XmlStream.hpp"
#include "soacommon/XmlText.hpp"
#include "support/DomFailure.hpp"
#include "support/FailedDocuments.hpp"

using namespace Quillstone::Soa::Common::Xml;
using Quillstone::Soa::Common::Exceptions::DomException;

namespace {

const std::string folderUri = "urn:test:folders";
const std::string baseUri = "urn:test:base";

// Writes the way a generated writer does: the caller names the element (with
// the caller's own prefix); the body writes its content in its own namespace.
void writeItem(XmlStream& stream, const std::string& elementName, const std::string& itemName)
{
    PartialDocumentGuard guard(stream, stream.isRootElement());
    stream << stream.writeOpenElement(baseUri, elementName);
    stream << stream.writeAttribute("id", toXmlString(itemName));
    stream << stream.writeOpenElementClose(baseUri, false);
    const std::string name = stream.getNamespacePrefix(baseUri) + ":name";
    stream << stream.writeOpenElement(baseUri, name);
    stream << stream.writeOpenElementClose(baseUri, false);
    stream << toXmlString(itemName);
    stream << stream.writeCloseElement(baseUri, name);
    stream << stream.writeCloseElement(baseUri, elementName);
}

// A folder named "<prefix>:folder" holding items of the base namespace,
// named with the folder's prefix, and one empty element.
void writeFolder(XmlStream& stream, const std::string& firstItem, const std::string& secondItem)
{
    PartialDocumentGuard guard(stream, stream.isRootElement());
    const std::string name = stream.getNamespacePrefix(folderUri) + ":folder";
    stream << stream.writeOpenElement(folderUri, name);
    stream << stream.writeAttribute("label", toXmlString("a&b"));
    stream << stream.writeOpenElementClose(folderUri, false);
    const std::string prefix = stream.getNamespacePrefix(folderUri);
    writeItem(stream, prefix + ":item", firstItem);
    writeItem(stream, prefix + ":item", secondItem);
    stream << stream.writeOpenElement(folderUri, prefix + ":empty");
    stream << stream.writeOpenElementClose(folderUri, true);
    stream << stream.writeCloseElement(folderUri, name);
}

const std::string expectedFolder =
    "<ns1:folder xmlns:ns1=\"urn:test:folders\" label=\"a&amp;b\">"
    "<ns1:item id=\"one\" xmlns:ns2=\"urn:test:base\"><ns2:name>one</ns2:name></ns1:item>"
    "<ns1:item id=\"two\" xmlns:ns2=\"urn:test:base\"><ns2:name>two</ns2:name></ns1:item>"
    "<ns1:empty/>"
    "</ns1:folder>";

using qs_test::domFailure;

TEST(XmlStreamTest, DeclaresEachPrefixWhereItIsFirstUsedInScope)
{
    XmlStream stream;
    EXPECT_TRUE(stream.isRootElement());
    writeFolder(stream, "one", "two");
    EXPECT_EQ(stream.str(), expectedFolder);
    EXPECT_TRUE(stream.isRootElement());
    EXPECT_FALSE(stream.isInsideDocument());
}

TEST(XmlStreamTest, WrittenDocumentReadsBackWithItsNamespaces)
{
    XmlStream stream;
    writeFolder(stream, "one", "t\xC3\xA9st <2>");
    const XmlDocument document = XmlDocument::parseString(stream.str());
    const XMLNode& folder = document.root();
    EXPECT_EQ(folder.name, "ns1:folder");
    EXPECT_EQ(folder.getAttr("label"), "a&b");
    ASSERT_EQ(folder.children.size(), 3u);
    const XMLNode& second = *folder.children[1];
    EXPECT_EQ(second.getAttr("id"), "t\xC3\xA9st <2>");
    ASSERT_EQ(second.children.size(), 1u);
    EXPECT_EQ(second.children[0]->name, "ns2:name");
    EXPECT_EQ(second.children[0]->text, "t\xC3\xA9st <2>");
}

TEST(XmlStreamTest, UnprefixedRootIsInItsNamespaceAndDeclaresForItsChildren)
{
    XmlStream stream;
    stream << stream.writeOpenElement(folderUri, "folder");
    stream << stream.writeOpenElementClose(folderUri, false);
    const std::string prefix = stream.getNamespacePrefix(folderUri);
    stream << stream.writeOpenElement(folderUri, prefix + ":sub");  // same namespace: nothing more to declare
    stream << stream.writeOpenElementClose(folderUri, false);
    stream << stream.writeCloseElement(folderUri, prefix + ":sub");
    stream << stream.writeCloseElement(folderUri, "folder");
    EXPECT_EQ(stream.str(),
              "<folder xmlns=\"urn:test:folders\" xmlns:ns1=\"urn:test:folders\"><ns1:sub></ns1:sub></folder>");
}

// The default namespace is declared only where it changes, and is back to
// the outer one after an element that changed it.
TEST(XmlStreamTest, UnprefixedNamesDeclareTheDefaultNamespaceWhereItChanges)
{
    XmlStream stream;
    const auto element = [&stream](const std::string& uri, const std::string& name, const auto& content) {
        stream << stream.writeOpenElement(uri, name);
        stream << stream.writeOpenElementClose(uri, false);
        content();
        stream << stream.writeCloseElement(uri, name);
    };
    const auto nothing = [] {};
    element(folderUri, "root", [&] {
        element(baseUri, "data", [&] { element(baseUri, "inner", nothing); });
        element(folderUri, "same", nothing);
        element("", "plain", [&] { element("", "plainer", nothing); });
    });
    EXPECT_EQ(stream.str(),
              "<root xmlns=\"urn:test:folders\" xmlns:ns1=\"urn:test:folders\">"
              "<data xmlns=\"urn:test:base\" xmlns:ns2=\"urn:test:base\"><inner></inner></data>"
              "<same></same>"
              "<plain xmlns=\"\"><plainer></plainer></plain>"
              "</root>");
}

TEST(XmlStreamTest, PrefixesKeepTheirNamespaceForTheStreamsLife)
{
    XmlStream stream;
    EXPECT_EQ(stream.getNamespacePrefix(baseUri), "ns1");
    EXPECT_EQ(stream.getNamespacePrefix(folderUri), "ns2");
    EXPECT_EQ(stream.getNamespacePrefix(baseUri), "ns1");
    const std::string keptName = stream.getNamespacePrefix(folderUri) + ":root";
    stream << stream.writeOpenElement(folderUri, keptName);
    stream << stream.writeOpenElementClose(folderUri, true);
    EXPECT_EQ(stream.str(), "<ns2:root xmlns:ns2=\"urn:test:folders\"/>");

    // The next document, whose first namespace is another, still means the
    // folders namespace by "ns2", and a new namespace gets a new prefix.
    EXPECT_EQ(stream.getNamespacePrefix("urn:test:other"), "ns3");
    EXPECT_EQ(stream.getNamespacePrefix(folderUri), "ns2");
    stream << stream.writeOpenElement(folderUri, keptName);
    stream << stream.writeOpenElementClose(folderUri, true);
    EXPECT_EQ(stream.str(), "<ns2:root xmlns:ns2=\"urn:test:folders\"/><ns2:root xmlns:ns2=\"urn:test:folders\"/>");

    // A document given up half-way keeps the prefixes too.
    stream << stream.writeOpenElement(baseUri, "ns1:partial");
    stream.discardOpenDocument();
    EXPECT_EQ(stream.getNamespacePrefix(baseUri), "ns1");
}

TEST(XmlStreamTest, XmlNamespaceIsNeverDeclared)
{
    XmlStream stream;
    const std::string xmlUri = "http://www.w3.org/XML/1998/namespace";
    EXPECT_EQ(stream.getNamespacePrefix(xmlUri), "xml");
    stream << stream.writeOpenElement("", "root");
    stream << stream.writeAttribute("xml:lang", "en");
    stream << stream.writeOpenElementClose(xmlUri, false);
    stream << stream.writeCloseElement(xmlUri, "root");
    EXPECT_EQ(stream.str(), "<root xml:lang=\"en\"></root>");
    // Neither it nor the namespace of declarations can be the default one.
    for (const std::string& uri : {xmlUri, std::string("http://www.w3.org/2000/xmlns/")}) {
        EXPECT_EQ(domFailure([&] { stream.writeOpenElement(uri, "e"); }),
                  "Element \"e\" cannot be put in the namespace \"" + uri + "\" without a prefix");
    }
    EXPECT_EQ(stream.str(), "<root xml:lang=\"en\"></root>");
}

TEST(XmlStreamTest, NamespaceNameIsEscapedInItsDeclaration)
{
    const std::string uri = "urn:a&b\"c";
    XmlStream stream;
    stream << stream.writeOpenElement(uri, "root");
    stream << stream.writeOpenElementClose(uri, false);
    const std::string child = stream.getNamespacePrefix(uri) + ":child";
    stream << stream.writeOpenElement(uri, child);
    stream << stream.writeOpenElementClose(uri, true);
    stream << stream.writeCloseElement(uri, "root");
    EXPECT_EQ(stream.str(), "<root xmlns=\"urn:a&amp;b&quot;c\" xmlns:ns1=\"urn:a&amp;b&quot;c\"><ns1:child/></root>");
    EXPECT_EQ(XmlDocument::parseString(stream.str()).root().children.at(0)->localName, "child");
}

TEST(XmlStreamTest, MisuseThrowsAndSaysWhat)
{
    XmlStream stream;
    EXPECT_EQ(domFailure([&] { stream.writeCloseElement(folderUri, "a"); }),
              "Cannot close element \"a\": no element is open");
    EXPECT_EQ(domFailure([&] { stream.writeAttribute("a", "1"); }), "Cannot write attribute \"a\": no start tag is open");
    EXPECT_EQ(domFailure([&] { stream.writeOpenElement(folderUri, "p:a"); }),
              "Element \"p:a\" uses the prefix \"p\", which the stream never gave to a namespace");
    EXPECT_EQ(domFailure([&] { stream.getNamespacePrefix(""); }).substr(0, 43),
              "The empty namespace name has no prefix: ele");
    for (const char* badName : {"", "1a", "a b", "a<", ":a", "a:", "a:b:c", "-a"}) {
        EXPECT_NE(domFailure([&] { stream.writeOpenElement(folderUri, badName); }).find("is not an XML name"),
                  std::string::npos)
            << badName;
    }
    EXPECT_TRUE(stream.str().empty());

    stream << stream.writeOpenElement(folderUri, "a");
    EXPECT_EQ(domFailure([&] { stream.writeOpenElement(folderUri, "b"); }),
              "Cannot open element \"b\": the start tag of \"a\" is not ended");
    EXPECT_EQ(domFailure([&] { stream.writeAttribute("xmlns:x", "urn:x"); }),
              "Attribute \"xmlns:x\" is a namespace declaration; the stream writes those itself");
    EXPECT_EQ(domFailure([&] { stream.writeAttribute("v", "say \"hi\""); }),
              "Value of attribute \"v\" is not XML text: \"say \"hi\"\"");
    EXPECT_EQ(domFailure([&] { stream.writeCloseElement(folderUri, "a"); }),
              "Cannot close element \"a\": its start tag is not ended");
    stream << stream.writeOpenElementClose(folderUri, false);
    stream << stream.writeOpenElement(folderUri, "b");
    EXPECT_NO_THROW(stream.writeAttribute("ns1:x", "1"));  // declared on "a"
    EXPECT_EQ(stream.getNamespacePrefix(baseUri), "ns2");  // handed out, declared nowhere
    EXPECT_EQ(domFailure([&] { stream.writeAttribute("ns2:x", "1"); }),
              "Attribute \"ns2:x\" of element \"b\" uses the prefix \"ns2\", which is not declared there");
    stream << stream.writeOpenElementClose(folderUri, false);
    EXPECT_EQ(domFailure([&] { stream.writeCloseElement(folderUri, "a"); }),
              "Cannot close element \"a\": the innermost open element is \"b\"");
}

// A name is checked once where it repeats, as siblings' names do: a name
// refused at a depth where good ones stood before, or where it was refused
// already, is refused again, and one that differs in its last character or
// only by its prefix is checked afresh.
TEST(XmlStreamTest, NamesAreCheckedWhereGoodOnesStoodBefore)
{
    XmlStream stream;
    const std::string prefix = stream.getNamespacePrefix(folderUri);
    const std::string good = prefix + ":item";
    const std::string refused[] = {good + " ", good + "<", "ns7:item", prefix + ":1tem", "ns7:item"};
    for (int round = 0; round < 2; ++round) {
        stream.openElement(folderUri, "root");
        stream.closeStartTag(folderUri, false);
        for (const std::string& name : {good, good}) {
            stream.openElement(folderUri, name);
            stream.closeStartTag(folderUri, true);
        }
        for (const std::string& name : refused) {
            SCOPED_TRACE(name);
            EXPECT_THROW(stream.openElement(folderUri, name), DomException);
            EXPECT_THROW(stream << stream.writeOpenElement(folderUri, name), DomException);
        }
        stream.closeElement(folderUri, "root");
    }
    const std::string document = "<root xmlns=\"urn:test:folders\" xmlns:ns1=\"urn:test:folders\"><ns1:item/><ns1:item/></root>";
    EXPECT_EQ(stream.str(), document + document);
}

// A start tag with one name twice is not XML: every way of writing an
// attribute refuses the second, and a name is free again in the next tag.
TEST(XmlStreamTest, AttributeNamedTwiceInOneTagIsRefused)
{
    const std::function<void(XmlStream&, const std::string&)> ways[] = {
        [](XmlStream& s, const std::string& name) { s << s.writeAttribute(name, "1"); },
        [](XmlStream& s, const std::string& name) { s.attribute(name, "1"); },
        [](XmlStream& s, const std::string& name) { s.attribute(XmlName(name), "1"); },
        [](XmlStream& s, const std::string& name) { s.intAttribute(name, 1); },
        [](XmlStream& s, const std::string& name) { s.boolAttribute(XmlName(name), true); },
    };
    for (const auto& first : ways) {
        for (const auto& second : ways) {
            XmlStream stream;
            stream.openElement(folderUri, stream.getNamespacePrefix(folderUri) + ":e");
            first(stream, "id");
            first(stream, "ns1:id");
            EXPECT_EQ(domFailure([&] { second(stream, "id"); }), "Element \"ns1:e\" already has an attribute \"id\"");
            EXPECT_EQ(domFailure([&] { second(stream, "ns1:id"); }),
                      "Element \"ns1:e\" already has an attribute \"ns1:id\"");
            second(stream, "ID");
            stream.closeStartTag(folderUri, false);
            stream.openElement(folderUri, "f");
            second(stream, "id");
            stream.closeStartTag(folderUri, true);
            stream.closeElement(folderUri, "ns1:e");
            EXPECT_TRUE(XmlDocument::parseString(stream.str()).root().children.at(0)->hasAttr("id"));
        }
    }
}

// A refused element changes nothing, whichever way it is written: its parent
// stays the innermost open element and the text is as it was.
TEST(XmlStreamTest, RefusedElementLeavesTheStreamAsItWas)
{
    const struct {
        const char* what;
        std::string uri;
        std::string name;
    } refusals[] = {
        {"name not a name", folderUri, "1a"},
        {"prefix never handed out", folderUri, "ns9:a"},
        {"no prefix, in the XML namespace", "http://www.w3.org/XML/1998/namespace", "a"},
        {"no prefix, in a namespace whose name is not UTF-8", "urn:test:\xFF", "a"},
    };
    const std::function<void(XmlStream&, const std::string&, const std::string&)> ways[] = {
        [](XmlStream& s, const std::string& uri, const std::string& name) { s << s.writeOpenElement(uri, name); },
        [](XmlStream& s, const std::string& uri, const std::string& name) { s.openElement(uri, name); },
    };
    for (const auto& refusal : refusals) {
        for (const auto& open : ways) {
            SCOPED_TRACE(refusal.what);
            XmlStream stream;
            open(stream, folderUri, "r");
            stream.closeStartTag(folderUri, false);
            EXPECT_THROW(open(stream, refusal.uri, refusal.name), DomException);
            stream.closeElement(folderUri, "r");
            EXPECT_EQ(stream.str(), "<r xmlns=\"urn:test:folders\" xmlns:ns1=\"urn:test:folders\"></r>");
            EXPECT_FALSE(stream.isInsideDocument());
        }
    }
}

TEST(XmlStreamTest, GuardRollsBackTheFailedDocumentOnly)
{
    XmlStream stream;
    writeFolder(stream, "one", "two");
    // An item text XML cannot carry fails the second document half-way.
    EXPECT_THROW(writeFolder(stream, "fine", std::string("bad\x01", 4)), DomException);
    EXPECT_EQ(stream.str(), expectedFolder);
    EXPECT_FALSE(stream.isInsideDocument());

    stream << "<!-- next -->";
    writeFolder(stream, "one", "two");
    EXPECT_EQ(stream.str(), expectedFolder + "<!-- next -->" + expectedFolder);
}

// The markup that the write... methods return goes in by the caller's own
// insertion, the end tag's included: a buffer that fails on any byte of it
// fails the whole document.
TEST(XmlStreamTest, GuardTakesBackADocumentTheBufferTookPartOf)
{
    qs_test::expectFailedDocumentsTakenBack([](XmlStream& stream) { writeFolder(stream, "one", "two"); });
}

// A caller's own std::stringstream, read from while the stream writes into
// it: a failed document is cut off without moving where the caller reads, and
// the next document goes after the complete ones.
TEST(XmlStreamTest, FailedDocumentKeepsWhereACallersStringStreamIsRead)
{
    std::stringstream callers;  // in and out
    XmlStream stream;
    static_cast<std::ostream&>(stream).rdbuf(callers.rdbuf());  // XmlStream's own rdbuf() hides it
    writeFolder(stream, "one", "two");
    std::string read(10, '\0');
    callers.read(read.data(), 10);
    ASSERT_EQ(read, expectedFolder.substr(0, 10));

    // Its start tag is in the buffer when the child's name fails.
    const std::string failure = domFailure([&] {
        PartialDocumentGuard guard(stream, stream.isRootElement());
        stream << stream.writeOpenElement(folderUri, "folder");
        stream << stream.writeOpenElementClose(folderUri, false);
        stream << stream.writeOpenElement(folderUri, "not a name");
    });
    EXPECT_NE(failure.find("is not an XML name"), std::string::npos) << failure;
    EXPECT_TRUE(stream.good());
    EXPECT_EQ(callers.str(), expectedFolder);
    EXPECT_EQ(callers.tellg(), std::streampos(10));

    read.assign(20, '\0');
    callers.read(read.data(), 20);
    EXPECT_EQ(read, expectedFolder.substr(10, 20));

    writeFolder(stream, "one", "two");
    EXPECT_EQ(callers.str(), expectedFolder + expectedFolder);
    EXPECT_EQ(callers.tellg(), std::streampos(30));
    const std::string rest{std::istreambuf_iterator<char>(callers), std::istreambuf_iterator<char>()};
    EXPECT_EQ(rest, expectedFolder.substr(30) + expectedFolder);
}

TEST(XmlStreamTest, GuardLeavesCompleteAndInnerWorkAlone)
{
    XmlStream stream;
    { PartialDocumentGuard idle(stream, true); }
    stream << stream.writeOpenElement(folderUri, "root");
    stream << stream.writeOpenElementClose(folderUri, false);
    {
        PartialDocumentGuard inner(stream, stream.isRootElement());  // not outermost: never discards
        stream << stream.writeOpenElement(folderUri, "child");
    }
    EXPECT_TRUE(stream.isInsideDocument());
    EXPECT_EQ(stream.str(), "<root xmlns=\"urn:test:folders\" xmlns:ns1=\"urn:test:folders\"><child");
}

TEST(XmlStreamTest, DiscardKeepsEarlierTextAndWritingGoesOnAtTheEnd)
{
    XmlStream stream;
    stream << "prologue|";
    stream << stream.writeOpenElement(folderUri, "root");
    stream << stream.writeOpenElementClose(folderUri, false) << "partial";
    stream.discardOpenDocument();
    EXPECT_EQ(stream.str(), "prologue|");
    EXPECT_TRUE(stream.isRootElement());
    stream << "after";
    EXPECT_EQ(stream.str(), "prologue|after");
}

// One stream holds its documents back to back; emptied between two, it holds
// the next alone, declarations included, and a failure after that still cuts
// back only to where the failed document began.
TEST(XmlStreamTest, EmptiedStreamHoldsTheNextDocumentAlone)
{
    XmlStream stream;
    writeFolder(stream, "one", "two");
    writeFolder(stream, "one", "two");
    EXPECT_EQ(stream.str(), expectedFolder + expectedFolder);

    stream.str("");
    writeFolder(stream, "one", "two");
    EXPECT_EQ(stream.str(), expectedFolder);
    EXPECT_EQ(XmlDocument::parseString(stream.str()).elementCount(), 6u);

    stream.str("");
    EXPECT_THROW(writeFolder(stream, "fine", std::string("bad\x01", 4)), DomException);
    EXPECT_EQ(stream.str(), "");
    writeFolder(stream, "one", "two");
    EXPECT_EQ(stream.str(), expectedFolder);
}

TEST(XmlStreamTest, DeepNestingClosesCleanly)
{
    XmlStream stream;
    const int depth = 10000;
    for (int i = 0; i < depth; ++i) {
        stream << stream.writeOpenElement(baseUri, "e");
        stream << stream.writeOpenElementClose(baseUri, false);
    }
    for (int i = 0; i < depth; ++i) {
        stream << stream.writeCloseElement(baseUri, "e");
    }
    EXPECT_FALSE(stream.isInsideDocument());
    const std::string text = stream.str();
    // Only the outermost element declares; all others have it in scope.
    EXPECT_EQ(text.find("xmlns", text.find('>')), std::string::npos);
    EXPECT_EQ(XmlDocument::parseString(text).elementCount(), static_cast<std::size_t>(depth));
}

}  // namespace
