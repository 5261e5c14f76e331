// Revise, and the requests of getting and setting properties, changing
// ownership and deleting objects. "extendedAttributes" and "attributes" occur
// here with other shapes than in item creation: the revise properties hold
// name-value pairs directly, and "attributes" is a list of plain strings in
// one request and of name-value pairs in the next.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/ServiceData.hpp"
#include "datamanagement_2006_03/AttributeNameValueMap.hpp"
#include "datamanagement_2006_03/ChangeOwnershipInput.hpp"
#include "datamanagement_2006_03/DeleteObjectsInput.hpp"
#include "datamanagement_2006_03/GetPropertiesInput.hpp"
#include "datamanagement_2006_03/ItemRevMap.hpp"
#include "datamanagement_2006_03/ItemRevPropertyMap.hpp"
#include "datamanagement_2006_03/ObjectOwner.hpp"
#include "datamanagement_2006_03/ReviseInput.hpp"
#include "datamanagement_2006_03/ReviseProperties.hpp"
#include "datamanagement_2006_03/ReviseResponse.hpp"
#include "datamanagement_2006_03/SetDisplayPropertiesInput.hpp"
#include "DmTestSupport.hpp"

namespace {

using namespace Quillstone::Schemas::Core::_2006_03::Datamanagement;
using namespace dm_test;
using qs_test::refCount;
using qs_test::sameBody;

// ---- Revise ----

TEST(ReviseProperties, DefaultHasAnOpenAndACloseTagEvenWithoutPairs)
{
    // The three attributes are written even when empty, and the element is still closed with a
    // separate "</r>" tag although no pair is present.
    EXPECT_EQ(write(ReviseProperties()), openRoot(kDm, R"( name="" description="" revId="")") + "</r>");
}

// Three distinct strings make any swap of constructor arguments show up in the getters. The pair
// added afterwards is written after the three attributes as an empty extendedAttributes element
// whose key and value are attributes, not text.
TEST(ReviseProperties, ValueConstructorKeepsEachArgumentInItsOwnField)
{
    ReviseProperties properties("Bracket", "Second issue", "B");
    EXPECT_EQ(properties.getName(), "Bracket");
    EXPECT_EQ(properties.getDescription(), "Second issue");
    EXPECT_EQ(properties.getRevId(), "B");
    properties.addExtendedAttribute(AttributeNameValueMap("projectCode", "P7"));
    EXPECT_EQ(write(properties), openRoot(kDm, R"( name="Bracket" description="Second issue" revId="B")") +
                                     R"(<ns1:extendedAttributes key="projectCode" value="P7"/></r>)");
}

// Each ItemRevPropertyMap becomes one input element: the key object first, then a value element
// that carries name, description and revId as attributes and holds its pairs as children. The
// second entry has no pairs, so its value element is opened and closed with nothing between.
TEST(ReviseInput, WritesEachEntryAsKeyThenValueWithTheValuesAttributes)
{
    ReviseProperties first("n1", "d1", "B");
    first.addExtendedAttribute(AttributeNameValueMap("k1", "v1"));
    first.addExtendedAttribute(AttributeNameValueMap("k2", "v2"));
    ReviseInput request;
    // Entries are written in the order they were added: rev1 first, then rev2.
    request.addInput(ItemRevPropertyMap(object("rev1"), first));
    request.addInput(ItemRevPropertyMap(object("rev2"), ReviseProperties("n2", "d2", "C")));

    EXPECT_EQ(write(request),
              openRoot(kDm) + "<ns1:input>" + objectElement("key", "rev1") +
                  R"(<ns1:value name="n1" description="d1" revId="B">)"
                  R"(<ns1:extendedAttributes key="k1" value="v1"/><ns1:extendedAttributes key="k2" value="v2"/>)"
                  "</ns1:value></ns1:input><ns1:input>" +
                  objectElement("key", "rev2") + R"(<ns1:value name="n2" description="d2" revId="C"></ns1:value>)" +
                  "</ns1:input></r>");
}

// Both parts of a default entry are written: a key with an empty uid, and a value with three empty
// attributes.
TEST(ItemRevPropertyMap, DefaultWritesADefaultKeyAndADefaultValue)
{
    EXPECT_EQ(write(ItemRevPropertyMap()), openRoot(kDm) + objectElement("key", "") +
                                               R"(<ns1:value name="" description="" revId=""></ns1:value></r>)");
}

// The entry keeps the very bodies passed to it, not copies. Changes made to the properties and the
// revision after construction appear both in the getters and in the written text.
TEST(ItemRevPropertyMap, ValueConstructorSharesKeyAndValue)
{
    ModelObject revision = object("rev");
    ReviseProperties properties("before", "d", "B");
    const ItemRevPropertyMap entry(revision, properties);
    // These changes happen after the entry was built.
    properties.setName("after");
    revision.setUid("rev moved");
    EXPECT_EQ(entry.getValue().getName(), "after");
    EXPECT_EQ(entry.getKey().getUid(), "rev moved");
    EXPECT_EQ(write(entry), openRoot(kDm) + objectElement("key", "rev moved") +
                                R"(<ns1:value name="after" description="d" revId="B"></ns1:value></r>)");
}

// The test takes the value body before parsing, and sameBody shows that the parser fills that same
// body. The second value child overwrites all three attributes. Pairs from both children are kept,
// so the result is two pairs, a then b.
TEST(ItemRevPropertyMap, ASecondValueChildReplacesAttributesAndAppendsPairs)
{
    ItemRevPropertyMap entry;
    // The test holds this handle so it can check, after parsing, that the parser did not swap in a
    // new body.
    const ReviseProperties value = entry.getValue();
    parseInto(entry, "<r" + kInDm + R"(><value name="n1" description="d1" revId="A"><extendedAttributes key="a"/></value>)"
                     R"(<value name="n2" revId="B"><extendedAttributes key="b"/></value></r>)");
    EXPECT_TRUE(sameBody(entry.getValue(), value));
    EXPECT_EQ(value.getName(), "n2");
    EXPECT_EQ(value.getDescription(), "");  // absent from the second child, so read as empty
    EXPECT_EQ(value.getRevId(), "B");
    ASSERT_EQ(value.getExtendedAttributeArray().size(), 2u);
    EXPECT_EQ(value.getExtendedAttributeArray()[0].getKey(), "a");
    EXPECT_EQ(value.getExtendedAttributeArray()[1].getKey(), "b");
}

// Only the value element accepts extendedAttributes, so the entry refuses it by name. The key read
// before the failure stays in the entry.
TEST(ItemRevPropertyMap, PairsDirectlyInsideTheEntryAreRejected)
{
    ItemRevPropertyMap entry;
    EXPECT_EQ(domFailure([&] { parseInto(entry, "<r" + kInDm + R"(><key uid="k"/><extendedAttributes key="a"/></r>)"); }),
              "Unexpected node name: extendedAttributes");
    // The failure does not undo what was read before it.
    EXPECT_EQ(entry.getKey().getUid(), "k");
}

// In ReviseProperties, "attributes" is not an accepted child name. The three attributes and the
// one pair read before the refused child all remain.
TEST(ReviseProperties, FailureLeavesTheAttributesRead)
{
    ReviseProperties properties;
    EXPECT_EQ(domFailure([&] {
                  parseInto(properties, "<r" + kInDm + R"( name="n" description="d" revId="C"><extendedAttributes key="a"/>)"
                                        R"(<attributes key="b"/></r>)");
              }),
              "Unexpected node name: attributes");
    EXPECT_EQ(properties.getName(), "n");
    EXPECT_EQ(properties.getDescription(), "d");
    EXPECT_EQ(properties.getRevId(), "C");
    EXPECT_EQ(properties.getExtendedAttributeArray().size(), 1u);
}

// The first input is appended. The second fails while its value is being read and is not appended,
// so a list entry is added only after it has been read in full.
TEST(ReviseInput, AnEntryWithABadChildIsNotAppended)
{
    ReviseInput request;
    EXPECT_EQ(domFailure([&] {
                  parseInto(request, "<r" + kInDm + R"(><input><key uid="1"/></input>)"
                                     R"(<input><key uid="2"/><value><bogus/></value></input></r>)");
              }),
              "Unexpected node name: bogus");
    ASSERT_EQ(request.getInputArray().size(), 1u);
    EXPECT_EQ(request.getInputArray()[0].getKey().getUid(), "1");
}

// Distinct uids for old and new show that key and value are not swapped, either in the getters or
// in the written text.
TEST(ItemRevMap, ValueConstructorKeepsOldAndNewApart)
{
    const ModelObject oldRevision = object("old");
    const ModelObject newRevision = object("new");
    const ItemRevMap entry(oldRevision, newRevision);
    EXPECT_TRUE(sameBody(entry.getKey(), oldRevision));
    EXPECT_TRUE(sameBody(entry.getValue(), newRevision));
    EXPECT_EQ(write(entry), openRoot(kDm) + objectElement("key", "old") + objectElement("value", "new") + "</r>");
}

// A default response writes only an empty service data element. Parsing the same text twice
// appends rather than clears: the result is two map entries and two updated objects.
TEST(ReviseResponse, ReadsServiceDataFirstDoublesOnASecondParseAndRejectsInput)
{
    EXPECT_EQ(write(ReviseResponse()), openRoot(kDm) + serviceDataElement() + "</r>");

    ReviseResponse response;
    const std::string text = "<r" + kInDm + R"(><ServiceData><updatedObjs uid="u"/></ServiceData>)"
                             R"(<oldItemRevToNewItemRev><key uid="A"/><value uid="B"/></oldItemRevToNewItemRev></r>)";
    parseInto(response, text);
    // A second parse of the same text into the same response.
    parseInto(response, text);
    ASSERT_EQ(response.getOldItemRevToNewItemRevArray().size(), 2u);
    EXPECT_EQ(response.getOldItemRevToNewItemRevArray()[1].getKey().getUid(), "A");
    EXPECT_EQ(response.getOldItemRevToNewItemRevArray()[1].getValue().getUid(), "B");
    // Reading into the service data also appends, so the updated objects double along with the map
    // entries.
    EXPECT_EQ(response.getServiceData().getUpdatedObjArray().size(), 2u);

    // "input" is a child of the request, not of the response, so the response refuses it.
    EXPECT_EQ(domFailure([&] { parseInto(response, "<r><input/></r>"); }), "Unexpected node name: input");
}

// ---- Properties, ownership and deletion ----

TEST(GetPropertiesInput, WritesObjectsThenOneTextElementPerEscapedString)
{
    // A request with no objects and no attributes writes only the root's open and close tags.
    EXPECT_EQ(write(GetPropertiesInput()), openRoot(kDm) + "</r>");

    GetPropertiesInput request;
    request.addObject(object("o1"));
    request.addObject(object("o2"));
    request.addAttribute("title");
    // The <, & and " characters in this string must come out as entities in the element text.
    request.addAttribute("a<b & \"c\"");
    // Each string becomes its own attributes element, holding the string as text.
    EXPECT_EQ(write(request), openRoot(kDm) + objectElement("objects", "o1") + objectElement("objects", "o2") +
                                  "<ns1:attributes>title</ns1:attributes>"
                                  "<ns1:attributes>a&lt;b &amp; &quot;c&quot;</ns1:attributes></r>");
}

// Objects and attribute strings arrive interleaved. Each child is appended to its own list in
// document order. Entities are decoded, the spaces around " a < b " are kept, and an empty
// attributes element gives an empty string.
TEST(GetPropertiesInput, ReadsInterleavedChildrenIntoTheirListsAndTextAsItIs)
{
    GetPropertiesInput request;
    const std::string text = "<r" + kInDm + R"(><attributes>first</attributes><objects uid="o1"/>)"
                             R"(<attributes> a &lt; b </attributes><objects uid="o2"/><attributes/></r>)";
    parseInto(request, text);
    EXPECT_EQ(request.getAttributeArray(), (std::vector<std::string>{"first", " a < b ", ""}));
    ASSERT_EQ(request.getObjectArray().size(), 2u);
    EXPECT_EQ(request.getObjectArray()[1].getUid(), "o2");

    // The second parse appends again: 3 + 3 = 6 strings and 2 + 2 = 4 objects.
    parseInto(request, text);
    EXPECT_EQ(request.getAttributeArray().size(), 6u);
    EXPECT_EQ(request.getObjectArray().size(), 4u);

    // The singular "object" is not accepted; only "objects" is.
    EXPECT_EQ(domFailure([&] { parseInto(request, "<r><object/></r>"); }), "Unexpected node name: object");
}

// Here "attributes" holds name-value pairs. Each pair is written as an empty element whose key and
// value are attributes.
TEST(SetDisplayPropertiesInput, ItsAttributesArePairsWrittenAsEmptyElements)
{
    SetDisplayPropertiesInput request;
    ModelObject target = object("o");
    AttributeNameValueMap pair("summary", "shown");
    request.addObject(target);
    request.addAttribute(pair);
    // The value is changed after the pair was added. The written text shows the change, so the
    // request holds the same body as the local handle.
    pair.setValue("changed later");
    EXPECT_EQ(write(request), openRoot(kDm) + objectElement("objects", "o") +
                                  R"(<ns1:attributes key="summary" value="changed later"/></r>)");
    // The body has two holders, which shows the list keeps the same body rather than a copy.
    EXPECT_EQ(refCount(pair), 2);
    EXPECT_TRUE(sameBody(request.getObjectArray()[0], target));
}

// Because each pair is read from the key and value attributes, the element's text "ignored text"
// is dropped.
TEST(SetDisplayPropertiesInput, AnAttributesChildIsReadFromItsAttributesNotItsText)
{
    const auto request = read<SetDisplayPropertiesInput>(
        "<r" + kInDm + R"(><attributes key="k" value="v">ignored text</attributes><objects uid="o"/></r>)");
    ASSERT_EQ(request.getAttributeArray().size(), 1u);
    EXPECT_EQ(request.getAttributeArray()[0].getKey(), "k");
    EXPECT_EQ(request.getAttributeArray()[0].getValue(), "v");
    EXPECT_EQ(request.getObjectArray().size(), 1u);
}

// A default entry writes three empty object elements in the fixed order object, owner, group.
TEST(ObjectOwner, DefaultWritesObjectOwnerGroupInOrder)
{
    EXPECT_EQ(write(ObjectOwner()), openRoot(kDm) + objectElement("object", "") + objectElement("owner", "") +
                                        objectElement("group", "") + "</r>");
}

// Three distinct uids make any swap of constructor arguments visible in the getters and in the
// written text.
TEST(ObjectOwner, ValueConstructorKeepsTheThreeObjectsApart)
{
    const ModelObject target = object("target");
    const ModelObject owner = object("user");
    const ModelObject group = object("group");
    const ObjectOwner entry(target, owner, group);
    EXPECT_TRUE(sameBody(entry.getObject(), target));
    EXPECT_TRUE(sameBody(entry.getOwner(), owner));
    EXPECT_TRUE(sameBody(entry.getGroup(), group));
    EXPECT_EQ(write(entry), openRoot(kDm) + objectElement("object", "target") + objectElement("owner", "user") +
                                objectElement("group", "group") + "</r>");
}

// Only the owner child is present. Object and group keep the very bodies they had before, with
// their uids still empty, so a missing child neither replaces nor clears its default.
TEST(ObjectOwner, AMissingChildLeavesItsDefaultBody)
{
    ObjectOwner entry;
    const ModelObject target = entry.getObject();
    const ModelObject group = entry.getGroup();
    parseInto(entry, "<r" + kInDm + R"(><owner uid="new owner"/></r>)");
    EXPECT_EQ(entry.getOwner().getUid(), "new owner");
    EXPECT_TRUE(sameBody(entry.getObject(), target));
    EXPECT_TRUE(sameBody(entry.getGroup(), group));
    EXPECT_EQ(target.getUid(), "");
}

// "user" is not a child name of an ObjectOwner; the accepted name is "owner". The first entry is
// kept, and the failing second entry is not appended.
TEST(ChangeOwnershipInput, AFailureInTheSecondEntryKeepsTheFirstOnly)
{
    ChangeOwnershipInput request;
    EXPECT_EQ(domFailure([&] {
                  parseInto(request, "<r" + kInDm + R"(><input><object uid="1"/></input>)"
                                     R"(<input><object uid="2"/><user uid="u"/></input></r>)");
              }),
              "Unexpected node name: user");
    ASSERT_EQ(request.getInputArray().size(), 1u);
    EXPECT_EQ(request.getInputArray()[0].getObject().getUid(), "1");
}

// The request keeps the same body that was added. In the parse, the plural "objects" child is
// appended to the list before the singular "object" is refused, so the list ends as doomed, then
// a.
TEST(DeleteObjectsInput, TakesObjectsAndRejectsASingularObject)
{
    DeleteObjectsInput request;
    const ModelObject doomed = object("doomed");
    request.addObject(doomed);
    EXPECT_EQ(write(request), openRoot(kDm) + objectElement("objects", "doomed") + "</r>");
    EXPECT_TRUE(sameBody(request.getObjectArray()[0], doomed));

    EXPECT_EQ(domFailure([&] { parseInto(request, "<r" + kInDm + R"(><objects uid="a"/><object uid="b"/></r>)"); }),
              "Unexpected node name: object");
    ASSERT_EQ(request.getObjectArray().size(), 2u);
    EXPECT_EQ(request.getObjectArray()[1].getUid(), "a");
}

}  // namespace
