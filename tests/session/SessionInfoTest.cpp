// Session 2007-01: session information and the object property policy.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "base/ModelObject.hpp"
#include "base/ServiceData.hpp"
#include "session/core_2007_01/ExtraInfo.hpp"
#include "session/core_2007_01/GetQSSessionInfoResponse.hpp"
#include "session/core_2007_01/SetObjectPropertyPolicyInput.hpp"
#include "session/core_2007_01/SetObjectPropertyPolicyOutput.hpp"
#include "session/core_2007_01/TextInfo.hpp"
#include "support/BodyAccess.hpp"
#include "SessionTestSupport.hpp"

namespace {

using namespace Quillstone::Schemas::Core::_2007_01::Session;
using namespace session_test;
using Quillstone::Schemas::Soa::_2006_03::Base::ModelObject;
using Quillstone::Schemas::Soa::_2006_03::Base::ServiceData;
using qs_test::sameBody;
using qs_test::text;

// Builds a default ModelObject with only the uid set, so each of the seven objects passed to the
// response can be told apart in failure messages by its uid.
ModelObject objectWithUid(const std::string& uid)
{
    ModelObject object;
    object.setUid(uid);
    return object;
}

// The seven object elements of a response whose objects are all default.
std::string defaultObjects()
{
    // The seven object elements come out in this fixed order, user through site, each with an
    // empty uid and its own ns2 declaration as defaultModelObject writes it.
    std::string out;
    for (const char* name : {"user", "group", "role", "qsVolume", "project", "workContext", "site"}) {
        out += defaultModelObject(std::string("ns1:") + name);
    }
    return out;
}

// The nine bools of the response, in the order of its attributes.
using Switches = std::array<bool, 9>;

// Maps the nine switches onto the constructor in attribute order: b[0] is admJournaling, which
// comes before serverVersion ("Q3.2"), and b[1] to b[8] follow it. moduleNumber is fixed at 42 and
// the transient root at "/tmp/transient". objects[0] to objects[6] go to user, group, role,
// qsVolume, project, workContext and site.
GetQSSessionInfoResponse responseWith(const Switches& b, const std::array<ModelObject, 7>& objects,
                                      const ServiceData& serviceData)
{
    return GetQSSessionInfoResponse(42, "/tmp/transient", b[0], "Q3.2", b[1], b[2], b[3], b[4], b[5], b[6], b[7],
                                    b[8], objects[0], objects[1], objects[2], objects[3], objects[4], objects[5],
                                    objects[6], serviceData);
}

// Reads the getters in the same index order that responseWith uses, so comparing two Switches
// checks every position at once.
Switches readSwitches(const GetQSSessionInfoResponse& r)
{
    return {r.getAdmJournaling(),          r.getAppJournaling(), r.getBypass(),
            r.getIsSubscriptionMgrEnabled(), r.getJournaling(),    r.getSecJournaling(),
            r.getIsPartBOMUsageEnabled(),    r.getIsInV7Mode(),    r.getPrivileged()};
}

// ---- GetQSSessionInfoResponse

TEST(GetQSSessionInfoResponse, DefaultWritesAllAttributesSevenObjectsAndServiceData)
{
    // moduleNumber 0 and the switches not named "is..." false are this
    // library's own choice of defaults; the three "is..." switches must be false.
    EXPECT_EQ(write(GetQSSessionInfoResponse()),
              openRoot(kSession0701, R"( moduleNumber="0" transientVolRootDir="" admJournaling="false" serverVersion="")"
                                     R"( appJournaling="false" bypass="false" isSubscriptionMgrEnabled="false" journaling="false")"
                                     R"( secJournaling="false" isPartBOMUsageEnabled="false" isInV7Mode="false" privileged="false")") +
                  defaultObjects() + serviceDataElement() + "</r>");
}

TEST(GetQSSessionInfoResponse, ValueConstructorPutsEachSwitchInItsOwnPlace)
{
    // Only one switch is true at a time: a switch given to the wrong
    // parameter shows up as a true in the wrong place.
    static const char* const names[] = {"admJournaling", "appJournaling", "bypass", "isSubscriptionMgrEnabled",
                                        "journaling", "secJournaling", "isPartBOMUsageEnabled", "isInV7Mode",
                                        "privileged"};
    // Nine rounds, each with one switch on. For example, with on == 3 only
    // isSubscriptionMgrEnabled should read back true and be written as "true".
    for (std::size_t on = 0; on < Switches().size(); ++on) {
        Switches switches{};
        switches[on] = true;
        const GetQSSessionInfoResponse response = responseWith(switches, {}, ServiceData());
        EXPECT_EQ(readSwitches(response), switches) << names[on];

        // Only the prefix up to the opening quote of xmlns:ns1 is compared, so the namespace URIs
        // and the child elements do not affect this check.
        const std::string written = write(response);
        const std::string expected =
            "<r" + in(kSession0701) + std::string(R"( moduleNumber="42" transientVolRootDir="/tmp/transient" admJournaling=")") +
            text(switches[0]) + R"(" serverVersion="Q3.2" appJournaling=")" + text(switches[1]) + R"(" bypass=")" +
            text(switches[2]) + R"(" isSubscriptionMgrEnabled=")" + text(switches[3]) + R"(" journaling=")" +
            text(switches[4]) + R"(" secJournaling=")" + text(switches[5]) + R"(" isPartBOMUsageEnabled=")" +
            text(switches[6]) + R"(" isInV7Mode=")" + text(switches[7]) + R"(" privileged=")" + text(switches[8]) +
            R"(" xmlns:ns1=")";
        EXPECT_EQ(written.substr(0, expected.size()), expected) << names[on];
    }
}

TEST(GetQSSessionInfoResponse, ValueConstructorKeepsTheIsSwitchesTrueAndSharesEachObject)
{
    // Distinct uids let sameBody failures name the slot that went wrong.
    const std::array<ModelObject, 7> objects{objectWithUid("user"),    objectWithUid("group"),
                                             objectWithUid("role"),    objectWithUid("volume"),
                                             objectWithUid("project"), objectWithUid("context"),
                                             objectWithUid("site")};
    ServiceData serviceData;
    // The array is left unset until fill, which turns on every switch, including the three "is..."
    // ones that the default leaves false.
    Switches all;
    all.fill(true);
    const GetQSSessionInfoResponse response = responseWith(all, objects, serviceData);
    EXPECT_EQ(response.getModuleNumber(), 42);
    EXPECT_EQ(response.getTransientVolRootDir(), "/tmp/transient");
    EXPECT_EQ(response.getServerVersion(), "Q3.2");
    EXPECT_TRUE(response.getIsSubscriptionMgrEnabled());
    EXPECT_TRUE(response.getIsPartBOMUsageEnabled());
    EXPECT_TRUE(response.getIsInV7Mode());

    // Collects the addresses each getter returns, in the same order as objects, so slot i is
    // checked against objects[i]. These pointers stay valid only while response lives.
    const std::vector<const ModelObject*> held{&response.getUser(),    &response.getGroup(),
                                               &response.getRole(),    &response.getQsVolume(),
                                               &response.getProject(), &response.getWorkContext(),
                                               &response.getSite()};
    for (std::size_t i = 0; i < objects.size(); ++i) {
        EXPECT_TRUE(sameBody(*held[i], objects[i])) << objects[i].getUid();
    }
    EXPECT_TRUE(sameBody(response.getServiceData(), serviceData));
    // The value constructor takes no text or extra info, so both lists start empty.
    EXPECT_TRUE(response.getTextInfoArray().empty());
    EXPECT_TRUE(response.getExtraInfoArray().empty());
}

// Both lists are written after the seven objects and before ServiceData, with every textInfos
// before any extraInfo. Empty strings are still written as attributes.
TEST(GetQSSessionInfoResponse, WritesListsAfterTheObjectsAndBeforeServiceData)
{
    GetQSSessionInfoResponse response;
    response.addTextInfo(TextInfo("Display", "real"));
    response.addTextInfo(TextInfo("", ""));
    response.addExtraInfo(ExtraInfo("k", "v"));
    const std::string written = write(response);
    const std::string tail = defaultObjects() + R"(<ns1:textInfos displayName="Display" realName="real"/>)"
                                                R"(<ns1:textInfos displayName="" realName=""/>)"
                                                R"(<ns1:extraInfo key="k" value="v"/>)" +
                             serviceDataElement() + "</r>";
    // Guards the substr below, which would throw std::out_of_range if the written text were
    // shorter than the expected tail.
    ASSERT_GE(written.size(), tail.size());
    EXPECT_EQ(written.substr(written.size() - tail.size()), tail);
}

TEST(GetQSSessionInfoResponse, ReadsInterleavedListsInOrderAndAppends)
{
    // Children are unprefixed and interleaved, and one extraInfo comes after ServiceData. The
    // parser sorts each child into its own list by name, keeping document order.
    const auto parsed = document(R"(<r moduleNumber="7" isInV7Mode="true" serverVersion="V">)"
                                 R"(<textInfos displayName="t1"/><extraInfo key="e1"/><textInfos displayName="t2"/>)"
                                 R"(<ServiceData/><extraInfo key="e2"/></r>)");
    GetQSSessionInfoResponse response;
    // Parsing twice appends to the lists rather than replacing them, so each list holds its two
    // entries twice: t1, t2, t1, t2.
    response.parse(parsed.root());
    response.parse(parsed.root());
    EXPECT_EQ(response.getModuleNumber(), 7);
    EXPECT_TRUE(response.getIsInV7Mode());
    EXPECT_EQ(response.getServerVersion(), "V");
    std::vector<std::string> texts;
    for (const TextInfo& info : response.getTextInfoArray()) {
        texts.push_back(info.getDisplayName());
    }
    std::vector<std::string> keys;
    for (const ExtraInfo& info : response.getExtraInfoArray()) {
        keys.push_back(info.getKey());
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"t1", "t2", "t1", "t2"}));
    EXPECT_EQ(keys, (std::vector<std::string>{"e1", "e2", "e1", "e2"}));
}

TEST(GetQSSessionInfoResponse, RepeatedObjectChildIsParsedIntoTheSameBody)
{
    GetQSSessionInfoResponse response;
    ModelObject volume;
    // The response keeps the body it was given, so parsing into qsVolume changes volume itself.
    response.setQsVolume(volume);
    // A repeated child is parsed into that same body again, so the later uid "second" replaces
    // "first" rather than raising an error.
    response.parse(document(R"(<r><qsVolume uid="first"/><qsVolume uid="second"/></r>)").root());
    EXPECT_TRUE(sameBody(response.getQsVolume(), volume));
    EXPECT_EQ(volume.getUid(), "second");
}

TEST(GetQSSessionInfoResponse, UndeclaredChildThrowsAfterAttributesAndEarlierChildren)
{
    GetQSSessionInfoResponse response;
    // qSVolume differs from qsVolume only by case and is rejected. The attribute, the site child
    // and the one textInfos read before it stay set, so a failed parse leaves the response partly
    // filled.
    EXPECT_EQ(domFailure([&] {
                  response.parse(
                      document(R"(<r bypass="true"><site uid="s"/><textInfos/><qSVolume/></r>)").root());
              }),
              "Unexpected node name: qSVolume");
    EXPECT_TRUE(response.getBypass());
    EXPECT_EQ(response.getSite().getUid(), "s");
    EXPECT_EQ(response.getTextInfoArray().size(), 1u);
}

TEST(SessionInfoItems, ArgumentsInTableOrderAndEmptyStringsStillWritten)
{
    // Constructor arguments follow the table order: displayName then realName, and key then value.
    const TextInfo text("Display", "real");
    EXPECT_EQ(text.getDisplayName(), "Display");
    EXPECT_EQ(text.getRealName(), "real");
    const ExtraInfo extra("", "value");
    EXPECT_EQ(extra.getKey(), "");
    EXPECT_EQ(extra.getValue(), "value");
    // An empty key is still written as key="" rather than left out.
    EXPECT_EQ(write(extra), emptyRoot(kSession0701, R"( key="" value="value")"));
}

// ---- Object property policy

TEST(SetObjectPropertyPolicy, InputKeepsAnEmptyPolicyName)
{
    // An empty policy name is still written as an attribute.
    EXPECT_EQ(write(SetObjectPropertyPolicyInput("")), emptyRoot(kSession0701, R"( policyName="")"));
    SetObjectPropertyPolicyInput input("old");
    // Starting from "old" shows that parse really sets the name to "". The unknown child element
    // does not make this parse throw.
    input.parse(document(R"(<r policyName=""><child/></r>)").root());
    EXPECT_EQ(input.getPolicyName(), "");
}

TEST(SetObjectPropertyPolicy, OutputWritesAndReadsBothValues)
{
    // Round-trips both values. back starts with the opposite value, so a parse that set nothing
    // would fail the check.
    for (bool value : {true, false}) {
        const std::string written = write(SetObjectPropertyPolicyOutput(value));
        EXPECT_EQ(written, "<r" + in(kSession0701) + R"( out=")" + text(value) + R"("/>)");
        SetObjectPropertyPolicyOutput back(!value);
        back.parse(document(written).root());
        EXPECT_EQ(back.getOut(), value);
    }
    // A default-constructed output writes out="false".
    EXPECT_EQ(write(SetObjectPropertyPolicyOutput()), emptyRoot(kSession0701, R"( out="false")"));
}

}  // namespace
