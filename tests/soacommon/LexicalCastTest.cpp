/*
 * Tests lexical_cast between text and bool or 32-bit integer. Reading trims space, tab, CR and LF,
 * and reads blank text as false or 0. Other text fails with a DomException that quotes the input
 * as given. The attribute readers build on these casts: they treat an absent, empty or blank
 * attribute as no value, and prefix any error with the attribute name and the element's name as
 * written. XMLNode tells an empty attribute from an absent one only through hasAttr.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "soacommon/AttributeValues.hpp"
#include "soacommon/DomException.hpp"
#include "soacommon/LexicalCast.hpp"
#include "soacommon/XmlDocument.hpp"
#include "support/DomFailure.hpp"

using namespace Quillstone::Soa::Common::Xml;
using Quillstone::Soa::Common::Exceptions::DomException;

namespace {

using qs_test::domFailure;

TEST(LexicalCastTest, WritesBooleansAndIntegers)
{
    const bool yes = true;
    const bool no = false;
    EXPECT_EQ(lexical_cast<std::string>(yes), "true");
    EXPECT_EQ(lexical_cast<std::string>(no), "false");

    // The int32 extremes check that the sign and every digit are written, including -2147483648,
    // whose magnitude has no positive int32.
    const std::int32_t values[] = {0, 7, -7, INT32_MAX, INT32_MIN};
    const char* texts[] = {"0", "7", "-7", "2147483647", "-2147483648"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(lexical_cast<std::string>(values[i]), texts[i]);
    }
}

struct BoolCase {
    const char* text;
    bool expected;
};

TEST(LexicalCastTest, ReadsBooleans)
{
    // Only true, false, 1 and 0 are spellings, after trimming space, tab, CR and LF from both
    // ends; text that trims to nothing reads as false instead of failing.
    const BoolCase cases[] = {
        {"true", true},   {"false", false}, {"1", true},           {"0", false},
        {" true", true},  {"0 ", false},    {"\t\r\ntrue\n", true}, {"", false},
        {" ", false},     {"\t\r\n ", false},
    };
    for (const BoolCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(lexical_cast<bool>(std::string(c.text)), c.expected);
    }
}

TEST(LexicalCastTest, RejectsOtherBooleanTextQuotingIt)
{
    // Case is kept, so TRUE fails. Inner spaces are not trimmed. Vertical tab is not among the
    // trimmed characters, so " \v " is refused while a run of tab, CR, LF and space reads as
    // false.
    const char* cases[] = {"yes", "TRUE", "True", "2", "-1", "t", "tr ue", "true false", "01", " \v "};
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        try {
            lexical_cast<bool>(std::string(text));
            ADD_FAILURE() << "accepted";
        } catch (const DomException& error) {
            // The message quotes the input untrimmed, exactly as it was passed.
            EXPECT_EQ(error.getMessage(), std::string("Not a boolean: \"") + text + "\"");
        }
    }
}

struct IntCase {
    const char* text;
    std::int32_t expected;
};

TEST(LexicalCastTest, ReadsIntegers)
{
    // A leading sign, leading zeros and surrounding space, tab, CR or LF are all taken, and blank
    // text reads as 0, matching the boolean rules.
    const IntCase cases[] = {
        {"0", 0},
        {"42", 42},
        {"-42", -42},
        {"+42", 42},
        {"007", 7},
        {"-0", 0},
        {" \t12\r\n", 12},
        {"2147483647", INT32_MAX},
        {"-2147483648", INT32_MIN},
        {"", 0},
        {" ", 0},
        {"\n\t\r ", 0},
    };
    for (const IntCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(lexical_cast<std::int32_t>(std::string(c.text)), c.expected);
    }
}

struct BadIntCase {
    const char* text;
    const char* message;
};

TEST(LexicalCastTest, RejectsOtherIntegerText)
{
    // Overflow on either side adds " (out of range)" and quotes the untrimmed text; other text
    // gets the plain message. "99999999999x" is both too big and not a number, and it gets the
    // plain message, so form is judged before range.
    const BadIntCase cases[] = {
        {"2147483648", "Not a 32-bit integer: \"2147483648\" (out of range)"},
        {"-2147483649", "Not a 32-bit integer: \"-2147483649\" (out of range)"},
        {" 99999999999999999999 ", "Not a 32-bit integer: \" 99999999999999999999 \" (out of range)"},
        {"abc", "Not a 32-bit integer: \"abc\""},
        {"\v", "Not a 32-bit integer: \"\v\""},
        {"+", "Not a 32-bit integer: \"+\""},
        {"-", "Not a 32-bit integer: \"-\""},
        {"+-1", "Not a 32-bit integer: \"+-1\""},
        {"++1", "Not a 32-bit integer: \"++1\""},
        {"1 2", "Not a 32-bit integer: \"1 2\""},
        {"12abc", "Not a 32-bit integer: \"12abc\""},
        {"0x10", "Not a 32-bit integer: \"0x10\""},
        {"1.5", "Not a 32-bit integer: \"1.5\""},
        {"99999999999x", "Not a 32-bit integer: \"99999999999x\""},
    };
    for (const BadIntCase& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            lexical_cast<std::int32_t>(std::string(c.text));
            ADD_FAILURE() << "accepted";
        } catch (const DomException& error) {
            EXPECT_EQ(error.getMessage(), c.message);
        }
    }
}

// Its root holds the attributes; the node lives as long as the document.
XmlDocument elementWithAttributes()
{
    // isText is not a boolean, flag needs trimming, big overflows int32 and blank is present but
    // empty. The xmlns:ns1 declaration is not kept as an attribute, which is why the node counts
    // five.
    return XmlDocument::parseString("<ns1:foo xmlns:ns1=\"urn:x\" isText=\"yes\" flag=\" true \" count=\"-12\" "
                                    "big=\"4294967296\" blank=\"\"/>");
}

TEST(AttributeValuesTest, ReadsPresentAndAbsentAttributes)
{
    const XmlDocument document = elementWithAttributes();
    const XMLNode& node = document.root();
    // flag's " true " is trimmed to true, while missing and empty attributes both read as false
    // without throwing.
    EXPECT_TRUE(readBoolAttribute(node, "flag"));
    EXPECT_FALSE(readBoolAttribute(node, "missing"));
    EXPECT_FALSE(readBoolAttribute(node, "blank"));
    EXPECT_EQ(readIntAttribute(node, "count"), -12);
    EXPECT_EQ(readIntAttribute(node, "missing"), 0);
    EXPECT_EQ(readIntAttribute(node, "blank"), 0);
}

// An attribute left out, left empty or left blank means the same: no value.
TEST(AttributeValuesTest, AbsentEmptyAndBlankReadAlike)
{
    // Character references put a literal tab, CR and LF into blank's value; written raw, XML
    // attribute normalisation would turn them into spaces.
    const XmlDocument document =
        XmlDocument::parseString(R"(<foo empty="" space=" " blank="&#9;&#13;&#10; "/>)");
    const XMLNode& node = document.root();
    for (const char* name : {"absent", "empty", "space", "blank"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(readBoolAttribute(node, name));
        EXPECT_EQ(readIntAttribute(node, name), 0);
        // getAttr gives "" for an absent attribute, and the Text variants take that already-read
        // value; they must agree with the readers that fetch it themselves.
        const std::string text = node.getAttr(name);
        EXPECT_FALSE(readBoolAttributeText(node, name, text));
        EXPECT_EQ(readIntAttributeText(node, name, text), 0);
    }
}

TEST(AttributeValuesTest, ErrorsNameAttributeAndElement)
{
    // The document is a temporary that lives until the end of the full expression, so root() stays
    // valid for the whole reader call inside each lambda. The element name keeps its prefix,
    // ns1:foo.
    EXPECT_EQ(domFailure([] { readBoolAttribute(elementWithAttributes().root(), "isText"); }),
              "Attribute \"isText\" of element \"ns1:foo\": Not a boolean: \"yes\"");
    EXPECT_EQ(domFailure([] { readIntAttribute(elementWithAttributes().root(), "big"); }),
              "Attribute \"big\" of element \"ns1:foo\": Not a 32-bit integer: \"4294967296\" (out of range)");
    EXPECT_EQ(domFailure([] { readIntAttribute(elementWithAttributes().root(), "isText"); }),
              "Attribute \"isText\" of element \"ns1:foo\": Not a 32-bit integer: \"yes\"");
}

TEST(XMLNodeTest, AbsentAndEmptyAttributesDiffer)
{
    const XmlDocument document = elementWithAttributes();
    const XMLNode& node = document.root();
    // hasAttr is the only way to tell an empty attribute from a missing one, since getAttr gives
    // "" for both.
    EXPECT_TRUE(node.hasAttr("blank"));
    EXPECT_EQ(node.getAttr("blank"), "");
    EXPECT_FALSE(node.hasAttr("missing"));
    EXPECT_EQ(node.getAttr("missing"), "");
    EXPECT_EQ(node.getAttr("count"), "-12");
    EXPECT_EQ(node.attrs().size(), 5u);
}

}  // namespace
