// What reading a message does with input made to hurt it: each is refused
// with a DomException that says what was wrong and where, whether the text
// comes as a string or as a stream, and nothing is expanded or fetched on the
// way. (Huge documents are timed in the benchmarks, not here.)

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <new>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <utility>
#include <vector>

#include "datamanagement_2006_03/CreateFoldersResponse.hpp"
#include "soacommon/DomException.hpp"
#include "soacommon/XmlDocument.hpp"
#include "support/DomFailure.hpp"
#include "support/HostileShapes.hpp"
#include "support/SchemaTesting.hpp"

namespace {

namespace dm = Quillstone::Schemas::Core::_2006_03::Datamanagement;
using Quillstone::Soa::Common::Exceptions::DomException;
using Quillstone::Soa::Common::Xml::XmlDocument;
namespace hostile = qs_test::hostile;
using qs_test::domFailure;
using qs_test::read;

const std::string response =
    "<ns1:CreateFoldersResponse xmlns:ns1=\"http://quillstone.example/Schemas/Core/2006-03/DataManagement\">";
const std::string serviceData = "<ServiceData xmlns=\"" + qs_test::kBaseUri + "\">";

// A response whose one partial error carries the given attributes.
std::string errorValueWith(const std::string& attributes)
{
    return response + serviceData + "<partialErrors><errorValues " + attributes +
           "/></partialErrors></ServiceData></ns1:CreateFoldersResponse>";
}

void readFromStream(const std::string& text)
{
    std::istringstream in(text);
    const XmlDocument document = XmlDocument::parseStream(in);
    dm::CreateFoldersResponse value;
    value.parse(document.root());
}

struct HostileCase {
    const char* what;
    std::string text;
    std::string message;
};

TEST(HostileInputTest, EachIsRefusedSayingWhatAndWhere)
{
    const HostileCase cases[] = {
        {"billion laughs",
         "<?xml version=\"1.0\"?>\n<!DOCTYPE lolz [\n <!ENTITY lol \"lol\">\n"
         " <!ENTITY lol2 \"&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;\">\n"
         " <!ENTITY lol3 \"&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;\">\n]>\n" +
             response + "&lol3;</ns1:CreateFoldersResponse>",
         "XML parse error at line 2, column 16: document type declarations are not allowed"},
        {"external entity",
         "<!DOCTYPE r [<!ENTITY x SYSTEM \"file:///nonexistent/secret\">]>" + response +
             "&x;</ns1:CreateFoldersResponse>",
         "XML parse error at line 1, column 13: document type declarations are not allowed"},
        {"entity never declared", response + "&x;</ns1:CreateFoldersResponse>",
         "XML parse error at line 1, column 102: undefined entity"},
        {"duplicate attribute", errorValueWith("code=\"1\" level=\"2\" code=\"3\""),
         "XML parse error at line 1, column 221: duplicate attribute"},
        {"invalid UTF-8", errorValueWith("message=\"caf\xC3\x28\" code=\"1\" level=\"1\""),
         "XML parse error at line 1, column 214: not well-formed (invalid token)"},
        {"surrogate encoded as UTF-8", errorValueWith("message=\"\xED\xA0\x80\" code=\"1\" level=\"1\""),
         "XML parse error at line 1, column 211: not well-formed (invalid token)"},
        {"NUL byte in text", response + std::string("a\0b", 3) + "</ns1:CreateFoldersResponse>",
         "XML parse error at line 1, column 103: not well-formed (invalid token)"},
        {"NUL by reference", response + "&#0;</ns1:CreateFoldersResponse>",
         "XML parse error at line 1, column 102: reference to invalid character number"},
        {"trailing garbage", response + "</ns1:CreateFoldersResponse>\n<!-- fine --> garbage",
         "XML parse error at line 2, column 15: junk after document element"},
        {"two roots", response + "</ns1:CreateFoldersResponse>" + response + "</ns1:CreateFoldersResponse>",
         "XML parse error at line 1, column 130: junk after document element"},
        {"cut short", response + serviceData + "<partialErrors><errorVal",
         "XML parse error at line 1, column 189: unclosed token"},
        {"unbound prefix", response + "<q:output/></ns1:CreateFoldersResponse>",
         "XML parse error at line 1, column 102: unbound prefix"},
        {"number past the largest int", errorValueWith("code=\"2147483648\" level=\"0\""),
         "Attribute \"code\" of element \"errorValues\": Not a 32-bit integer: \"2147483648\" (out of range)"},
        {"number past the smallest int", errorValueWith("code=\"0\" level=\"-2147483649\""),
         "Attribute \"level\" of element \"errorValues\": Not a 32-bit integer: \"-2147483649\" (out of range)"},
        {"number of many digits", errorValueWith("code=\"1\" level=\"99999999999999999999999999999999\""),
         "Attribute \"level\" of element \"errorValues\": Not a 32-bit integer: "
         "\"99999999999999999999999999999999\" (out of range)"},
        {"child no type declares", response + "<ns1:output><ns1:folder/><ns1:script/></ns1:output>" +
                                       "</ns1:CreateFoldersResponse>",
         "Unexpected node name: script"},
    };
    for (const HostileCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(domFailure([&] { read<dm::CreateFoldersResponse>(c.text); }), c.message);
        EXPECT_EQ(domFailure([&] { readFromStream(c.text); }), c.message);
    }
}

// What a document made of many of one thing comes to: its element, attribute
// and namespace counts and the root's text, or the reader's refusal.
std::string outcomeOf(const std::function<XmlDocument()>& read)
{
    try {
        const XmlDocument document = read();
        std::size_t attributes = 0;
        std::vector<const Quillstone::Soa::Common::Xml::XMLNode*> pending{&document.root()};
        while (!pending.empty()) {
            const auto* node = pending.back();
            pending.pop_back();
            attributes += node->attrs().size();
            pending.insert(pending.end(), node->children.begin(), node->children.end());
        }
        return "read: " + std::to_string(document.elementCount()) + " elements, " + std::to_string(attributes) +
               " attributes, text \"" + std::string(document.root().text) + "\"";
    } catch (const Quillstone::Soa::Common::Exceptions::DomException& error) {
        return error.getMessage();
    }
}

// The shapes that made the reader slow in proportion to the square of their
// size (timed in the benchmarks' hostile/ rows), and the abuses of namespaces,
// references and CDATA that a peer may try: each is read, or refused, alike
// from a string and from a stream, with the same message.
TEST(HostileInputTest, EachShapeHasOneOutcomeFromStringAndStream)
{
    const HostileCase cases[] = {
        {"ten thousand attributes on one element", hostile::manyAttributes(10000),
         "read: 1 elements, 10000 attributes, text \"\""},
        {"attributes never used by two elements", hostile::distinctAttributesAcrossElements(20, 500),
         "read: 21 elements, 10000 attributes, text \"\""},
        {"element and attribute names never used twice", hostile::distinctNames(5000),
         "read: 5001 elements, 5000 attributes, text \"\""},
        {"ten thousand prefixes declared on one element", hostile::prefixDeclarations(10000, "x"),
         "read: 1 elements, 0 attributes, text \"x\""},
        {"siblings that each declare and use a prefix of their own", hostile::prefixedSiblings(5000),
         "read: 5001 elements, 5000 attributes, text \"\""},
        {"one long namespace name, default and prefixed, used by every child", hostile::longNamespaceInUse(10000),
         "read: 501 elements, 500 attributes, text \"\""},
        {"siblings that each declare a long namespace name of their own", hostile::longNamespacePerSibling(200, 1000),
         "read: 201 elements, 200 attributes, text \"\""},
        {"the last of many attributes repeating the first",
         hostile::joined("<r", 3000, [](std::int64_t i) { return " a" + std::to_string(i) + "=\"1\""; }, " a0=\"2\"/>"),
         "XML parse error at line 1, column 28894: duplicate attribute"},
        {"one attribute through two prefixes of one namespace",
         "<r xmlns:p=\"urn:s\" xmlns:q=\"urn:s\" p:a=\"1\" q:a=\"2\"/>",
         "XML parse error at line 1, column 1: duplicate attribute"},
        {"a prefix used after the element that declared it", "<r><p:a xmlns:p=\"urn:s\"/><p:b/></r>",
         "XML parse error at line 1, column 26: unbound prefix"},
        {"a reference to a surrogate", "<r>&#xD800;</r>",
         "XML parse error at line 1, column 4: reference to invalid character number"},
        {"a reference to U+FFFE", "<r a=\"&#xFFFE;\"/>",
         "XML parse error at line 1, column 7: reference to invalid character number"},
        {"a control character in a namespace name", "<p:r xmlns:p=\"urn:&#1;\"/>",
         "XML parse error at line 1, column 19: reference to invalid character number"},
        {"an overlong '/' in CDATA", "<r><![CDATA[\xC0\xAF]]></r>",
         "XML parse error at line 1, column 13: not well-formed (invalid token)"},
        {"a surrogate in CDATA", "<r><![CDATA[\xED\xB0\x80]]></r>",
         "XML parse error at line 1, column 13: not well-formed (invalid token)"},
        {"line ends in CDATA", "<r><![CDATA[a\r\nb\rc]]></r>", "read: 1 elements, 0 attributes, text \"a\nb\nc\""},
        {"a CDATA end split over two sections", "<r><![CDATA[]]]]><![CDATA[>]]></r>",
         "read: 1 elements, 0 attributes, text \"]]>\""},
        {"a document type declaration after a comment", "<!-- c --><!DOCTYPE r []><r/>",
         "XML parse error at line 1, column 23: document type declarations are not allowed"},
    };
    for (const HostileCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(outcomeOf([&] { return XmlDocument::parseString(c.text); }), c.message);
        std::istringstream in(c.text);
        EXPECT_EQ(outcomeOf([&] { return XmlDocument::parseStream(in); }), c.message);
    }
}

// Whitespace around a number, or nothing but whitespace, is no hostile input:
// blank reads as an absent attribute does.
TEST(HostileInputTest, BlankNumbersReadAsAbsentOnes)
{
    const auto value = read<dm::CreateFoldersResponse>(errorValueWith("code=\" \" level=\"\t 7 \n\""));
    const auto& error = value.getServiceData().getPartialErrorArray().at(0).getErrorValueArray().at(0);
    EXPECT_EQ(error.getCode(), 0);
    EXPECT_EQ(error.getLevel(), 7);
}

std::string nested(std::size_t depth)
{
    std::string text = response;
    for (std::size_t i = 0; i < depth; ++i) {
        text += "<ns1:output>";
    }
    for (std::size_t i = 0; i < depth; ++i) {
        text += "</ns1:output>";
    }
    return text + "</ns1:CreateFoldersResponse>";
}

// No type nests more than a few dozen levels; a reader that follows any depth
// gives an attacker memory (and, in any recursive step, stack) in proportion
// to a small document. A generous fixed limit, in the thousands, refuses such
// documents where their nesting passes it.
TEST(HostileInputTest, NestingPastTheLimitIsRefusedWhereItPassesIt)
{
    EXPECT_NO_THROW(XmlDocument::parseString(nested(500)));
    const std::regex refusal("XML parse error at line 1, column [0-9]+: .*(nest|deep|depth).*");
    EXPECT_TRUE(std::regex_match(domFailure([] { XmlDocument::parseString(nested(100000)); }), refusal));
    std::istringstream in(nested(100000));
    EXPECT_TRUE(std::regex_match(domFailure([&] { XmlDocument::parseStream(in); }), refusal));
    // Where: at the start tag of the first element past the limit, after the
    // root's and those of limit - 1 outputs, 12 characters each.
    const std::size_t column = response.size() + 12 * (XmlDocument::maximumDepth - 1) + 1;
    EXPECT_EQ(domFailure([] { XmlDocument::parseString(nested(XmlDocument::maximumDepth + 5)); }),
              "XML parse error at line 1, column " + std::to_string(column) + ": elements nested deeper than " +
                  std::to_string(XmlDocument::maximumDepth) + " levels");
}

// Gives a few bytes, then fails as a broken disk or connection would, by
// throwing what fail() throws.
class FailingBuffer : public std::streambuf {
public:
    FailingBuffer(std::string start, std::function<void()> fail) : start_(std::move(start)), fail_(std::move(fail))
    {
        setg(start_.data(), start_.data(), start_.data() + start_.size());
    }

protected:
    int_type underflow() override
    {
        fail_();
        return traits_type::eof();
    }

private:
    std::string start_;
    std::function<void()> fail_;
};

// A failure of the caller's own kind, not derived from std::exception.
struct ConnectionReset {
    int code;
};

// However the caller's stream is set to report its states, a good document
// reads the same, a bad one fails as a string does, and what the caller's
// own buffer throws reaches the caller as it was thrown, with its cause.
TEST(HostileInputTest, StreamsExceptionMaskChangesNothing)
{
    const std::string good = response + "</ns1:CreateFoldersResponse>";
    for (const auto mask : {std::ios_base::failbit | std::ios_base::eofbit,
                            std::ios_base::failbit | std::ios_base::eofbit | std::ios_base::badbit}) {
        std::istringstream in(good);
        in.exceptions(mask);
        EXPECT_EQ(XmlDocument::parseStream(in).root().localName, "CreateFoldersResponse");

        std::istringstream bad(response);
        bad.exceptions(mask);
        EXPECT_EQ(domFailure([&] { XmlDocument::parseStream(bad); }),
                  domFailure([] { XmlDocument::parseString(response); }));

        const auto readThrough = [mask](std::function<void()> fail) {
            FailingBuffer broken(response, std::move(fail));
            std::istream failing(&broken);
            failing.exceptions(mask);
            XmlDocument::parseStream(failing);
        };
        try {
            readThrough([] { throw std::runtime_error("the connection dropped"); });
            ADD_FAILURE() << "a failing buffer read";
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), "the connection dropped");
        }
        EXPECT_THROW(readThrough([] { throw std::bad_alloc(); }), std::bad_alloc);
        EXPECT_EQ(domFailure([&] { readThrough([] { throw DomException("the peer sent a reset"); }); }),
                  "the peer sent a reset");
        try {
            readThrough([] { throw ConnectionReset{104}; });
            ADD_FAILURE() << "a failing buffer read";
        } catch (const ConnectionReset& reset) {
            EXPECT_EQ(reset.code, 104);
        }
    }
}

}  // namespace
