#include <gtest/gtest.h>

#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/XMLString.hpp>

#include <string>

#include "soacommon/QsStrX.hpp"

using Quillstone::Soa::Common::Xml::QsStrX;

namespace {

std::string text(const QsStrX& value) { return value; }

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

TEST(QsStrXTest, LeavesCallersXercesRunning)
{
    xercesc::XMLPlatformUtils::Initialize();
    { const QsStrX value(u"inside"); EXPECT_EQ(text(value), "inside"); }
    // Still initialised: transcoding needs the platform.
    char* stillWorks = xercesc::XMLString::transcode(u"after");
    ASSERT_NE(stillWorks, nullptr);
    EXPECT_STREQ(stillWorks, "after");
    xercesc::XMLString::release(&stillWorks);
    xercesc::XMLPlatformUtils::Terminate();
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
