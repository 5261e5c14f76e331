// The requests without any field: each is one empty element, and reading one
// takes nothing from the element, whatever it holds.

#include <gtest/gtest.h>

#include <string>

#include "session/core_2006_03/GetAvailableServicesInput.hpp"
#include "session/core_2006_03/GetGroupMembershipInput.hpp"
#include "session/core_2006_03/GetSessionGroupMemberInput.hpp"
#include "session/core_2006_03/LogoutInput.hpp"
#include "session/core_2007_01/GetQSSessionInfoInput.hpp"
#include "SessionTestSupport.hpp"

namespace {

namespace s0603 = Quillstone::Schemas::Core::_2006_03::Session;
namespace s0701 = Quillstone::Schemas::Core::_2007_01::Session;
using namespace session_test;

// Only the specialisations made by the macro below are defined, so naming a type that has none
// there fails to compile rather than running with wrong expectations; each specialisation gives
// the mark prefix and the namespace URI that the tests compare against.
template <class Value>
struct Fieldless;

// The mark is built by joining string literals with the stringised type name, so for s0603 and
// LogoutInput it is "Quillstone::Schemas::Core::_2006_03::Session::LogoutInput", to which the
// tests append "::outputXML" or "::parse".
#define QS_FIELDLESS(ns, nsText, uriConstant, Type)                                          \
    template <>                                                                               \
    struct Fieldless<ns::Type> {                                                              \
        static std::string mark() { return "Quillstone::Schemas::" nsText "::" #Type; }      \
        static std::string uri() { return uriConstant; }                                      \
    }

QS_FIELDLESS(s0603, "Core::_2006_03::Session", kSession0603, LogoutInput);
QS_FIELDLESS(s0603, "Core::_2006_03::Session", kSession0603, GetGroupMembershipInput);
QS_FIELDLESS(s0603, "Core::_2006_03::Session", kSession0603, GetSessionGroupMemberInput);
QS_FIELDLESS(s0603, "Core::_2006_03::Session", kSession0603, GetAvailableServicesInput);
QS_FIELDLESS(s0701, "Core::_2007_01::Session", kSession0701, GetQSSessionInfoInput);
#undef QS_FIELDLESS

// The fixture is empty; it exists only so that TYPED_TEST can run each test below once for every
// type in FieldlessTypes.
template <class Value>
class FieldlessRequest : public ::testing::Test {};

using FieldlessTypes = ::testing::Types<s0603::LogoutInput, s0603::GetGroupMembershipInput,
                                        s0603::GetSessionGroupMemberInput, s0603::GetAvailableServicesInput,
                                        s0701::GetQSSessionInfoInput>;
// Every type listed here needs a Fieldless specialisation above, because the tests call
// Fieldless<TypeParam>.
TYPED_TEST_SUITE(FieldlessRequest, FieldlessTypes);

// A default value written under the name "r" must give nothing but the element name, the namespace
// text from in() and a self-closing end.
TYPED_TEST(FieldlessRequest, IsOneEmptyElementWithoutAttributes)
{
    // Only the element itself is in the type's namespace: no prefix is declared.
    EXPECT_EQ(write(TypeParam(), "r"), "<r" + in(Fieldless<TypeParam>::uri()) + "/>");
}

TYPED_TEST(FieldlessRequest, MarksItsOperationsAtTheRootOnly)
{
    // The expected mark pair is built once from this type's prefix and reused by the blocks below.
    const std::string mark = Fieldless<TypeParam>::mark();
    {
        // Each RecordedMarks lives in its own block, so it sees only the calls made inside that
        // block.
        RecordedMarks marks;
        write(TypeParam());
        EXPECT_EQ(marks.marks(), RecordedMarks::pairOf(mark + "::outputXML"));
    }
    // The root has one child, so the third block can hand parse an element that is not the
    // document root.
    const auto parsed = document(R"(<r><inner/></r>)");
    {
        RecordedMarks marks;
        TypeParam value;
        value.parse(parsed.root());
        EXPECT_EQ(marks.marks(), RecordedMarks::pairOf(mark + "::parse"));
    }
    {
        RecordedMarks marks;
        TypeParam value;
        // The same type parsing the inner child is expected to record no mark at all, unlike the
        // parse of the root above.
        value.parse(*parsed.root().children[0]);
        EXPECT_TRUE(marks.marks().empty());
    }
}

TYPED_TEST(FieldlessRequest, ReadingAnyElementChangesNothing)
{
    // The root carries attributes, a prefixed ServiceData, an element with text and a nested r;
    // none of these may reach the value.
    const auto parsed = document(
        R"(<r a="1" out="true" xmlns:p="urn:p"><p:ServiceData/><anything uid="u">text</anything><r/></r>)");
    TypeParam value;
    value.parse(parsed.root());
    // A second parse of the same root is expected to change nothing either, so the output still
    // equals the default form.
    value.parse(parsed.root());
    EXPECT_EQ(write(value), "<r" + in(Fieldless<TypeParam>::uri()) + "/>");
}

}  // namespace
