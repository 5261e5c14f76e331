// Save as new item, where-used and where-referenced. The two where-infos put
// their level in different places, and the save-as entry names the revision
// before the item; distinct values in each argument show a swap.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/ServiceData.hpp"
#include "datamanagement_2007_01/InputToNewItemMap.hpp"
#include "datamanagement_2007_01/SaveAsNewItemInfo.hpp"
#include "datamanagement_2007_01/SaveAsNewItemInput.hpp"
#include "datamanagement_2007_01/SaveAsNewItemOutput.hpp"
#include "datamanagement_2007_01/SaveAsNewItemResponse.hpp"
#include "datamanagement_2007_01/WhereReferencedInfo.hpp"
#include "datamanagement_2007_01/WhereReferencedInput.hpp"
#include "datamanagement_2007_01/WhereReferencedOutput.hpp"
#include "datamanagement_2007_01/WhereReferencedResponse.hpp"
#include "datamanagement_2007_01/WhereUsedInput.hpp"
#include "datamanagement_2007_01/WhereUsedOutput.hpp"
#include "datamanagement_2007_01/WhereUsedParentInfo.hpp"
#include "datamanagement_2007_01/WhereUsedResponse.hpp"
#include "Dm0701TestSupport.hpp"

namespace {

using namespace Quillstone::Schemas::Core::_2007_01::Datamanagement;
using namespace dm0701_test;
using Quillstone::Schemas::Soa::_2006_03::Base::ServiceData;

// ---- Save as new item ----

TEST(SaveAsNewItemInfo, DefaultWritesFiveEmptyAttributesAndTwoDefaultObjects)
{
    // Attributes are written in a fixed order (clientId, name, description, revId, itemId) as
    // empty strings. After them come itemRevision and folder, as object elements with empty uids.
    EXPECT_EQ(write(SaveAsNewItemInfo()), open(R"( clientId="" name="" description="" revId="" itemId="")") +
                                              objectElement("itemRevision", "") + objectElement("folder", "") + "</r>");
}

TEST(SaveAsNewItemInfo, ValueConstructorTakesRevisionIdBeforeItemId)
{
    const ModelObject revision = object("rev-src");
    const ModelObject folder = object("folder-dst");
    // The argument order is clientId, name, description, revId, itemId, revision, folder. Giving
    // revId "B" and itemId "item-9" distinct values makes a swap fail the getters below.
    const SaveAsNewItemInfo info("c-1", "Bracket copy", "second cut", "B", "item-9", revision, folder);
    EXPECT_EQ(info.getClientId(), "c-1");
    EXPECT_EQ(info.getName(), "Bracket copy");
    EXPECT_EQ(info.getDescription(), "second cut");
    EXPECT_EQ(info.getRevId(), "B");
    EXPECT_EQ(info.getItemId(), "item-9");
    // Both objects are held as the same bodies as the caller's values, not as separate ones.
    EXPECT_TRUE(sameBody(info.getItemRevision(), revision));
    EXPECT_TRUE(sameBody(info.getFolder(), folder));
    // The written attribute order matches the constructor order, with revId still ahead of itemId.
    EXPECT_EQ(write(info),
              open(R"( clientId="c-1" name="Bracket copy" description="second cut" revId="B" itemId="item-9")") +
                  objectElement("itemRevision", "rev-src") + objectElement("folder", "folder-dst") + "</r>");
}

TEST(SaveAsNewItemResponse, WritesEntriesWithDuplicateKeysInOrderThenServiceData)
{
    EXPECT_EQ(write(SaveAsNewItemResponse()), open() + serviceDataElement() + "</r>");

    SaveAsNewItemResponse response;
    // Two entries share the key "k". Both are kept in the order they were added, so entries with
    // the same key are not merged as a map would.
    response.addInputToNewItem(InputToNewItemMap("k", SaveAsNewItemOutput(object("item-1"), object("rev-1"))));
    response.addInputToNewItem(InputToNewItemMap("k", SaveAsNewItemOutput(object("item-2"), object("rev-2"))));
    // Each entry writes its key as an attribute and a value child holding item and then itemRev.
    // Service data follows all the entries.
    const std::string text =
        open() + R"(<ns1:inputToNewItem key="k"><ns1:value>)" + objectElement("item", "item-1") +
        objectElement("itemRev", "rev-1") + R"(</ns1:value></ns1:inputToNewItem><ns1:inputToNewItem key="k"><ns1:value>)" +
        objectElement("item", "item-2") + objectElement("itemRev", "rev-2") + "</ns1:value></ns1:inputToNewItem>" +
        serviceDataElement() + "</r>";
    EXPECT_EQ(write(response), text);
    // Reading the written text and writing it again gives the same text, so both duplicate-key
    // entries survive a read.
    EXPECT_EQ(write(read<SaveAsNewItemResponse>(text)), text);
}

TEST(SaveAsNewItemResponse, ReadsServiceDataBeforeTheEntries)
{
    // ServiceData comes before the entries here, the reverse of the written order, and both are
    // still read.
    const auto response = read<SaveAsNewItemResponse>(
        R"(<r><ServiceData><createdObjs uid="c"/></ServiceData>)"
        R"(<inputToNewItem key="a"><value><itemRev uid="r"/></value></inputToNewItem></r>)");
    EXPECT_EQ(response.getServiceData().getCreatedObjArray().size(), 1u);
    ASSERT_EQ(response.getInputToNewItemArray().size(), 1u);
    EXPECT_EQ(response.getInputToNewItemArray()[0].getKey(), "a");
    // The value has only an itemRev child, and that uid is still read into the entry's value.
    EXPECT_EQ(response.getInputToNewItemArray()[0].getValue().getItemRev().getUid(), "r");
}

TEST(InputToNewItemMap, SharesItsValueAndParsesTwoValueChildrenIntoIt)
{
    SaveAsNewItemOutput output;
    InputToNewItemMap entry;
    // setValue makes the entry hold output's body, so the later setItem on output is seen through
    // the entry.
    entry.setValue(output);
    output.setItem(object("set later"));
    EXPECT_EQ(entry.getValue().getItem().getUid(), "set later");

    // Both value children parse into the same held output. The first sets item to i1, the second
    // sets itemRev to r2, and neither clears the field the other set.
    parseInto(entry, R"(<r key="k"><value><item uid="i1"/></value><value><itemRev uid="r2"/></value></r>)");
    EXPECT_TRUE(sameBody(entry.getValue(), output));
    EXPECT_EQ(output.getItem().getUid(), "i1");
    EXPECT_EQ(output.getItemRev().getUid(), "r2");
}

TEST(SaveAsNewItemInput, AFailingEntryIsNotAppendedAndEarlierOnesStay)
{
    SaveAsNewItemInput request;
    EXPECT_EQ(domFailure([&] {
                  // The second info reads its folder, then meets item, a child name it does not
                  // accept, and the parse fails.
                  parseInto(request, R"(<r><info clientId="1"/><info clientId="2"><folder uid="f"/><item/></info></r>)");
              }),
              "Unexpected node name: item");
    // Only the first info, clientId "1", was appended, because the failing info is never added.
    ASSERT_EQ(request.getInfoArray().size(), 1u);
    EXPECT_EQ(request.getInfoArray()[0].getClientId(), "1");
}

// ---- Where used ----

TEST(WhereUsedInput, DefaultWritesZeroLevelsNotPreciseAndADefaultRule)
{
    const WhereUsedInput request;
    EXPECT_EQ(request.getNumLevels(), 0);
    EXPECT_FALSE(request.getWhereUsedPrecise());
    // The flag is written as the text "false". The rule is always written as an object element,
    // with an empty uid by default, and no objects element appears.
    EXPECT_EQ(write(request), open(R"( numLevels="0" whereUsedPrecise="false")") + objectElement("rule", "") + "</r>");
}

TEST(WhereUsedInput, ValueConstructorSkipsTheObjectsAndObjectsAreWrittenBeforeTheRule)
{
    const ModelObject rule = object("rule-1");
    // The constructor takes the level count, the precise flag and the rule. Objects can only be
    // added afterwards, through addObject.
    WhereUsedInput request(3, true, rule);
    EXPECT_EQ(request.getNumLevels(), 3);
    EXPECT_TRUE(request.getWhereUsedPrecise());
    EXPECT_TRUE(sameBody(request.getRule(), rule));
    request.addObject(object("o1"));
    request.addObject(object("o2"));
    request.addObject(object("o3"));
    // The rule was set first, yet all objects are written before it, in the order they were added.
    const std::string text = open(R"( numLevels="3" whereUsedPrecise="true")") + objectElement("objects", "o1") +
                             objectElement("objects", "o2") + objectElement("objects", "o3") +
                             objectElement("rule", "rule-1") + "</r>";
    EXPECT_EQ(write(request), text);

    // The rule may stand anywhere among the objects when read.
    const auto back = read<WhereUsedInput>(R"(<r numLevels="3" whereUsedPrecise="true"><objects uid="o1"/>)"
                                           R"(<rule uid="rule-1"/><objects uid="o2"/><objects uid="o3"/></r>)");
    // Writing back gives the same text: the rule was picked up from between the objects, and o1,
    // o2, o3 kept their order.
    EXPECT_EQ(write(back), text);
}

TEST(WhereUsedParentInfo, ValueConstructorTakesLevelThenParent)
{
    const ModelObject parent = object("parent-rev");
    // For this info the level comes first and the parent second.
    const WhereUsedParentInfo info(2, parent);
    EXPECT_EQ(info.getLevel(), 2);
    EXPECT_TRUE(sameBody(info.getParentItemRev(), parent));
    EXPECT_EQ(write(info), open(R"( level="2")") + objectElement("parentItemRev", "parent-rev") + "</r>");
    // A default info writes level "0" and an empty parentItemRev element.
    EXPECT_EQ(write(WhereUsedParentInfo()), open(R"( level="0")") + objectElement("parentItemRev", "") + "</r>");
}

TEST(WhereUsedResponse, WritesOutputsThenServiceDataAndCopiesShareTheBody)
{
    WhereUsedResponse response;
    // The copy is taken before any output is added, yet it reports one output below, so copying
    // shares the response's body.
    const WhereUsedResponse copy = response;
    WhereUsedOutput output(object("in"));
    output.addInfo(WhereUsedParentInfo(1, object("p")));
    response.addOutput(output);
    ASSERT_EQ(copy.getOutputArray().size(), 1u);
    // The info's level is written as an attribute on ns1:info, with the parent object inside it.
    EXPECT_EQ(write(copy), open() + "<ns1:output>" + objectElement("inputObject", "in") + R"(<ns1:info level="1">)" +
                               objectElement("parentItemRev", "p") + "</ns1:info></ns1:output>" +
                               serviceDataElement() + "</r>");
}

// ---- Where referenced ----

TEST(WhereReferencedInput, ValueConstructorWithoutObjectsWritesOnlyTheLevels)
{
    // Unlike the where-used request, this request has no rule, so with no objects only the
    // numLevels attribute is written and the root has no children.
    EXPECT_EQ(write(WhereReferencedInput(3)), open(R"( numLevels="3")") + "</r>");
    EXPECT_EQ(write(WhereReferencedInput()), open(R"( numLevels="0")") + "</r>");
}

TEST(WhereReferencedInfo, ValueConstructorTakesRelationLevelThenReferencer)
{
    const ModelObject referencer = object("ref-obj");
    // For this info the order is relation, then level, then referencer, and the written form keeps
    // both relation and level as attributes.
    const WhereReferencedInfo info("rel-a", 5, referencer);
    EXPECT_EQ(info.getRelation(), "rel-a");
    EXPECT_EQ(info.getLevel(), 5);
    EXPECT_TRUE(sameBody(info.getReferencer(), referencer));
    EXPECT_EQ(write(info), open(R"( relation="rel-a" level="5")") + objectElement("referencer", "ref-obj") + "</r>");
    // The default writes an empty relation, level "0" and a referencer element with an empty uid.
    EXPECT_EQ(write(WhereReferencedInfo()), open(R"( relation="" level="0")") + objectElement("referencer", "") + "</r>");
}

TEST(WhereReferencedOutput, AnInfoWithoutReferencerKeepsADefaultOne)
{
    const auto output = read<WhereReferencedOutput>(R"(<r><info relation="rel-b" level="1"/></r>)");
    ASSERT_EQ(output.getInfoArray().size(), 1u);
    // An info with no referencer child keeps a default referencer, whose uid reads back empty.
    EXPECT_EQ(output.getInfoArray()[0].getReferencer().getUid(), "");
    EXPECT_EQ(output.getInfoArray()[0].getLevel(), 1);
}

TEST(WhereReferencedResponse, ASecondDocumentAppendsOutputsAndReusesTheServiceData)
{
    WhereReferencedResponse response;
    // This copy shares the response's service data body, so what parsing puts into the response
    // can be counted through it.
    const ServiceData serviceData = response.getServiceData();
    const std::string text = R"(<r><output><inputObject uid="x"/></output><ServiceData><plainObjs uid="p"/></ServiceData></r>)";
    parseInto(response, text);
    // Parsing the same document a second time appends another output (two in all), and the
    // plainObjs from both ServiceData children go into the one held body.
    parseInto(response, text);
    ASSERT_EQ(response.getOutputArray().size(), 2u);
    // The two outputs read from the same text are still separate bodies.
    EXPECT_FALSE(sameBody(response.getOutputArray()[0], response.getOutputArray()[1]));
    EXPECT_TRUE(sameBody(response.getServiceData(), serviceData));
    EXPECT_EQ(serviceData.getPlainObjArray().size(), 2u);
}

}  // namespace
