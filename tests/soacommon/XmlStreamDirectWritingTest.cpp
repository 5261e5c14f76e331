// The stream's direct writers (openElement, attribute, closeStartTag,
// closeElement, ...) must write exactly what inserting the results of the
// write... methods writes, and fail the same way.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <iomanip>
#include <string>
#include <vector>

#include "soacommon/DomException.hpp"
#include "soacommon/LexicalCast.hpp"
#include "soacommon/PartialDocumentGuard.hpp"
#include "soacommon/XmlStream.hpp"
#include "soacommon/XmlText.hpp"

using namespace Quillstone::Soa::Common::Xml;
using Quillstone::Soa::Common::Exceptions::DomException;

namespace {

const std::string folderUri = "urn:test:folders";
const std::string baseUri = "urn:test:base";

// One writing step, done either way.
struct Writer {
    virtual ~Writer() = default;
    virtual void open(XmlStream& s, const std::string& uri, const std::string& name) = 0;
    virtual void text(XmlStream& s, const std::string& name, const std::string& value) = 0;
    virtual void flag(XmlStream& s, const std::string& name, bool value) = 0;
    virtual void number(XmlStream& s, const std::string& name, std::int32_t value) = 0;
    virtual void endStart(XmlStream& s, const std::string& uri, bool empty) = 0;
    virtual void close(XmlStream& s, const std::string& uri, const std::string& name) = 0;
};

// Each step's markup comes back from a write... method and goes in by the caller's own insertion.
struct InsertingWriter : Writer {
    void open(XmlStream& s, const std::string& uri, const std::string& name) override
    {
        s << s.writeOpenElement(uri, name);
    }
    void text(XmlStream& s, const std::string& name, const std::string& value) override
    {
        // writeAttribute takes a value that is already XML text, so it is escaped here; the direct
        // route passes the raw value.
        s << s.writeAttribute(name, toXmlString(value));
    }
    void flag(XmlStream& s, const std::string& name, bool value) override
    {
        // Flags and numbers are turned into text here, where the direct route's boolAttribute and
        // intAttribute do it themselves.
        s << s.writeAttribute(name, lexical_cast<std::string>(value));
    }
    void number(XmlStream& s, const std::string& name, std::int32_t value) override
    {
        s << s.writeAttribute(name, lexical_cast<std::string>(value));
    }
    void endStart(XmlStream& s, const std::string& uri, bool empty) override
    {
        s << s.writeOpenElementClose(uri, empty);
    }
    void close(XmlStream& s, const std::string& uri, const std::string& name) override
    {
        s << s.writeCloseElement(uri, name);
    }
};

struct DirectWriter : Writer {
    // These calls write into the stream themselves instead of returning markup.
    void open(XmlStream& s, const std::string& uri, const std::string& name) override { s.openElement(uri, name); }
    void text(XmlStream& s, const std::string& name, const std::string& value) override { s.attribute(name, value); }
    void flag(XmlStream& s, const std::string& name, bool value) override { s.boolAttribute(name, value); }
    void number(XmlStream& s, const std::string& name, std::int32_t value) override { s.intAttribute(name, value); }
    void endStart(XmlStream& s, const std::string& uri, bool empty) override { s.closeStartTag(uri, empty); }
    void close(XmlStream& s, const std::string& uri, const std::string& name) override { s.closeElement(uri, name); }
};

struct Scenario {
    const char* what;
    std::function<void(XmlStream&, Writer&)> write;
};

// The text written, then the error if any.
std::string resultOf(const Scenario& scenario, Writer& writer)
{
    // A fresh stream per run keeps one route's prefixes and depth from reaching the other.
    XmlStream stream;
    // A fixed marker tells success apart from a failure with an empty message.
    std::string error = "(no error)";
    try {
        scenario.write(stream, writer);
    } catch (const DomException& e) {
        error = e.getMessage();
    }
    // Text, error and depth are joined into one string, so a single comparison checks output,
    // failure and where the stream was left. An exception other than DomException escapes and
    // fails the test.
    return stream.str() + " | " + error + " | depth " + (stream.isInsideDocument() ? "inside" : "outside");
}

// A folder with items of another namespace, as generated writers write
// them, guarded as they are.
void folder(XmlStream& s, Writer& w, const std::string& label)
{
    // The guard is outermost only when the stream is at the root. A nested call passes false and
    // leaves any rollback to the outer one.
    PartialDocumentGuard guard(s, s.isRootElement());
    const std::string name = s.getNamespacePrefix(folderUri) + ":folder";
    w.open(s, folderUri, name);
    w.text(s, "label", label);
    w.flag(s, "open", true);
    // Written this way to get the lowest int32 value without overflowing a literal: 2147483648 is
    // not an int. It tests the longest number text, "-2147483648".
    w.number(s, "count", -2147483647 - 1);
    w.endStart(s, folderUri, false);
    const std::string prefix = s.getNamespacePrefix(folderUri);
    for (const char* item : {"one", "two"}) {
        // Items carry the folder prefix, while baseUri is the namespace their content is written
        // in.
        w.open(s, baseUri, prefix + ":item");
        w.text(s, "id", item);
        w.flag(s, "open", false);
        w.endStart(s, baseUri, false);
        w.open(s, baseUri, s.getNamespacePrefix(baseUri) + ":leaf");
        w.number(s, "n", 42);
        // true ends an empty element, so no close follows for the leaf.
        w.endStart(s, baseUri, true);
        w.close(s, baseUri, prefix + ":item");
    }
    w.open(s, folderUri, prefix + ":empty");
    w.endStart(s, folderUri, true);
    // Closing takes the full name, which must match the innermost open element.
    w.close(s, folderUri, name);
}

TEST(XmlStreamDirectWritingTest, WritesAndFailsAsInsertingTheWrittenText)
{
    const std::vector<Scenario> scenarios = {
        {"documents one after another", [](XmlStream& s, Writer& w) {
             // The label needs escaping and carries tab, CR, LF and non-ASCII text. The second
             // folder starts again at the root.
             folder(s, w, "a&b <\"'>\t\r\n caf\xC3\xA9");
             folder(s, w, "");
         }},
        {"value not UTF-8, in a complete document", [](XmlStream& s, Writer& w) {
             folder(s, w, "ok");
             // The second document fails; only it may be rolled back, and the first must stay.
             folder(s, w, "bad \xC3\x28");
         }},
        {"control character in a value", [](XmlStream& s, Writer& w) { folder(s, w, "\x01"); }},
        {"attribute with no start tag open", [](XmlStream& s, Writer& w) { w.text(s, "a", "1"); }},
        {"bad value beats no start tag", [](XmlStream& s, Writer& w) { w.text(s, "a", "\xFF"); }},
        {"flag with no start tag open", [](XmlStream& s, Writer& w) { w.flag(s, "a", true); }},
        {"number after the start tag ended", [](XmlStream& s, Writer& w) {
             w.open(s, folderUri, "r");
             w.endStart(s, folderUri, false);
             w.number(s, "n", 1);
         }},
        {"attribute name not a name", [](XmlStream& s, Writer& w) {
             w.open(s, folderUri, "r");
             w.text(s, "1a", "x");
         }},
        {"empty attribute name", [](XmlStream& s, Writer& w) {
             w.open(s, folderUri, "r");
             w.text(s, "", "x");
         }},
        {"attribute name with two colons", [](XmlStream& s, Writer& w) {
             w.open(s, folderUri, "r");
             w.flag(s, "a:b:c", true);
         }},
        {"namespace declaration as an attribute", [](XmlStream& s, Writer& w) {
             w.open(s, folderUri, "r");
             w.text(s, "xmlns:p", "urn:p");
         }},
        {"attribute prefix not declared there", [](XmlStream& s, Writer& w) {
             // The prefix is handed out but not yet declared. On an unprefixed element, its
             // declaration follows the attributes when the start tag ends, as the mixing test's
             // expected text shows.
             const std::string prefix = s.getNamespacePrefix(folderUri);
             w.open(s, folderUri, "r");
             w.number(s, prefix + ":n", 1);
         }},
        {"attribute prefix declared there, and xml:", [](XmlStream& s, Writer& w) {
             const std::string name = s.getNamespacePrefix(folderUri) + ":r";
             w.open(s, folderUri, name);
             // A prefixed element declares its own prefix in its tag, so its attributes may use
             // it; "xml" is always in scope.
             w.text(s, s.getNamespacePrefix(folderUri) + ":a", "1");
             w.text(s, "xml:lang", "en");
             w.endStart(s, folderUri, true);
         }},
        {"element name not a name", [](XmlStream& s, Writer& w) { w.open(s, folderUri, "a:"); }},
        {"element prefix never handed out", [](XmlStream& s, Writer& w) { w.open(s, folderUri, "ns7:r"); }},
        {"element opened inside a start tag", [](XmlStream& s, Writer& w) {
             w.open(s, folderUri, "r");
             w.open(s, folderUri, "c");
         }},
        {"start tag ended twice", [](XmlStream& s, Writer& w) {
             w.open(s, folderUri, "r");
             w.endStart(s, folderUri, false);
             w.endStart(s, folderUri, false);
         }},
        {"wrong element closed", [](XmlStream& s, Writer& w) {
             w.open(s, folderUri, "r");
             w.endStart(s, folderUri, false);
             w.close(s, folderUri, "c");
         }},
        {"start tag ended in the reserved namespace", [](XmlStream& s, Writer& w) {
             w.open(s, folderUri, "r");
             w.text(s, "a", "1");
             // No declaration can be written for the reserved declarations namespace.
             w.endStart(s, "http://www.w3.org/2000/xmlns/", false);
         }},
        {"element closed inside its start tag", [](XmlStream& s, Writer& w) {
             w.open(s, folderUri, "r");
             w.text(s, "a", "1");
             w.close(s, folderUri, "r");
         }},
        {"nothing open to close", [](XmlStream& s, Writer& w) { w.close(s, folderUri, "r"); }},
    };
    InsertingWriter inserting;
    DirectWriter direct;
    for (const Scenario& scenario : scenarios) {
        SCOPED_TRACE(scenario.what);
        // Equal strings mean the same text, the same message and the same depth.
        EXPECT_EQ(resultOf(scenario, direct), resultOf(scenario, inserting));
    }
}

// A start tag is held until it ends; the write... methods let it out first,
// so that what their caller inserts lands after it.
TEST(XmlStreamDirectWritingTest, MixesWithTheWriteMethodsInOrder)
{
    // Direct calls hold the start tag back. Each write... call lets it out first, then returns
    // markup that lands after it.
    XmlStream stream;
    stream.openElement(folderUri, "r");
    stream.attribute("a", "1");
    stream << stream.writeAttribute("b", "2");
    stream.boolAttribute("c", true);
    // The prefix declaration for folderUri is written here, after the held attributes a, b and c.
    stream << stream.writeOpenElementClose(folderUri, false);
    // The unprefixed child adds no declaration, because the default namespace is already
    // folderUri.
    stream << stream.writeOpenElement(folderUri, "c");
    stream.intAttribute("n", 7);
    stream.closeStartTag(folderUri, true);
    stream << "text";
    stream.closeElement(folderUri, "r");
    EXPECT_EQ(stream.str(), "<r xmlns=\"urn:test:folders\" a=\"1\" b=\"2\" c=\"true\" xmlns:ns1=\"urn:test:folders\"><c n=\"7\"/>text</r>");
}

// Field width, a failed stream: the same as inserting, which pads to the
// width and writes nothing once the stream has failed.
TEST(XmlStreamDirectWritingTest, KeepsTheStreamsFormattingAndState)
{
    InsertingWriter inserting;
    DirectWriter direct;
    for (Writer* writer : {static_cast<Writer*>(&inserting), static_cast<Writer*>(&direct)}) {
        XmlStream stream;
        const std::string noNamespace;
        // The width applies to the first insertion only: "<r" is padded to 6, so four spaces, and
        // the width then resets.
        stream << std::setw(6);
        writer->open(stream, noNamespace, "r");
        writer->text(stream, "a", "1");
        writer->endStart(stream, noNamespace, false);
        // Once the stream has failed, the close writes nothing but still ends the element, so the
        // stream is no longer inside a document.
        stream.setstate(std::ios_base::failbit);
        writer->close(stream, noNamespace, "r");
        EXPECT_EQ(stream.str(), "    <r a=\"1\">");
        EXPECT_TRUE(stream.fail());
        EXPECT_FALSE(stream.isInsideDocument());
    }
}

// A failure while a start tag is held drops it with the rest of the document.
TEST(XmlStreamDirectWritingTest, GuardDropsAHeldStartTag)
{
    XmlStream stream;
    stream << "before";
    try {
        PartialDocumentGuard guard(stream, stream.isRootElement());
        stream.openElement(folderUri, "r");
        stream.attribute("a", "1");
        // The length argument keeps the NUL byte; without it the string would be empty.
        stream.attribute("b", std::string("\0", 1));
    } catch (const DomException&) {
    }
    // The guard cut the output back to where the document began, held tag and all.
    EXPECT_EQ(stream.str(), "before");
    stream.openElement(folderUri, "s");
    stream.closeStartTag(folderUri, true);
    // The new root declares its namespace again, since nothing of the dropped document counts.
    EXPECT_EQ(stream.str(), "before<s xmlns=\"urn:test:folders\"/>");
}

// Names checked where they are made, as the generated classes make theirs.
TEST(XmlStreamDirectWritingTest, TakesNamesCheckedOnce)
{
    // The names are checked and split at compile time.
    static constexpr XmlName plain("id");
    static constexpr XmlName prefixed("ns1:kind");
    static_assert(plain.colon() == std::string_view::npos && prefixed.colon() == 3, "parts found at compile time");

    XmlStream named;
    XmlStream viewed;
    for (XmlStream* stream : {&named, &viewed}) {
        // Each fresh stream hands out "ns1" first, so both streams get the same prefix.
        stream->openElement(folderUri, stream->getNamespacePrefix(folderUri) + ":r");
    }
    named.attribute(plain, "a&b");
    viewed.attribute("id", "a&b");
    named.boolAttribute(prefixed, false);
    viewed.boolAttribute("ns1:kind", false);
    named.intAttribute(XmlName("n"), 3);
    viewed.intAttribute("n", 3);
    for (XmlStream* stream : {&named, &viewed}) {
        stream->closeStartTag(folderUri, true);
    }
    // ns1 is declared on the tag itself, which lets the attribute ns1:kind use it; "&" is escaped.
    EXPECT_EQ(named.str(), "<ns1:r xmlns:ns1=\"urn:test:folders\" id=\"a&amp;b\" ns1:kind=\"false\" n=\"3\"/>");
    EXPECT_EQ(named.str(), viewed.str());

    for (const char* bad : {"", "1a", "a:", ":a", "a:b:c", "a b"}) {
        SCOPED_TRACE(bad);
        try {
            XmlName name(bad);
            ADD_FAILURE() << "taken";
        } catch (const DomException& error) {
            EXPECT_EQ(error.getMessage(), std::string("Name \"") + bad + "\" is not an XML name");
        }
    }
    // The stream's own rules still hold for a checked name.
    XmlStream stream;
    stream.openElement(folderUri, "r");
    // "xmlns" passes as a name, but the stream refuses to let callers write declarations.
    EXPECT_THROW(stream.attribute(XmlName("xmlns"), "urn:x"), DomException);
    EXPECT_THROW(stream.attribute(XmlName("ns5:a"), "x"), DomException);
    // A default string_view has no characters, so it is refused.
    EXPECT_THROW(stream.attribute(std::string_view(), "x"), DomException);  // no characters at all
    stream.closeStartTag(folderUri, true);
    // After the start tag has ended, no tag is open to take the attribute.
    EXPECT_THROW(stream.boolAttribute(XmlName("a"), true), DomException);
}

}  // namespace
