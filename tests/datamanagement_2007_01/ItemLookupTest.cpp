// Item lookup by id: the request with its entries, preferences and relation
// filters, and the response with its item and revision entries.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/ServiceData.hpp"
#include "datamanagement_2007_01/GetItemFromIdInfo.hpp"
#include "datamanagement_2007_01/GetItemFromIdInput.hpp"
#include "datamanagement_2007_01/GetItemFromIdItemOutput.hpp"
#include "datamanagement_2007_01/GetItemFromIdItemRevOutput.hpp"
#include "datamanagement_2007_01/GetItemFromIdPref.hpp"
#include "datamanagement_2007_01/GetItemFromIdResponse.hpp"
#include "datamanagement_2007_01/RelationFilter.hpp"
#include "Dm0701TestSupport.hpp"

namespace {

using namespace Quillstone::Schemas::Core::_2007_01::Datamanagement;
using namespace dm0701_test;
using Quillstone::Schemas::Soa::_2006_03::Base::ServiceData;

// ---- Request ----

TEST(GetItemFromIdInput, DefaultWritesCountZeroAndAnEmptyPreferencesChild)
{
    const GetItemFromIdInput request;
    EXPECT_EQ(request.getNRev(), 0);
    // The expected text puts nRev as an attribute on the root and then an empty pref element; no
    // infos element is written because none were added.
    EXPECT_EQ(write(request), open(R"( nRev="0")") + "<ns1:pref></ns1:pref></r>");
}

TEST(GetItemFromIdInput, ValueConstructorTakesCountThenSharedPreferences)
{
    GetItemFromIdPref pref;
    // The constructor takes the count first and the preferences second, and the request keeps the
    // same body as pref, so a change made to pref after construction is seen through the request.
    GetItemFromIdInput request(4, pref);
    EXPECT_EQ(request.getNRev(), 4);
    EXPECT_TRUE(sameBody(request.getPref(), pref));

    // Entries come before the preferences in the written form, whatever the
    // order of building; a filter added through the caller's value shows.
    GetItemFromIdInfo info("item-7");
    info.addRevId("A");
    // An empty revision id is kept as an entry, not skipped, and is written as an empty revIds
    // element after "A".
    info.addRevId("");
    // The entry is added before the filter, but the written form still puts infos before pref
    // because the type fixes that order, not the order of the calls.
    request.addInfo(info);
    RelationFilter filter("rel-a");
    filter.addObjectTypeName("Bracket");
    filter.addObjectTypeName("Hinge");
    // The filter goes into the caller's pref after the request was built; it still appears under
    // ns1:pref because the request holds that same body.
    pref.addPref(filter);
    EXPECT_EQ(write(request), open(R"( nRev="4")") +
                                  R"(<ns1:infos itemId="item-7"><ns1:revIds>A</ns1:revIds><ns1:revIds></ns1:revIds></ns1:infos>)"
                                  R"(<ns1:pref><ns1:prefs relationTypeName="rel-a">)"
                                  "<ns1:objectTypeNames>Bracket</ns1:objectTypeNames>"
                                  "<ns1:objectTypeNames>Hinge</ns1:objectTypeNames>"
                                  "</ns1:prefs></ns1:pref></r>");
}

TEST(GetItemFromIdInput, ReadsEntriesAfterThePreferencesAndMergesTwoPreferencesChildren)
{
    GetItemFromIdInput request;
    // The copy is taken before parsing and shares the request's preferences body, so what the
    // parse puts into the request's preferences can be checked through pref.
    const GetItemFromIdPref pref = request.getPref();
    // Two pref children and two infos children are interleaved here. Each infos is appended to the
    // list in document order, and each pref is parsed into the one preferences body already held.
    parseInto(request, R"(<r nRev="2"><pref><prefs relationTypeName="rel-a"/></pref>)"
                       R"(<infos itemId="i1"><revIds>A</revIds><revIds/></infos>)"
                       R"(<pref><prefs relationTypeName="rel-b"><objectTypeNames>Panel</objectTypeNames></prefs></pref>)"
                       R"(<infos itemId="i2"/></r>)");
    EXPECT_EQ(request.getNRev(), 2);
    ASSERT_EQ(request.getInfoArray().size(), 2u);
    EXPECT_EQ(request.getInfoArray()[0].getItemId(), "i1");
    // The self-closing revIds reads as an empty string and keeps its place after "A".
    EXPECT_EQ(request.getInfoArray()[0].getRevIdArray(), (std::vector<std::string>{"A", ""}));
    EXPECT_EQ(request.getInfoArray()[1].getItemId(), "i2");

    // The request still holds the body captured before the parse, so the second pref child merged
    // into it rather than replacing it.
    EXPECT_TRUE(sameBody(request.getPref(), pref));
    // Merging gives two filters: rel-a from the first pref child and rel-b from the second, in
    // document order.
    ASSERT_EQ(pref.getPrefArray().size(), 2u);
    EXPECT_EQ(pref.getPrefArray()[0].getRelationTypeName(), "rel-a");
    EXPECT_EQ(pref.getPrefArray()[1].getRelationTypeName(), "rel-b");
    EXPECT_EQ(pref.getPrefArray()[1].getObjectTypeNameArray(), (std::vector<std::string>{"Panel"}));
}

TEST(GetItemFromIdInput, AFailingEntryIsNotAppendedAndEarlierOnesStay)
{
    GetItemFromIdInput request;
    // The lambda's parse is expected to fail, and the captured failure text is compared with the
    // exact message.
    EXPECT_EQ(domFailure([&] {
                  // The second entry holds revId, a child name the entry does not accept (it reads
                  // revIds), so reading stops there.
                  parseInto(request, R"(<r nRev="3"><infos itemId="good"/>)"
                                     R"(<infos itemId="bad"><revIds>A</revIds><revId>B</revId></infos></r>)");
              }),
              "Unexpected node name: revId");
    // The nRev attribute and the first complete entry were read before the failure and stay. The
    // failing "bad" entry is never appended, so the list holds one entry.
    EXPECT_EQ(request.getNRev(), 3);
    ASSERT_EQ(request.getInfoArray().size(), 1u);
    EXPECT_EQ(request.getInfoArray()[0].getItemId(), "good");
}

TEST(GetItemFromIdInput, MarksOnlyTheOutermostElement)
{
    GetItemFromIdInput request(1, GetItemFromIdPref());
    request.addInfo(GetItemFromIdInfo("i"));
    // Entries, preferences and a filter are filled in first, so the check runs over nested
    // children and not over an empty request.
    request.getPref().addPref(RelationFilter("rel-a"));
    expectMarkedAtRootOnly(request, "Quillstone::Schemas::Core::_2007_01::Datamanagement::GetItemFromIdInput");
}

// ---- Response ----

TEST(GetItemFromIdResponse, DefaultWritesOnlyTheBareServiceData)
{
    // With no outputs, the default response writes only its service data element inside the root.
    EXPECT_EQ(write(GetItemFromIdResponse()), open() + serviceDataElement() + "</r>");
}

TEST(GetItemFromIdResponse, WritesEntriesThenServiceDataAndReadsServiceDataFirst)
{
    GetItemFromIdItemRevOutput revision(object("rev-a"));
    revision.addDataset(object("ds-1"));
    revision.addDataset(object("ds-2"));
    GetItemFromIdItemOutput entry(object("item-1"));
    // This builds one item entry holding one revision, and that revision holds two datasets, so
    // the nested order can be checked in the written text.
    entry.addItemRevOutput(revision);
    ServiceData serviceData;
    // The response keeps the same body as serviceData, not a separate one.
    GetItemFromIdResponse response(serviceData);
    EXPECT_TRUE(sameBody(response.getServiceData(), serviceData));
    response.addOutput(entry);
    // A default entry is still written, with its item as an object element whose uid is empty.
    response.addOutput(GetItemFromIdItemOutput());

    // Outputs are written in the order they were added, and service data comes last. Inside
    // itemRevOutput, itemRevision comes before the datasets.
    EXPECT_EQ(write(response), open() + "<ns1:output>" + objectElement("item", "item-1") + "<ns1:itemRevOutput>" +
                                   objectElement("itemRevision", "rev-a") + objectElement("datasets", "ds-1") +
                                   objectElement("datasets", "ds-2") + "</ns1:itemRevOutput></ns1:output>" +
                                   "<ns1:output>" + objectElement("item", "") + "</ns1:output>" +
                                   serviceDataElement() + "</r>");

    // The input puts ServiceData first and places datasets on both sides of itemRevision. Reading
    // accepts that order, and the datasets keep their relative order: d1, then d2.
    const auto back = read<GetItemFromIdResponse>(
        R"(<r><ServiceData><updatedObjs uid="u"/></ServiceData><output><item uid="i"/>)"
        R"(<itemRevOutput><datasets uid="d1"/><itemRevision uid="rv"/><datasets uid="d2"/></itemRevOutput></output></r>)");
    EXPECT_EQ(back.getServiceData().getUpdatedObjArray().size(), 1u);
    ASSERT_EQ(back.getOutputArray().size(), 1u);
    // at(0) throws if the revision list came back empty, so the check fails cleanly instead of
    // reading past the end.
    const GetItemFromIdItemRevOutput& readRevision = back.getOutputArray()[0].getItemRevOutputArray().at(0);
    EXPECT_EQ(readRevision.getItemRevision().getUid(), "rv");
    ASSERT_EQ(readRevision.getDatasetArray().size(), 2u);
    EXPECT_EQ(readRevision.getDatasetArray()[0].getUid(), "d1");
    EXPECT_EQ(readRevision.getDatasetArray()[1].getUid(), "d2");
    // Each datasets element is read into its own object body, so the two entries do not share one.
    EXPECT_FALSE(sameBody(readRevision.getDatasetArray()[0], readRevision.getDatasetArray()[1]));
}

TEST(GetItemFromIdItemOutput, SharesItsItemAndParsesARepeatedItemIntoTheSameBody)
{
    ModelObject item = object("before");
    GetItemFromIdItemOutput entry(item);
    // The entry shares the item body, so the uid set after construction is the one written:
    // "after", not "before".
    item.setUid("after");
    EXPECT_EQ(write(entry), open() + objectElement("item", "after") + "</r>");

    // Both item children parse into the one held item, and the later one wins: the uid goes
    // "first" and then "second".
    parseInto(entry, R"(<r><item uid="first"/><item uid="second"/></r>)");
    EXPECT_TRUE(sameBody(entry.getItem(), item));
    EXPECT_EQ(item.getUid(), "second");
}

}  // namespace
