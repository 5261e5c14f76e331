// Item id and revision id generation: bool flags and int keys, and two
// responses whose index entries look alike but differ in the shape of "value"
// (a list of pairs for item ids, a single element for revision ids).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/ServiceData.hpp"
#include "datamanagement_2006_03/GenerateItemIdsAndInitialRevisionIdsInput.hpp"
#include "datamanagement_2006_03/GenerateItemIdsAndInitialRevisionIdsProperties.hpp"
#include "datamanagement_2006_03/GenerateItemIdsAndInitialRevisionIdsResponse.hpp"
#include "datamanagement_2006_03/GenerateRevisionIdsInput.hpp"
#include "datamanagement_2006_03/GenerateRevisionIdsProperties.hpp"
#include "datamanagement_2006_03/GenerateRevisionIdsResponse.hpp"
#include "datamanagement_2006_03/IndexToIdMap.hpp"
#include "datamanagement_2006_03/IndexToRevIdMap.hpp"
#include "datamanagement_2006_03/ItemIdsAndInitialRevisionIds.hpp"
#include "datamanagement_2006_03/RevisionIds.hpp"
#include "DmTestSupport.hpp"

namespace {

using namespace Quillstone::Schemas::Core::_2006_03::Datamanagement;
using namespace dm_test;
using qs_test::sameBody;

// ---- Item id generation ----

TEST(ItemIdsAndInitialRevisionIds, DefaultIsOneEmptyElementWithBothFlagsFalse)
{
    const ItemIdsAndInitialRevisionIds pair;
    EXPECT_FALSE(pair.getIsItemModify());
    EXPECT_FALSE(pair.getIsRevModify());
    // The default pair writes no children, only four attributes in the order isItemModify,
    // isRevModify, newRevId, newItemId, with both flags as "false" and both ids empty.
    EXPECT_EQ(write(pair), emptyRoot(kDm, R"( isItemModify="false" isRevModify="false" newRevId="" newItemId="")"));
}

TEST(ItemIdsAndInitialRevisionIds, ValueConstructorKeepsFlagsItemFirstAndIdsRevisionFirst)
{
    // The flags are ordered item, revision; the ids revision, item. Different
    // values on each side of both pairs show a swap in either.
    const ItemIdsAndInitialRevisionIds itemOnly(true, false, "B", "000042");
    EXPECT_TRUE(itemOnly.getIsItemModify());
    EXPECT_FALSE(itemOnly.getIsRevModify());
    EXPECT_EQ(itemOnly.getNewRevId(), "B");
    EXPECT_EQ(itemOnly.getNewItemId(), "000042");
    EXPECT_EQ(write(itemOnly), emptyRoot(kDm, R"( isItemModify="true" isRevModify="false" newRevId="B" newItemId="000042")"));

    // revisionOnly and both cover the other two flag combinations. A constructor that fed one
    // argument into both flags would fail at least one of them.
    const ItemIdsAndInitialRevisionIds revisionOnly(false, true, "C", "000043");
    EXPECT_FALSE(revisionOnly.getIsItemModify());
    EXPECT_TRUE(revisionOnly.getIsRevModify());

    const ItemIdsAndInitialRevisionIds both(true, true, "D", "000044");
    EXPECT_TRUE(both.getIsItemModify());
    EXPECT_TRUE(both.getIsRevModify());
}

TEST(ItemIdsAndInitialRevisionIds, ReadsItsAttributesAndIgnoresChildren)
{
    const auto pair = read<ItemIdsAndInitialRevisionIds>(
        "<r" + kInDm + R"( isItemModify="false" isRevModify="1" newRevId="A" newItemId="7"><value/><bogus/></r>)");
    EXPECT_FALSE(pair.getIsItemModify());
    EXPECT_TRUE(pair.getIsRevModify());
    EXPECT_EQ(pair.getNewRevId(), "A");
    EXPECT_EQ(pair.getNewItemId(), "7");
}

TEST(IndexToIdMap, WritesTheKeyThenOneValueChildPerPairInOrderAndSharesThePairs)
{
    IndexToIdMap entry(3);
    ItemIdsAndInitialRevisionIds first(true, false, "A", "1");
    entry.addValue(first);
    entry.addValue(ItemIdsAndInitialRevisionIds(false, true, "B", "2"));
    // The entry holds the same pair body as first, so the change made after addValue appears in
    // the written text. The value children follow the key attribute in the order they were added.
    first.setNewItemId("changed later");
    EXPECT_EQ(entry.getKey(), 3);
    EXPECT_TRUE(sameBody(entry.getValueArray()[0], first));
    EXPECT_EQ(write(entry),
              openRoot(kDm, R"( key="3")") +
                  R"(<ns1:value isItemModify="true" isRevModify="false" newRevId="A" newItemId="changed later"/>)"
                  R"(<ns1:value isItemModify="false" isRevModify="true" newRevId="B" newItemId="2"/></r>)");
}

TEST(IndexToIdMap, ParsingAppendsPairsWithBodiesOfTheirOwn)
{
    IndexToIdMap entry(1);
    entry.addValue(ItemIdsAndInitialRevisionIds(false, false, "held", "held"));
    // The parsed key -5 replaces 1, which shows negative keys are read. The held pair stays at
    // index 0 and the two parsed pairs are appended after it.
    parseInto(entry, "<r" + kInDm + R"( key="-5"><value newItemId="x"/><value newItemId="y"/></r>)");
    EXPECT_EQ(entry.getKey(), -5);
    ASSERT_EQ(entry.getValueArray().size(), 3u);
    EXPECT_EQ(entry.getValueArray()[0].getNewItemId(), "held");
    EXPECT_EQ(entry.getValueArray()[1].getNewItemId(), "x");
    EXPECT_EQ(entry.getValueArray()[2].getNewItemId(), "y");
    // Each parsed value child gets a body of its own, unlike the single-object fields in other
    // types, which are reused.
    EXPECT_FALSE(sameBody(entry.getValueArray()[1], entry.getValueArray()[2]));
    // The source has no namespace declaration, yet the failure still reports the unknown name
    // "values".
    EXPECT_EQ(domFailure([&] { parseInto(entry, "<r><values/></r>"); }), "Unexpected node name: values");
}

TEST(GenerateItemIdsAndInitialRevisionIdsProperties, ValueConstructorAndWrittenForm)
{
    ModelObject item = object("item");
    const GenerateItemIdsAndInitialRevisionIdsProperties properties(5, "Part", item);
    EXPECT_EQ(properties.getCount(), 5);
    EXPECT_EQ(properties.getItemType(), "Part");
    EXPECT_TRUE(sameBody(properties.getItem(), item));
    EXPECT_EQ(write(properties), openRoot(kDm, R"( count="5" itemType="Part")") + objectElement("item", "item") + "</r>");

    const GenerateItemIdsAndInitialRevisionIdsProperties fallback;
    // The default count is not fixed here; the expected text takes it from getCount, so only the
    // layout is checked: count, then an empty itemType, then an item child with an empty uid.
    EXPECT_EQ(write(fallback), openRoot(kDm, R"( count=")" + std::to_string(fallback.getCount()) + R"(" itemType="")") +
                                   objectElement("item", "") + "</r>");
}

TEST(GenerateItemIdsAndInitialRevisionIdsProperties, ASecondItemChildIsReadIntoTheSameBody)
{
    GenerateItemIdsAndInitialRevisionIdsProperties properties;
    const ModelObject item = properties.getItem();
    // Both item children are read into the object held before parsing, so the later uid "second"
    // is what remains, and the count attribute "2" is read as the number 2.
    parseInto(properties, "<r" + kInDm + R"( count="2" itemType="t"><item uid="first"/><item uid="second"/></r>)");
    EXPECT_TRUE(sameBody(properties.getItem(), item));
    EXPECT_EQ(item.getUid(), "second");
    EXPECT_EQ(properties.getCount(), 2);
}

TEST(GenerateItemIdsAndInitialRevisionIdsInput, FailureInTheSecondEntryKeepsTheFirstOnly)
{
    GenerateItemIdsAndInitialRevisionIdsInput request;
    EXPECT_EQ(domFailure([&] {
                  // The first input completes. The second fails on its count child, which is not
                  // accepted as an element, and is not appended, so only the entry with itemType
                  // "a" remains.
                  parseInto(request, "<r" + kInDm + R"(><input count="1" itemType="a"/>)"
                                     R"(<input count="2" itemType="b"><item/><count>3</count></input></r>)");
              }),
              "Unexpected node name: count");
    ASSERT_EQ(request.getInputArray().size(), 1u);
    EXPECT_EQ(request.getInputArray()[0].getItemType(), "a");
}

TEST(GenerateItemIdsAndInitialRevisionIdsResponse, DefaultAndFilledWrittenForms)
{
    // A response with no entries still writes its ServiceData element.
    EXPECT_EQ(write(GenerateItemIdsAndInitialRevisionIdsResponse()),
              openRoot(kDm) + serviceDataElement() + "</r>");

    GenerateItemIdsAndInitialRevisionIdsResponse response;
    IndexToIdMap entry(0);
    entry.addValue(ItemIdsAndInitialRevisionIds());
    response.addOutputItemIdsAndInitialRevisionId(entry);
    // The entry is written under the list name outputItemIdsAndInitialRevisionIds with key 0 and
    // its one default pair as a value child.
    EXPECT_EQ(write(response), openRoot(kDm) + R"(<ns1:outputItemIdsAndInitialRevisionIds key="0">)"
                                             R"(<ns1:value isItemModify="false" isRevModify="false" newRevId="" newItemId=""/>)"
                                             "</ns1:outputItemIdsAndInitialRevisionIds>" + serviceDataElement() + "</r>");
}

TEST(GenerateItemIdsAndInitialRevisionIdsResponse, ReadsByNameAndRejectsTheRevisionResponsesList)
{
    GenerateItemIdsAndInitialRevisionIdsResponse response;
    const std::string text = "<r" + kInDm + R"(><ServiceData><plainObjs uid="p"/></ServiceData>)"
                             R"(<outputItemIdsAndInitialRevisionIds key="1"><value newItemId="a"/></outputItemIdsAndInitialRevisionIds>)"
                             R"(<outputItemIdsAndInitialRevisionIds key="2"/></r>)";
    parseInto(response, text);
    parseInto(response, text);
    // Two parses of two entries give four. Index 2 is the first entry of the second pass, key 1
    // with value "a".
    ASSERT_EQ(response.getOutputItemIdsAndInitialRevisionIdArray().size(), 4u);
    EXPECT_EQ(response.getOutputItemIdsAndInitialRevisionIdArray()[2].getKey(), 1);
    EXPECT_EQ(response.getOutputItemIdsAndInitialRevisionIdArray()[2].getValueArray()[0].getNewItemId(), "a");
    // ServiceData also accumulates across parses: one plainObjs per pass gives two.
    EXPECT_EQ(response.getServiceData().getPlainObjArray().size(), 2u);

    // outputRevisionIds is the list name of the revision id response and is refused here.
    EXPECT_EQ(domFailure([&] { parseInto(response, "<r" + kInDm + R"(><outputRevisionIds key="1"/></r>)"); }),
              "Unexpected node name: outputRevisionIds");
}

// ---- Revision id generation ----

TEST(RevisionIds, DefaultAndValueConstructor)
{
    const RevisionIds fallback;
    EXPECT_FALSE(fallback.getIsModify());
    EXPECT_EQ(write(fallback), emptyRoot(kDm, R"( isModify="false" newRevId="")"));

    // The flag and the id each have their own constructor argument, checked through both the
    // getters and the written attributes.
    const RevisionIds revision(true, "B");
    EXPECT_TRUE(revision.getIsModify());
    EXPECT_EQ(revision.getNewRevId(), "B");
    EXPECT_EQ(write(revision), emptyRoot(kDm, R"( isModify="true" newRevId="B")"));
}

TEST(GenerateRevisionIdsProperties, HasNoCount)
{
    ModelObject item = object("item");
    const GenerateRevisionIdsProperties properties("Part", item);
    EXPECT_EQ(properties.getItemType(), "Part");
    EXPECT_TRUE(sameBody(properties.getItem(), item));
    // The default writes only itemType plus the item child; there is no count attribute.
    EXPECT_EQ(write(GenerateRevisionIdsProperties()), openRoot(kDm, R"( itemType="")") + objectElement("item", "") + "</r>");

    // A count taken over from an item id request is not part of the entry.
    const auto parsed = read<GenerateRevisionIdsProperties>("<r" + kInDm + R"( count="4" itemType="Part"><item uid="i"/></r>)");
    // The count attribute in the source does not make reading fail, but it is not kept, so the
    // written form drops it.
    EXPECT_EQ(write(parsed), openRoot(kDm, R"( itemType="Part")") + objectElement("item", "i") + "</r>");
}

TEST(IndexToRevIdMap, DefaultWritesItsKeyAndExactlyOneDefaultValue)
{
    const IndexToRevIdMap entry;
    // A default entry writes exactly one value child with default flags, and its key comes from
    // getKey because the default key is not fixed here.
    EXPECT_EQ(write(entry), openRoot(kDm, R"( key=")" + std::to_string(entry.getKey()) + R"(")") +
                                R"(<ns1:value isModify="false" newRevId=""/></r>)");
}

TEST(IndexToRevIdMap, ValueConstructorSharesTheRevisionIds)
{
    RevisionIds revision(false, "A");
    const IndexToRevIdMap entry(7, revision);
    // The change made after construction shows through getValue and the written text, so the entry
    // holds the caller's RevisionIds object.
    revision.setNewRevId("B");
    EXPECT_EQ(entry.getKey(), 7);
    EXPECT_EQ(entry.getValue().getNewRevId(), "B");
    EXPECT_EQ(write(entry), openRoot(kDm, R"( key="7")") + R"(<ns1:value isModify="false" newRevId="B"/></r>)");
}

TEST(IndexToRevIdMap, EachValueChildIsReadIntoTheOneBody)
{
    IndexToRevIdMap entry(1, RevisionIds(true, "held"));
    const RevisionIds value = entry.getValue();

    // A parse with no value children leaves the held body and both of its fields as they were.
    parseInto(entry, "<r" + kInDm + R"( key="2"/>)");
    EXPECT_TRUE(sameBody(entry.getValue(), value));
    EXPECT_EQ(value.getNewRevId(), "held");
    EXPECT_TRUE(value.getIsModify());

    // Every attribute is read each time, present or not: the second child,
    // which has no flag, leaves the flag at what an absent attribute reads as.
    parseInto(entry, "<r" + kInDm + R"( key="3"><value isModify="true" newRevId="A"/><value newRevId="B"/></r>)");
    // Both value children are read into the same held body one after the other, and the parsed key
    // 3 replaces the earlier key.
    EXPECT_EQ(entry.getKey(), 3);
    EXPECT_TRUE(sameBody(entry.getValue(), value));
    EXPECT_EQ(value.getNewRevId(), "B");
    EXPECT_FALSE(value.getIsModify());
}

TEST(GenerateRevisionIdsInput, ParsingTwiceDoublesTheListAndAFailingEntryIsDropped)
{
    GenerateRevisionIdsInput request;
    const std::string text = "<r" + kInDm + R"(><input itemType="a"/><input itemType="b"/></r>)";
    parseInto(request, text);
    // As with the other requests, a second parse of the same text appends, which brings the list
    // from two entries to four.
    parseInto(request, text);
    ASSERT_EQ(request.getInputArray().size(), 4u);
    EXPECT_EQ(request.getInputArray()[3].getItemType(), "b");

    // The value child is not accepted inside an input entry, so the failing entry is dropped and
    // the count stays at four.
    EXPECT_EQ(domFailure([&] { parseInto(request, "<r" + kInDm + R"(><input itemType="c"><value/></input></r>)"); }),
              "Unexpected node name: value");
    EXPECT_EQ(request.getInputArray().size(), 4u);
}

TEST(GenerateRevisionIdsResponse, WritesEntriesThenServiceDataAndRejectsTheItemIdResponsesList)
{
    GenerateRevisionIdsResponse response;
    response.addOutputRevisionId(IndexToRevIdMap(4, RevisionIds(true, "C")));
    // The entry is written under outputRevisionIds with its single value child, and ServiceData
    // comes after all entries.
    EXPECT_EQ(write(response), openRoot(kDm) + R"(<ns1:outputRevisionIds key="4">)"
                                             R"(<ns1:value isModify="true" newRevId="C"/></ns1:outputRevisionIds>)" +
                                             serviceDataElement() + "</r>");

    // Parsing appends key 5 after the entry already added, which gives two entries.
    parseInto(response, "<r" + kInDm + R"(><ServiceData/><outputRevisionIds key="5"><value newRevId="D"/></outputRevisionIds></r>)");
    ASSERT_EQ(response.getOutputRevisionIdArray().size(), 2u);
    EXPECT_EQ(response.getOutputRevisionIdArray()[1].getValue().getNewRevId(), "D");

    // The item id list name is refused by the revision id response.
    EXPECT_EQ(domFailure([&] { parseInto(response, "<r" + kInDm + R"(><outputItemIdsAndInitialRevisionIds/></r>)"); }),
              "Unexpected node name: outputItemIdsAndInitialRevisionIds");
}

}  // namespace
