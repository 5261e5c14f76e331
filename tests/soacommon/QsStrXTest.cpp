#include <gtest/gtest.h>

#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/XMLString.hpp>

#include <string>

#include "soacommon/QsStrX.hpp"
#include "support/DomFailure.hpp"

using Quillstone::Soa::Common::Xml::QsStrX;

namespace {

using qs_test::domFailure;

std::string text(const QsStrX& value) { return value; }

// Whether the machine's local code page has every character of input:
// Xerces' conversion there and back gives it unchanged. (A UTF-8 locale has
// them all; a Windows code page has few beyond its script.)
bool localCodePageHolds(const char16_t* input)
{
    xercesc::XMLPlatformUtils::Initialize();
    char* local = xercesc::XMLString::transcode(input);
    XMLCh* back = local != nullptr ? xercesc::XMLString::transcode(local) : nullptr;
    const bool holds = back != nullptr && std::u16string(back) == input;
    xercesc::XMLString::release(&back);
    xercesc::XMLString::release(&local);
    xercesc::XMLPlatformUtils::Terminate();
    return holds;
}

TEST(QsStrXTest, NullAndEmptyGiveEmptyText)
{
    const QsStrX fromNull(nullptr);
    EXPECT_EQ(text(fromNull), "");
    EXPECT_STREQ(fromNull.localForm(), "");
    const QsStrX fromEmpty(u"");
    EXPECT_EQ(text(fromEmpty), "");
}

TEST(QsStrXTest, AsciiIsCopiedExactly)
{
    const QsStrX value(u"ns1:folder <&> 123");
    EXPECT_EQ(text(value), "ns1:folder <&> 123");
    EXPECT_STREQ(value.localForm(), "ns1:folder <&> 123");
    // localForm is the held text itself, not a copy.
    EXPECT_EQ(value.localForm(), static_cast<const std::string&>(value).c_str());
}

// Non-ASCII text goes to the local code page, which depends on the machine;
// what must hold is that it matches Xerces' own conversion.
TEST(QsStrXTest, NonAsciiMatchesXercesTranscode)
{
    const char16_t input[] = u"caf\u00e9 \u4e2d\u6587 \U0001F600!";
    if (!localCodePageHolds(input)) {
        // Xerces would put substitutes in; the text is refused instead.
        EXPECT_EQ(domFailure([&] { QsStrX value(input); }),
                  "Cannot convert the text to the local code page: it holds a character the code page lacks");
        return;
    }
    const QsStrX value(input);

    xercesc::XMLPlatformUtils::Initialize();
    char* expected = xercesc::XMLString::transcode(input);
    const std::string expectedText = expected != nullptr ? expected : "";
    xercesc::XMLString::release(&expected);
    xercesc::XMLPlatformUtils::Terminate();

    EXPECT_EQ(text(value), expectedText);
    EXPECT_EQ(text(value).compare(0, 3, "caf"), 0);
    EXPECT_EQ(text(value).back(), '!');
}

// Half a surrogate pair is no character: converting it would put U+FFFD in
// its place and lose the text without a word.
TEST(QsStrXTest, RefusesLoneSurrogates)
{
    struct Case {
        const char* what;
        std::u16string text;
        const char* message;
    };
    const Case cases[] = {
        {"high alone", {u'a', 0xD800, u'b'}, "lone UTF-16 surrogate U+D800 at position 1"},
        {"high at the end", {u'a', u'b', 0xDBFF}, "lone UTF-16 surrogate U+DBFF at position 2"},
        {"low alone", {0xDC00}, "lone UTF-16 surrogate U+DC00 at position 0"},
        {"pair reversed", {0xDE00, 0xD83D}, "lone UTF-16 surrogate U+DE00 at position 0"},
        {"two highs", {0xD83D, 0xD83D, 0xDE00}, "lone UTF-16 surrogate U+D83D at position 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(domFailure([&] { QsStrX value(c.text.c_str()); }),
                  std::string("Cannot convert the text to the local code page: ") + c.message);
    }
    // A whole pair is one character, and a replacement character is text:
    // neither is refused as a lone surrogate.
    const char16_t pairAndReplacement[] = u"\U0001F600\uFFFD";
    if (localCodePageHolds(pairAndReplacement)) {
        EXPECT_NO_THROW(QsStrX{pairAndReplacement});
    } else {
        EXPECT_EQ(domFailure([&] { QsStrX value(pairAndReplacement); }).find("lone"), std::string::npos);
    }
}

// Xerces' running state: its memory manager is set by the first Initialize
// and cleared by the last Terminate.
bool xercesRunning() { return xercesc::XMLPlatformUtils::fgMemoryManager != nullptr; }

// What Xerces' own conversion gives, called by the program while it holds
// Xerces initialised.
std::string programsTranscode(const char16_t* input)
{
    char* local = xercesc::XMLString::transcode(input);
    const std::string result = local != nullptr ? local : "(no text)";
    xercesc::XMLString::release(&local);
    return result;
}

// A program that starts and ends Xerces itself, around conversions or between
// them, keeps its Xerces, and the conversions keep working after its
// Terminate: no conversion ends Xerces, and the program's Terminate does not
// end it under the library either.
TEST(QsStrXTest, ProgramsOwnInitializeAndTerminateKeepWorking)
{
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        xercesc::XMLPlatformUtils::Initialize();
        { const QsStrX value(u"inside"); EXPECT_EQ(text(value), "inside"); }
        // Still initialised for the program: transcoding needs the platform.
        EXPECT_EQ(programsTranscode(u"after"), "after");
        xercesc::XMLPlatformUtils::Terminate();

        EXPECT_TRUE(xercesRunning());
        const QsStrX between(u"between");
        EXPECT_EQ(text(between), "between");
    }
}

// A program that ends Xerces more often than it started it brings Xerces'
// count to zero under the library's own start: the next conversion starts it
// again instead of using what is gone.
TEST(QsStrXTest, StartsXercesAgainAfterTheProgramEndedIt)
{
    { const QsStrX first(u"first"); EXPECT_EQ(text(first), "first"); }
    for (int i = 0; i < 3; ++i) {
        xercesc::XMLPlatformUtils::Terminate();  // past zero, Xerces ignores it
    }
    ASSERT_FALSE(xercesRunning());

    const QsStrX again(u"again");
    EXPECT_EQ(text(again), "again");
    EXPECT_TRUE(xercesRunning());

    // And the program's own pairs work as before, without ending it.
    xercesc::XMLPlatformUtils::Initialize();
    EXPECT_EQ(programsTranscode(u"program"), "program");
    xercesc::XMLPlatformUtils::Terminate();
    EXPECT_TRUE(xercesRunning());
    EXPECT_EQ(text(QsStrX(u"last")), "last");
}

TEST(QsStrXTest, CopiesAreIndependent)
{
    QsStrX original(u"first");
    const QsStrX copy(original);
    QsStrX assigned(u"other");
    assigned = copy;
    EXPECT_EQ(text(copy), "first");
    EXPECT_EQ(text(assigned), "first");
    original = QsStrX(u"second");
    EXPECT_EQ(text(original), "second");
    EXPECT_EQ(text(copy), "first");
    EXPECT_NE(copy.localForm(), original.localForm());
}

}  // namespace
