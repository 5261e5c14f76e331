// The internal services: type initialisation (2006-03) and the per-request
// POM cache refresh (2007-05).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "session/internal_session_2007_05/RefreshPOMCachePerRequestInput.hpp"
#include "session/internal_session_2007_05/RefreshPOMCachePerRequestOutput.hpp"
#include "session/internal_types_2006_03/InitTypeByNamesInput.hpp"
#include "session/internal_types_2006_03/InitTypeByUidsInput.hpp"
#include "SessionTestSupport.hpp"

namespace {

using namespace Quillstone::Schemas::Internal::Core::_2006_03::Types;
using namespace Quillstone::Schemas::Internal::Core::_2007_05::Session;
using namespace session_test;

// Both type requests with no strings write a start tag and a separate end tag rather than a
// self-closing element.
TEST(InitTypeRequests, WithoutStringsAreStartAndEndTag)
{
    EXPECT_EQ(write(InitTypeByNamesInput()), openRoot(kTypes0603) + "</r>");
    EXPECT_EQ(write(InitTypeByUidsInput()), openRoot(kTypes0603) + "</r>");
}

TEST(InitTypeByNamesInput, EscapesMarkupAndReadsItBackUnchanged)
{
    InitTypeByNamesInput input;
    // The name holds <, >, & and a double quote, so all four escapes are checked in one text; the
    // empty name checks that an empty item is still written.
    input.addTypeName("Item<Revision> & \"Co\"");
    input.addTypeName("");
    const std::string written = write(input);
    // The empty name is written as an empty start and end tag pair, and reading the text back
    // yields the same two strings, the empty one included.
    EXPECT_EQ(written, openRoot(kTypes0603) + "<ns1:typeNames>Item&lt;Revision&gt; &amp; &quot;Co&quot;</ns1:typeNames>"
                                    "<ns1:typeNames></ns1:typeNames></r>");
    EXPECT_EQ(read<InitTypeByNamesInput>(written).getTypeNameArray(), input.getTypeNameArray());
}

TEST(InitTypeByUidsInput, ReadingTwiceListsEachUidTwiceInOrder)
{
    // One uids child has the types namespace prefix and one has none; both are expected to be
    // read, in document order.
    const auto parsed = document(R"(<r xmlns:t=")" + kTypes0603 + R"("><t:uids>A</t:uids><uids>B</uids></r>)");
    InitTypeByUidsInput input;
    input.parse(parsed.root());
    // Parsing the same root again appends to the list instead of replacing it, giving A, B, A, B;
    // the write then emits all four under the ns1 prefix.
    input.parse(parsed.root());
    EXPECT_EQ(input.getUidArray(), (std::vector<std::string>{"A", "B", "A", "B"}));
    EXPECT_EQ(write(input), openRoot(kTypes0603) + "<ns1:uids>A</ns1:uids><ns1:uids>B</ns1:uids>"
                                         "<ns1:uids>A</ns1:uids><ns1:uids>B</ns1:uids></r>");
}

// Each type request fails on the other's child name, and the strings read before that child are
// expected to stay in the object.
TEST(InitTypeRequests, EachRejectsTheOthersChildKeepingWhatCameBefore)
{
    InitTypeByNamesInput names;
    EXPECT_EQ(domFailure([&] {
                  names.parse(document(R"(<r><typeNames>T</typeNames><uids>U</uids></r>)").root());
              }),
              "Unexpected node name: uids");
    EXPECT_EQ(names.getTypeNameArray(), std::vector<std::string>{"T"});

    InitTypeByUidsInput uids;
    EXPECT_EQ(domFailure([&] {
                  uids.parse(document(R"(<r><uids>U</uids><typeNames>T</typeNames></r>)").root());
              }),
              "Unexpected node name: typeNames");
    EXPECT_EQ(uids.getUidArray(), std::vector<std::string>{"U"});
}

TEST(InitTypeRequests, SetArrayReplacesTheWholeList)
{
    InitTypeByUidsInput input;
    input.addUid("old");
    // The old uid is expected to be gone, because setUidArray replaces the list instead of
    // appending.
    input.setUidArray({"x", "y"});
    EXPECT_EQ(input.getUidArray(), (std::vector<std::string>{"x", "y"}));
}

TEST(RefreshPOMCache, InputAndOutputWriteAndReadTheirSwitch)
{
    // Both values are tried, and each read goes into an object built with the opposite value, so a
    // parse that kept the old value would fail the check.
    for (bool value : {true, false}) {
        const std::string flag = value ? "true" : "false";
        const std::string input = write(RefreshPOMCachePerRequestInput(value));
        // The input writes its flag as the refresh attribute, while the output below writes it as
        // out.
        EXPECT_EQ(input, "<r" + in(kInternalSession0705) + R"( refresh=")" + flag + R"("/>)");
        RefreshPOMCachePerRequestInput readInput(!value);
        readInput.parse(document(input).root());
        EXPECT_EQ(readInput.getRefresh(), value);

        const std::string output = write(RefreshPOMCachePerRequestOutput(value));
        EXPECT_EQ(output, "<r" + in(kInternalSession0705) + R"( out=")" + flag + R"("/>)");
        RefreshPOMCachePerRequestOutput readOutput(!value);
        readOutput.parse(document(output).root());
        EXPECT_EQ(readOutput.getOut(), value);
    }
}

TEST(RefreshPOMCache, ChildrenAreIgnored)
{
    RefreshPOMCachePerRequestInput input;
    // The attribute text "1" is expected to read as true; the refresh child saying false and the
    // unknown child are both passed over without a failure.
    input.parse(document(R"(<r refresh="1"><refresh>false</refresh><other/></r>)").root());
    EXPECT_TRUE(input.getRefresh());
}

// The marks carry the full internal namespace names, for a write in one block and a read in the
// other.
TEST(InternalServices, MarksNameTheInternalNamespaces)
{
    {
        RecordedMarks marks;
        write(RefreshPOMCachePerRequestInput(true));
        EXPECT_EQ(marks.marks(), RecordedMarks::pairOf("Quillstone::Schemas::Internal::Core::_2007_05::Session::"
                                                       "RefreshPOMCachePerRequestInput::outputXML"));
    }
    {
        RecordedMarks marks;
        read<InitTypeByNamesInput>("<r/>");
        EXPECT_EQ(marks.marks(), RecordedMarks::pairOf(
                                     "Quillstone::Schemas::Internal::Core::_2006_03::Types::InitTypeByNamesInput::parse"));
    }
}

}  // namespace
