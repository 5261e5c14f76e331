// Preferences of both session releases. The two releases each have a
// GetPreferencesInput of their own; both are used here side by side, so a
// clash of their headers or classes would not build.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/Preference.hpp"
#include "base/Preferences.hpp"
#include "base/RefId.hpp"
#include "base/ServiceData.hpp"
#include "session/core_2006_03/GetPreferencesInput.hpp"
#include "session/core_2006_03/PrefSetting.hpp"
#include "session/core_2006_03/PreferencesResponse.hpp"
#include "session/core_2006_03/SetPreferencesInput.hpp"
#include "session/core_2007_01/GetPreferencesInput.hpp"
#include "session/core_2007_01/MultiPreferencesResponse.hpp"
#include "session/core_2007_01/ReturnedPreferences.hpp"
#include "session/core_2007_01/ScopedPreferenceNames.hpp"
#include "support/BodyAccess.hpp"
#include "SessionTestSupport.hpp"

namespace {

namespace s0603 = Quillstone::Schemas::Core::_2006_03::Session;
namespace s0701 = Quillstone::Schemas::Core::_2007_01::Session;
using namespace session_test;
using Quillstone::Schemas::Soa::_2006_03::Base::Preference;
using Quillstone::Schemas::Soa::_2006_03::Base::Preferences;
using Quillstone::Schemas::Soa::_2006_03::Base::ServiceData;
using qs_test::expectWrittenForms;
using qs_test::sameBody;

// ---- Argument order: scope first in one release, name first in the other

TEST(PreferenceArguments, PrefSettingTakesScopeThenName)
{
    // PrefSetting takes the scope first and the name second, and writes prefScope before prefName.
    const s0603::PrefSetting setting("site", "QS_Color");
    EXPECT_EQ(setting.getPrefScope(), "site");
    EXPECT_EQ(setting.getPrefName(), "QS_Color");
    EXPECT_EQ(write(setting), openRoot(kSession0603, R"( prefScope="site" prefName="QS_Color")") + "</r>");
}

TEST(PreferenceArguments, ReturnedPreferencesTakesNameThenScope)
{
    // ReturnedPreferences takes the name first and the scope second, so the same two strings go in
    // the other order than for PrefSetting.
    const s0701::ReturnedPreferences returned("QS_Color", "site");
    EXPECT_EQ(returned.getName(), "QS_Color");
    EXPECT_EQ(returned.getScope(), "site");
    EXPECT_EQ(write(returned), openRoot(kSession0701, R"( name="QS_Color" scope="site")") + "</r>");
}

// ---- Types with a text or element list: never the empty-element form

TEST(PreferenceLists, WithoutItemsAreStartAndEndTag)
{
    // Each row holds a label, the written text and the expected text; even with no list items each
    // type writes a start and an end tag, and its attributes appear empty rather than left out.
    expectWrittenForms({
        {"PrefSetting", write(s0603::PrefSetting()), openRoot(kSession0603, R"( prefScope="" prefName="")") + "</r>"},
        {"SetPreferencesInput", write(s0603::SetPreferencesInput()), openRoot(kSession0603) + "</r>"},
        {"GetPreferencesInput 2006-03", write(s0603::GetPreferencesInput()), openRoot(kSession0603, R"( prefScope="")") + "</r>"},
        {"ScopedPreferenceNames", write(s0701::ScopedPreferenceNames()), openRoot(kSession0701, R"( scope="")") + "</r>"},
        {"GetPreferencesInput 2007-01", write(s0701::GetPreferencesInput()), openRoot(kSession0701) + "</r>"},
        {"ReturnedPreferences", write(s0701::ReturnedPreferences()), openRoot(kSession0701, R"( name="" scope="")") + "</r>"},
    });
}

// ---- Release 2006-03

TEST(PrefSetting, WritesValuesAsPrefixedEscapedTextsAndReadsThemBack)
{
    // One value needs escaping and one is empty, and both are expected to come back unchanged when
    // the written text is read.
    s0603::PrefSetting setting("user", "QS_Filter");
    setting.addPrefValue("a<b");
    setting.addPrefValue("");
    const std::string text = write(setting);
    EXPECT_EQ(text, openRoot(kSession0603, R"( prefScope="user" prefName="QS_Filter")") +
                        "<ns1:prefValues>a&lt;b</ns1:prefValues><ns1:prefValues></ns1:prefValues></r>");

    const auto back = read<s0603::PrefSetting>(text);
    EXPECT_EQ(back.getPrefScope(), "user");
    EXPECT_EQ(back.getPrefName(), "QS_Filter");
    EXPECT_EQ(back.getPrefValueArray(), (std::vector<std::string>{"a<b", ""}));
}

TEST(PrefSetting, ParsingAppendsAfterTheValuesItHolds)
{
    s0603::PrefSetting setting("s", "n");
    setting.addPrefValue("old");
    // The attributes are replaced by those of the element, but the values are appended after "old"
    // rather than replacing it.
    setting.parse(document(R"(<r prefScope="s2" prefName="n2"><prefValues>new</prefValues></r>)").root());
    EXPECT_EQ(setting.getPrefValueArray(), (std::vector<std::string>{"old", "new"}));
    EXPECT_EQ(setting.getPrefScope(), "s2");
}

TEST(SetPreferencesInput, ReadsEachSettingIntoABodyOfItsOwnAndDoublesOnASecondParse)
{
    // Three settings, only the second with a value, so that each one's fields can be checked for
    // landing in its own item.
    const auto parsed = document(R"(<r><settings prefScope="1" prefName="a"/><settings prefScope="2" prefName="b">)"
                                 R"(<prefValues>v</prefValues></settings><settings prefScope="3" prefName="c"/></r>)");
    s0603::SetPreferencesInput input;
    input.parse(parsed.root());
    const auto& settings = input.getSettingArray();
    ASSERT_EQ(settings.size(), 3u);
    EXPECT_EQ(settings[0].getPrefName(), "a");
    EXPECT_EQ(settings[1].getPrefValueArray(), std::vector<std::string>{"v"});
    EXPECT_EQ(settings[2].getPrefScope(), "3");
    // Each setting is read into a new body, so no two items share one.
    EXPECT_FALSE(sameBody(settings[0], settings[1]));

    // A second parse of the same root appends three more settings, so the fourth item is the first
    // setting again.
    input.parse(parsed.root());
    ASSERT_EQ(input.getSettingArray().size(), 6u);
    EXPECT_EQ(input.getSettingArray()[3].getPrefName(), "a");
}

TEST(SetPreferencesInput, WritesSettingsPrefixedAndSharesThemThroughSetArray)
{
    std::vector<s0603::PrefSetting> settings{s0603::PrefSetting("s", "n")};
    s0603::SetPreferencesInput input;
    // The settings are shared, so a value added to the caller's setting after setSettingArray
    // appears in the written output.
    input.setSettingArray(settings);
    settings[0].addPrefValue("v");
    EXPECT_EQ(write(input), openRoot(kSession0603) + R"(<ns1:settings prefScope="s" prefName="n">)"
                                        R"(<ns1:prefValues>v</ns1:prefValues></ns1:settings></r>)");
}

TEST(PreferencesResponse, WritesPreferencesAndServiceDataBothWithoutPrefix)
{
    // Unlike the other children in these responses, Preferences is written without a prefix and
    // declares the base URI both as its default namespace and as ns2, then ServiceData follows.
    EXPECT_EQ(write(s0603::PreferencesResponse()),
              openRoot(kSession0603) + R"(<Preferences xmlns=")" + kBaseUri + R"(" xmlns:ns2=")" + kBaseUri + R"("></Preferences>)" + serviceDataElement() + "</r>");
}

TEST(PreferencesResponse, ValueConstructorSharesBothMembers)
{
    Preferences preferences;
    ServiceData serviceData;
    // Both members share the caller's bodies, so a preference added to the caller's Preferences
    // afterwards is seen through the response.
    const s0603::PreferencesResponse response(preferences, serviceData);
    EXPECT_TRUE(sameBody(response.getPreferences(), preferences));
    EXPECT_TRUE(sameBody(response.getServiceData(), serviceData));
    Preference preference;
    preference.setName("QS_Color");
    preferences.addPref(preference);
    ASSERT_EQ(response.getPreferences().getPrefArray().size(), 1u);
}

TEST(PreferencesResponse, ReadsBothChildrenInAnyOrderIntoTheExistingBodies)
{
    s0603::PreferencesResponse response;
    const Preferences before = response.getPreferences();
    // ServiceData comes first and Preferences twice; the order of children does not matter, and
    // each Preferences child is read into the body the response already held.
    response.parse(document(R"(<r xmlns:b="urn:b"><ServiceData><b:plainObjs uid="o"/></ServiceData>)"
                            R"(<Preferences><b:prefs name="one" scope="s"/></Preferences>)"
                            R"(<Preferences><b:prefs name="two" scope="s"/></Preferences></r>)")
                       .root());
    EXPECT_TRUE(sameBody(response.getPreferences(), before));
    ASSERT_EQ(before.getPrefArray().size(), 2u);  // the second child went into the same body
    EXPECT_EQ(before.getPrefArray()[1].getName(), "two");
    ASSERT_EQ(response.getServiceData().getPlainObjArray().size(), 1u);

    // A later parse without a Preferences child leaves the existing body and its two preferences
    // as they were.
    response.parse(document(R"(<r><ServiceData/></r>)").root());
    EXPECT_TRUE(sameBody(response.getPreferences(), before));
    EXPECT_EQ(before.getPrefArray().size(), 2u);
}

TEST(PreferencesResponse, LowerCasePreferencesIsAnotherName)
{
    // Child names are matched with their letter case, so lowercase preferences is refused with the
    // parse failure.
    s0603::PreferencesResponse response;
    EXPECT_EQ(domFailure([&] { response.parse(document(R"(<r><preferences/></r>)").root()); }),
              "Unexpected node name: preferences");
}

// ---- Release 2007-01

TEST(GetPreferencesInput2007, WritesScopedNamesPrefixedAndReadsThemBack)
{
    // The second scoped request has no names, so the output also shows how an empty names list is
    // written inside a prefixed requestedPrefs element.
    s0701::ScopedPreferenceNames site("site");
    site.addName("A");
    site.addName("B");
    s0701::GetPreferencesInput input;
    input.addRequestedPref(site);
    input.addRequestedPref(s0701::ScopedPreferenceNames("user"));
    const std::string text = write(input);
    EXPECT_EQ(text, openRoot(kSession0701) + R"(<ns1:requestedPrefs scope="site"><ns1:names>A</ns1:names>)"
                                R"(<ns1:names>B</ns1:names></ns1:requestedPrefs>)"
                                R"(<ns1:requestedPrefs scope="user"></ns1:requestedPrefs></r>)");

    // Reading the written text back gives both scopes in order, the first with names A and B and
    // the second with none.
    const auto back = read<s0701::GetPreferencesInput>(text);
    const auto& prefs = back.getRequestedPrefArray();
    ASSERT_EQ(prefs.size(), 2u);
    EXPECT_EQ(prefs[0].getScope(), "site");
    EXPECT_EQ(prefs[0].getNameArray(), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(prefs[1].getScope(), "user");
    EXPECT_TRUE(prefs[1].getNameArray().empty());
}

TEST(MultiPreferencesResponse, WritesPreferencesPrefixedUnlikeTheOlderRelease)
{
    // In this release each preference is written as a prefixed lowercase preferences element with
    // its values as ns1:values children, followed by ServiceData.
    s0701::ReturnedPreferences returned("QS_Color", "site");
    returned.addValue("red");
    s0701::MultiPreferencesResponse response;
    response.addPreference(returned);
    EXPECT_EQ(write(response), openRoot(kSession0701) + R"(<ns1:preferences name="QS_Color" scope="site">)"
                                           R"(<ns1:values>red</ns1:values></ns1:preferences>)" +
                                   serviceDataElement() + "</r>");
}

TEST(MultiPreferencesResponse, ReadsItemsInDocumentOrderWhereverServiceDataIsAndAppends)
{
    // ServiceData sits between the first and second preferences, and reading is expected to keep
    // document order regardless.
    const auto parsed = document(R"(<r><preferences name="a" scope="s"/><ServiceData/>)"
                                 R"(<preferences name="b" scope="s"><values>1</values><values>2</values></preferences>)"
                                 R"(<preferences name="c" scope="s"/></r>)");
    ServiceData serviceData;
    s0701::MultiPreferencesResponse response(serviceData);
    // The item added before parsing stays first; parsed items are appended after it.
    response.addPreference(s0701::ReturnedPreferences("held", "s"));
    response.parse(parsed.root());
    const auto& items = response.getPreferenceArray();
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].getName(), "held");
    EXPECT_EQ(items[1].getName(), "a");
    EXPECT_EQ(items[2].getName(), "b");
    EXPECT_EQ(items[2].getValueArray(), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(items[3].getName(), "c");
    // The ServiceData passed to the constructor is still the body the response holds after the
    // parse.
    EXPECT_TRUE(sameBody(response.getServiceData(), serviceData));
}

TEST(MultiPreferencesResponse, RejectsTheOlderReleasesPreferencesChild)
{
    s0701::MultiPreferencesResponse response;
    EXPECT_EQ(domFailure([&] {
                  // The lowercase preferences child is read before the capitalised Preferences
                  // child makes the parse fail, so one item stays.
                  response.parse(document(R"(<r><preferences name="a" scope="s"/><Preferences/></r>)").root());
              }),
              "Unexpected node name: Preferences");
    EXPECT_EQ(response.getPreferenceArray().size(), 1u);
}

// ---- The two GetPreferencesInput classes

TEST(GetPreferencesInputReleases, EachRejectsTheOthersChild)
{
    // The older request starts with scope "site"; the parse overwrites it with "user" and reads
    // the A name before failing on requestedPrefs.
    s0603::GetPreferencesInput older("site");
    EXPECT_EQ(domFailure([&] {
                  older.parse(document(R"(<r prefScope="user"><prefNames>A</prefNames>)"
                                       R"(<requestedPrefs scope="s"/></r>)")
                                  .root());
              }),
              "Unexpected node name: requestedPrefs");
    EXPECT_EQ(older.getPrefScope(), "user");
    EXPECT_EQ(older.getPrefNameArray(), std::vector<std::string>{"A"});

    s0701::GetPreferencesInput newer;
    EXPECT_EQ(domFailure([&] {
                  // The newer request reads one requestedPrefs child before failing on the older
                  // release's prefNames child.
                  newer.parse(document(R"(<r><requestedPrefs scope="s"/><prefNames>A</prefNames></r>)").root());
              }),
              "Unexpected node name: prefNames");
    EXPECT_EQ(newer.getRequestedPrefArray().size(), 1u);
}

TEST(GetPreferencesInputReleases, MarkTheirOwnNamespace)
{
    {
        // Each release's class records marks under its own namespace name, one checked for a write
        // and the other for a read.
        RecordedMarks marks;
        write(s0603::GetPreferencesInput("s"));
        EXPECT_EQ(marks.marks(),
                  RecordedMarks::pairOf("Quillstone::Schemas::Core::_2006_03::Session::GetPreferencesInput::outputXML"));
    }
    {
        RecordedMarks marks;
        read<s0701::GetPreferencesInput>("<r/>");
        EXPECT_EQ(marks.marks(),
                  RecordedMarks::pairOf("Quillstone::Schemas::Core::_2007_01::Session::GetPreferencesInput::parse"));
    }
}

}  // namespace
