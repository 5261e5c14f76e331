/*
 * Tests DomException's copy construction, copy assignment and throwing. Each copy keeps its own
 * message after the original changes. setMessage dispatches virtually, so a subclass override runs
 * when called through a base reference.
 */
#include <gtest/gtest.h>

#include "soacommon/DomException.hpp"

using Quillstone::Soa::Common::Exceptions::DomException;

namespace {

// A subclass that tags every message, to show setMessage dispatches
// virtually when called through a DomException reference.
class TaggedException : public DomException {
public:
    explicit TaggedException(const std::string& message) : DomException(message) {}
    // Prefixes the text before delegating, so a message starting with "[tagged] " shows the
    // override ran.
    void setMessage(const std::string& message) override { DomException::setMessage("[tagged] " + message); }
};

TEST(DomExceptionTest, CopiesCarryTheMessageAndStayIndependent)
{
    DomException original("first");
    DomException copy(original);
    EXPECT_EQ(copy.getMessage(), "first");

    DomException assigned("other");
    assigned = original;
    EXPECT_EQ(assigned.getMessage(), "first");

    // Changing the original only after both copies exist shows that neither copy shares its
    // message with it.
    original.setMessage("changed");
    EXPECT_EQ(copy.getMessage(), "first");
    EXPECT_EQ(assigned.getMessage(), "first");
}

TEST(DomExceptionTest, SetMessageThroughBaseReferenceIsVirtual)
{
    TaggedException tagged("start");
    DomException& base = tagged;
    base.setMessage("later");
    EXPECT_EQ(base.getMessage(), "[tagged] later");
}

TEST(DomExceptionTest, ThrownCopyKeepsMessage)
{
    try {
        const DomException local("thrown");
        // throw copy-initialises the exception object from local, so the catch block sees that
        // copy after local has gone out of scope.
        throw local;
    } catch (const DomException& error) {
        EXPECT_EQ(error.getMessage(), "thrown");
    }
}

}  // namespace
