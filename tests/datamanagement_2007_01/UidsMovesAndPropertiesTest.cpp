// Unique id generation, moves between folders, property setting and object
// refresh. The id request is the one attribute-only type of the release; the
// property entry NameValueMap holds its values in one VecStruct, so repeated
// "value" children fill one body rather than a list.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/ServiceData.hpp"
#include "datamanagement_2007_01/GenerateUIDInput.hpp"
#include "datamanagement_2007_01/GenerateUIDResponse.hpp"
#include "datamanagement_2007_01/MoveToNewFolderInfo.hpp"
#include "datamanagement_2007_01/MoveToNewFolderInput.hpp"
#include "datamanagement_2007_01/MoveToNewFolderResponse.hpp"
#include "datamanagement_2007_01/NameValueMap.hpp"
#include "datamanagement_2007_01/RefreshObjectsInput.hpp"
#include "datamanagement_2007_01/SetPropertiesInput.hpp"
#include "datamanagement_2007_01/VecStruct.hpp"
#include "Dm0701TestSupport.hpp"

namespace {

using namespace Quillstone::Schemas::Core::_2007_01::Datamanagement;
using namespace dm0701_test;
using Quillstone::Schemas::Soa::_2006_03::Base::ServiceData;

// ---- Unique id generation ----

TEST(GenerateUIDInput, IsOneEmptyElementCarryingOnlyTheCount)
{
    // The expected text is a single childless element carrying only the nUID attribute.
    EXPECT_EQ(write(GenerateUIDInput(5)), empty(R"( nUID="5")"));
    EXPECT_EQ(GenerateUIDInput().getNUID(), 0);
    EXPECT_EQ(write(GenerateUIDInput()), empty(R"( nUID="0")"));
}

TEST(GenerateUIDInput, IgnoresChildrenButNotABadCount)
{
    // Child elements, whether named like the response's uids or anything else, are ignored on
    // read; only nUID is taken, giving 12.
    EXPECT_EQ(read<GenerateUIDInput>(R"(<r nUID="12"><uids>x</uids><anything/></r>)").getNUID(), 12);

    GenerateUIDInput request(7);
    // "twelve" cannot be read as a count, so the parse fails.
    const std::string message = domFailure([&] { parseInto(request, R"(<r nUID="twelve"/>)"); });
    // The message names the attribute and the text it could not take.
    EXPECT_NE(message.find("nUID"), std::string::npos) << message;
    EXPECT_NE(message.find("twelve"), std::string::npos) << message;
    // The failed read leaves the earlier count of 7 in place.
    EXPECT_EQ(request.getNUID(), 7);
}

TEST(GenerateUIDResponse, WritesIdsInOrderThenServiceData)
{
    EXPECT_EQ(write(GenerateUIDResponse()), open() + serviceDataElement() + "</r>");

    ServiceData serviceData;
    // The response holds the same service data body that was passed in.
    GenerateUIDResponse response(serviceData);
    EXPECT_TRUE(sameBody(response.getServiceData(), serviceData));
    response.addUid("abc");
    response.addUid("def");
    // Ids are written as uids elements in the order they were added, with service data last.
    EXPECT_EQ(write(response), open() + "<ns1:uids>abc</ns1:uids><ns1:uids>def</ns1:uids>" + serviceDataElement() + "</r>");
}

TEST(GenerateUIDResponse, ReadsIdsAfterServiceDataAndParsesEveryServiceDataIntoOneBody)
{
    GenerateUIDResponse response;
    const ServiceData serviceData = response.getServiceData();
    // uids and ServiceData children are interleaved. Every uids child is appended in document
    // order, and every ServiceData is parsed into the one held body.
    parseInto(response, R"(<r><uids>a</uids><ServiceData><deletedObjs uid="d1"/></ServiceData><uids/>)"
                        R"(<ServiceData><deletedObjs uid="d2"/></ServiceData><uids>c</uids></r>)");
    // The self-closing uids reads as an empty string in its place between "a" and "c".
    EXPECT_EQ(response.getUidArray(), (std::vector<std::string>{"a", "", "c"}));
    EXPECT_TRUE(sameBody(response.getServiceData(), serviceData));
    // deletedObjs from both ServiceData children accumulate in one body: d1 plus d2 makes 2.
    EXPECT_EQ(serviceData.getDeletedObjArray().size(), 2u);
}

// ---- Moves to a new folder ----

TEST(MoveToNewFolderResponse, HoldsOnlyTheBareServiceData)
{
    EXPECT_EQ(write(MoveToNewFolderResponse()), open() + serviceDataElement() + "</r>");

    ServiceData serviceData;
    MoveToNewFolderResponse response(serviceData);
    EXPECT_TRUE(sameBody(response.getServiceData(), serviceData));
    // Parsing an empty root leaves the response holding the very same service data body.
    parseInto(response, "<r/>");
    EXPECT_TRUE(sameBody(response.getServiceData(), serviceData));
}

TEST(MoveToNewFolderInfo, DefaultWritesBothFoldersAndNoObjects)
{
    // A default info always writes both folder elements, with empty uids, and writes no
    // objectsToMove.
    EXPECT_EQ(write(MoveToNewFolderInfo()), open() + objectElement("oldFolder", "") + objectElement("newFolder", "") + "</r>");
}

TEST(MoveToNewFolderInfo, ValueConstructorTakesOldThenNewFolderAndObjectsFollowThem)
{
    ModelObject oldFolder = object("folder-old");
    const ModelObject newFolder = object("folder-new");
    // The first argument is the old folder and the second the new one, and the info shares both
    // bodies with the caller.
    MoveToNewFolderInfo info(oldFolder, newFolder);
    EXPECT_TRUE(sameBody(info.getOldFolder(), oldFolder));
    EXPECT_TRUE(sameBody(info.getNewFolder(), newFolder));
    info.addObjectsToMove(object("o1"));
    info.addObjectsToMove(object("o2"));
    // The objects are added after the folders and are also written after them, in the order they
    // were added.
    info.addObjectsToMove(object("o3"));

    // A setter through the caller's value is seen; assigning another value to
    // the caller's variable is not.
    oldFolder.setUid("folder-renamed");
    oldFolder = object("elsewhere");
    // The expected oldFolder uid is "folder-renamed", the value set through the shared body, and
    // not the uid of the object assigned afterwards.
    const std::string text = open() + objectElement("oldFolder", "folder-renamed") +
                             objectElement("newFolder", "folder-new") + objectElement("objectsToMove", "o1") +
                             objectElement("objectsToMove", "o2") + objectElement("objectsToMove", "o3") + "</r>";
    EXPECT_EQ(write(info), text);

    // Here the folders come between the objects and in reverse order. Folders are read from any
    // position, and o1, o2, o3 keep their relative order.
    const auto back = read<MoveToNewFolderInfo>(R"(<r><objectsToMove uid="o1"/><objectsToMove uid="o2"/>)"
                                                R"(<newFolder uid="folder-new"/><oldFolder uid="folder-renamed"/>)"
                                                R"(<objectsToMove uid="o3"/></r>)");
    EXPECT_EQ(write(back), text);
}

TEST(MoveToNewFolderInput, AFailingEntryIsNotAppendedAndASecondParseDoubles)
{
    MoveToNewFolderInput request;
    // One info has two newFolder children, which parse into the same folder, so the later uid n2
    // is the one kept.
    const std::string text = R"(<r><moveToNewFolderInfos><newFolder uid="n1"/><newFolder uid="n2"/></moveToNewFolderInfos></r>)";
    parseInto(request, text);
    // Each parse appends its entries, so reading the same text twice gives two infos.
    parseInto(request, text);
    ASSERT_EQ(request.getMoveToNewFolderInfoArray().size(), 2u);
    EXPECT_EQ(request.getMoveToNewFolderInfoArray()[1].getNewFolder().getUid(), "n2");

    EXPECT_EQ(domFailure([&] {
                  // The first, empty moveToNewFolderInfos entry reads without error and is
                  // appended. The second holds folder, a child name it does not accept, and fails.
                  parseInto(request, R"(<r><moveToNewFolderInfos/><moveToNewFolderInfos><folder/></moveToNewFolderInfos></r>)");
              }),
              "Unexpected node name: folder");
    // The count is 3: two from the earlier parses plus the empty entry that completed before the
    // failure.
    EXPECT_EQ(request.getMoveToNewFolderInfoArray().size(), 3u);
}

// ---- Property setting ----

TEST(SetPropertiesInput, WritesObjectsBeforeAttributesAndReadsThemInterleaved)
{
    // With no objects or attributes, only the bare root is written.
    EXPECT_EQ(write(SetPropertiesInput()), open() + "</r>");

    VecStruct values;
    values.addStringVec("heavy");
    // Special characters are escaped on write: < becomes &lt;, > becomes &gt;, & becomes &amp; and
    // " becomes &quot;.
    values.addStringVec("<b> & \"c\"");
    SetPropertiesInput request;
    request.addAttribute(NameValueMap("weightClass", values));
    request.addObject(object("o1"));
    request.addAttribute(NameValueMap());
    // Attributes and objects are added alternately, but all objects are written before any
    // attribute, each group in the order it was added.
    request.addObject(object("o2"));
    const std::string text =
        open() + objectElement("objects", "o1") + objectElement("objects", "o2") +
        R"(<ns1:attributes key="weightClass"><ns1:value><ns1:stringVec>heavy</ns1:stringVec>)"
        R"(<ns1:stringVec>&lt;b&gt; &amp; &quot;c&quot;</ns1:stringVec></ns1:value></ns1:attributes>)"
        R"(<ns1:attributes key=""><ns1:value></ns1:value></ns1:attributes></r>)";
    EXPECT_EQ(write(request), text);

    // The quote is left unescaped in the text being read, and an attributes element with no value
    // child still writes back an empty value, so the rewritten text matches.
    const auto back = read<SetPropertiesInput>(
        R"(<r><attributes key="weightClass"><value><stringVec>heavy</stringVec><stringVec>&lt;b&gt; &amp; "c"</stringVec></value></attributes>)"
        R"(<objects uid="o1"/><attributes key=""/><objects uid="o2"/></r>)");
    EXPECT_EQ(write(back), text);
}

TEST(NameValueMap, SharesItsVecStructAndTwoValueChildrenFillThatOneBody)
{
    VecStruct values;
    // The key comes first, and the entry holds the same VecStruct body as values.
    NameValueMap entry("finish", values);
    EXPECT_EQ(entry.getKey(), "finish");
    EXPECT_TRUE(sameBody(entry.getValue(), values));
    values.addStringVec("matte");
    entry.getValue().addStringVec("gloss");
    // Adds made through either handle land in one list, in call order.
    EXPECT_EQ(values.getStringVecArray(), (std::vector<std::string>{"matte", "gloss"}));

    // Both value children parse into the one VecStruct and append to it: satin, then an empty
    // string, then raw, after matte and gloss.
    parseInto(entry, R"(<r key="finish"><value><stringVec>satin</stringVec></value>)"
                     R"(<value><stringVec/><stringVec>raw</stringVec></value></r>)");
    EXPECT_TRUE(sameBody(entry.getValue(), values));
    EXPECT_EQ(values.getStringVecArray(), (std::vector<std::string>{"matte", "gloss", "satin", "", "raw"}));
}

TEST(NameValueMap, AFailureInsideTheValueKeepsWhatTheValueReadBefore)
{
    NameValueMap entry;
    EXPECT_EQ(domFailure([&] {
                  // stringVecs is not a child name the value accepts, so reading fails inside the
                  // value.
                  parseInto(entry, R"(<r key="k"><value><stringVec>kept</stringVec><stringVecs>x</stringVecs></value></r>)");
              }),
              "Unexpected node name: stringVecs");
    EXPECT_EQ(entry.getKey(), "k");
    // The key and the "kept" string were read before the failure and stay, since the value body is
    // filled in place as it is read.
    EXPECT_EQ(entry.getValue().getStringVecArray(), (std::vector<std::string>{"kept"}));
}

// ---- Object refresh ----

TEST(RefreshObjectsInput, WritesObjectsInOrderIgnoresAttributesAndDoublesOnASecondParse)
{
    EXPECT_EQ(write(RefreshObjectsInput()), open() + "</r>");

    RefreshObjectsInput request;
    const ModelObject first = object("o1");
    request.addObject(first);
    request.addObject(object("o2"));
    const std::string text = open() + objectElement("objects", "o1") + objectElement("objects", "o2") + "</r>";
    EXPECT_EQ(write(request), text);
    // The first array entry is the same body as the object that was added.
    EXPECT_TRUE(sameBody(request.getObjectArray()[0], first));

    RefreshObjectsInput back;
    // The objects attribute on the root is ignored; only objects child elements are read.
    parseInto(back, R"(<r objects="ignored"><objects uid="o1"/><objects uid="o2"/></r>)");
    EXPECT_EQ(write(back), text);
    parseInto(back, R"(<r><objects uid="o3"/></r>)");
    // The second parse appends rather than replacing: 2 + 1 = 3 objects.
    EXPECT_EQ(back.getObjectArray().size(), 3u);
}

}  // namespace
