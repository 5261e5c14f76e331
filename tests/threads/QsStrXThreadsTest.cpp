// Conversions on several threads at once: the first ones race to start
// Xerces-C, and none may end it under another.

#include <gtest/gtest.h>

#include <xercesc/util/PlatformUtils.hpp>

#include <string>
#include <vector>

#include "soacommon/DomException.hpp"
#include "soacommon/QsStrX.hpp"
#include "support/ThreadsAtOnce.hpp"

namespace {

using Quillstone::Soa::Common::Exceptions::DomException;
using Quillstone::Soa::Common::Xml::QsStrX;

constexpr int threadCount = 8;
constexpr int conversionsPerThread = 200;

// Each thread converts texts of its own; ASCII comes out the same in every
// local code page.
void convert(int thread, std::string& wrong)
{
    for (int i = 0; i < conversionsPerThread; ++i) {
        const std::string expected = "thread " + std::to_string(thread) + " text " + std::to_string(i);
        const std::u16string input(expected.begin(), expected.end());
        try {
            const QsStrX converted(input.c_str());
            if (static_cast<const std::string&>(converted) != expected) {
                wrong += "got \"" + static_cast<const std::string&>(converted) + "\" for \"" + expected + "\"; ";
            }
        } catch (const DomException& error) {
            wrong += error.getMessage() + "; ";
        }
    }
}

TEST(QsStrXThreadsTest, EightThreadsConvertAtOnce)
{
    for (const std::string& wrong : qs_test::onThreadsAtOnce(threadCount, convert)) {
        EXPECT_EQ(wrong, "");
    }
}

TEST(QsStrXThreadsTest, EightThreadsConvertWhileTheProgramHoldsXerces)
{
    xercesc::XMLPlatformUtils::Initialize();
    const std::vector<std::string> found = qs_test::onThreadsAtOnce(threadCount, convert);
    xercesc::XMLPlatformUtils::Terminate();
    for (const std::string& wrong : found) {
        EXPECT_EQ(wrong, "");
    }
    // The program's Terminate leaves Xerces to the conversions that follow.
    EXPECT_EQ(static_cast<const std::string&>(QsStrX(u"after")), "after");
}

}  // namespace
