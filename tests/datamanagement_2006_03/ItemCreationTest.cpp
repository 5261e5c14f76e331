// Item creation: the request with its three levels of nested lists
// (properties, extended attributes, name-value pairs) and the response.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/RefId.hpp"
#include "base/ServiceData.hpp"
#include "datamanagement_2006_03/AttributeNameValueMap.hpp"
#include "datamanagement_2006_03/CreateItemsInput.hpp"
#include "datamanagement_2006_03/CreateItemsOutput.hpp"
#include "datamanagement_2006_03/CreateItemsResponse.hpp"
#include "datamanagement_2006_03/ExtendedAttributes.hpp"
#include "datamanagement_2006_03/ItemProperties.hpp"
#include "DmTestSupport.hpp"

namespace {

using namespace Quillstone::Schemas::Core::_2006_03::Datamanagement;
using namespace dm_test;
using Quillstone::Schemas::Soa::_2006_03::Base::ServiceData;
using qs_test::refCount;
using qs_test::sameBody;

TEST(ItemProperties, DefaultWritesAllSevenAttributesEmptyAndAnElementWithNothingInside)
{
    // With no extended attributes the seven attributes are still all written, empty, in the order
    // clientId, name, type, description, uom, revId, itemId, and the element is closed by a
    // separate end tag.
    EXPECT_EQ(write(ItemProperties()),
              openRoot(kDm, R"( clientId="" name="" type="" description="" uom="" revId="" itemId="")") + "</r>");
}

TEST(ItemProperties, ValueConstructorKeepsEachArgumentInItsOwnField)
{
    // Neighbouring strings of one type swap without a compiler noticing;
    // revId before itemId is the pair most easily turned round.
    const ItemProperties properties("client", "Bracket", "Part", "A bracket", "each", "A", "000123");
    EXPECT_EQ(properties.getClientId(), "client");
    EXPECT_EQ(properties.getName(), "Bracket");
    EXPECT_EQ(properties.getType(), "Part");
    EXPECT_EQ(properties.getDescription(), "A bracket");
    EXPECT_EQ(properties.getUom(), "each");
    EXPECT_EQ(properties.getRevId(), "A");
    EXPECT_EQ(properties.getItemId(), "000123");

    const std::string text = write(properties);
    EXPECT_EQ(text, openRoot(kDm, R"( clientId="client" name="Bracket" type="Part" description="A bracket" uom="each")"
                    R"( revId="A" itemId="000123")") + "</r>");

    // Reading the written text back is checked on the two pairs most easily swapped, revId with
    // itemId and name with type.
    const ItemProperties back = read<ItemProperties>(text);
    EXPECT_EQ(back.getRevId(), "A");
    EXPECT_EQ(back.getItemId(), "000123");
    EXPECT_EQ(back.getName(), "Bracket");
    EXPECT_EQ(back.getType(), "Part");
}

TEST(ItemProperties, WritesItsExtendedAttributesWithTheirNameValuePairs)
{
    ExtendedAttributes extended("PartRevision");
    extended.addAttribute(AttributeNameValueMap("colour", "red"));
    extended.addAttribute(AttributeNameValueMap("mass", "2 kg"));
    ItemProperties properties;
    properties.addExtendedAttribute(extended);
    properties.addExtendedAttribute(ExtendedAttributes("Part"));

    // Extended attributes are written in the order they were added, each with objectType and then
    // its pairs as key and value. The one with no pairs still has a start and an end tag.
    EXPECT_EQ(write(properties),
              openRoot(kDm, R"( clientId="" name="" type="" description="" uom="" revId="" itemId="")") +
                  R"(<ns1:extendedAttributes objectType="PartRevision">)"
                  R"(<ns1:attributes key="colour" value="red"/><ns1:attributes key="mass" value="2 kg"/>)"
                  R"(</ns1:extendedAttributes>)"
                  R"(<ns1:extendedAttributes objectType="Part"></ns1:extendedAttributes></r>)");
}

TEST(AttributeNameValueMap, KeepsKeyAndValueApartAndIgnoresChildren)
{
    const AttributeNameValueMap pair("the key", "the value");
    EXPECT_EQ(pair.getKey(), "the key");
    EXPECT_EQ(pair.getValue(), "the value");
    EXPECT_EQ(write(AttributeNameValueMap()), emptyRoot(kDm, R"( key="" value="")"));

    // Children are skipped, even one named "key", so the attribute values "k" and "v" are what is
    // read.
    const auto back = read<AttributeNameValueMap>("<r" + kInDm + R"( key="k" value="v"><anything/><key>x</key></r>)");
    EXPECT_EQ(back.getKey(), "k");
    EXPECT_EQ(back.getValue(), "v");
}

TEST(CreateItemsInput, DefaultWritesAnEmptyRelationTypeAndOneDefaultContainer)
{
    // Even the default request writes a container child with an empty uid after the empty
    // relationType.
    EXPECT_EQ(write(CreateItemsInput()), openRoot(kDm, R"( relationType="")") + objectElement("container", "") + "</r>");
}

TEST(CreateItemsInput, WritesPropertiesBeforeTheContainerAndSharesWhatItIsGiven)
{
    ModelObject container = object("home");
    CreateItemsInput request("holds", container);
    const ItemProperties properties("c1", "n", "t", "d", "u", "r", "i");
    request.addPropertie(properties);
    EXPECT_EQ(request.getRelationType(), "holds");
    EXPECT_TRUE(sameBody(request.getContainer(), container));
    EXPECT_TRUE(sameBody(request.getPropertieArray()[0], properties));

    // The change made after construction appears in the written text, so the container is shared.
    // Properties are written before the container.
    container.setUid("moved");
    EXPECT_EQ(write(request),
              openRoot(kDm, R"( relationType="holds")") +
                  R"(<ns1:properties clientId="c1" name="n" type="t" description="d" uom="u" revId="r" itemId="i">)"
                  R"(</ns1:properties>)" +
                  objectElement("container", "moved") + "</r>");
}

TEST(CreateItemsInput, ExtendedAttributesDirectlyInsideTheRequestAreRejected)
{
    CreateItemsInput request;
    EXPECT_EQ(domFailure([&] {
                  // extendedAttributes is accepted only inside a properties entry, not directly in
                  // the request. relationType, read before the failure, stays "rel".
                  parseInto(request, "<r" + kInDm + R"( relationType="rel"><extendedAttributes objectType="Gadget"/></r>)");
              }),
              "Unexpected node name: extendedAttributes");
    EXPECT_EQ(request.getRelationType(), "rel");
}

TEST(CreateItemsInput, FailureDeepInsideKeepsTheCompletedItemsOnly)
{
    // The bad child is in the second extended attributes of the third item.
    const std::string text =
        "<r" + kInDm + R"( relationType="rel">)"
        R"(<properties clientId="1"><extendedAttributes objectType="a"><attributes key="k" value="v"/></extendedAttributes></properties>)"
        R"(<properties clientId="2"/>)"
        R"(<properties clientId="3"><extendedAttributes objectType="x"/>)"
        R"(<extendedAttributes objectType="y"><attributes key="k"/><bogus/></extendedAttributes></properties>)"
        R"(<container uid="never reached"/></r>)";
    CreateItemsInput request;
    // Items 1 and 2 are complete and kept, with item 1's nested pair intact. Item 3 fails inside
    // its second extended attributes and is dropped whole, and the container after it is never
    // read, so its uid stays empty.
    EXPECT_EQ(domFailure([&] { parseInto(request, text); }), "Unexpected node name: bogus");
    ASSERT_EQ(request.getPropertieArray().size(), 2u);
    EXPECT_EQ(request.getPropertieArray()[0].getClientId(), "1");
    ASSERT_EQ(request.getPropertieArray()[0].getExtendedAttributeArray().size(), 1u);
    ASSERT_EQ(request.getPropertieArray()[0].getExtendedAttributeArray()[0].getAttributeArray().size(), 1u);
    EXPECT_EQ(request.getPropertieArray()[0].getExtendedAttributeArray()[0].getAttributeArray()[0].getValue(), "v");
    EXPECT_EQ(request.getPropertieArray()[1].getClientId(), "2");
    EXPECT_EQ(request.getContainer().getUid(), "");
}

TEST(ItemProperties, FailureLeavesAllSevenAttributesRead)
{
    ItemProperties properties;
    // All attributes are read before any child, so all seven are set although the attributes
    // child, which belongs in ExtendedAttributes, is refused.
    EXPECT_EQ(domFailure([&] {
                  parseInto(properties, "<r" + kInDm + R"( clientId="c" name="n" type="t" description="d" uom="u" revId="r" itemId="i">)"
                                        R"(<attributes key="k" value="v"/></r>)");
              }),
              "Unexpected node name: attributes");
    EXPECT_EQ(properties.getClientId(), "c");
    EXPECT_EQ(properties.getUom(), "u");
    EXPECT_EQ(properties.getItemId(), "i");
}

TEST(CreateItemsInput, ParsingAppendsToTheListAndReusesTheContainerBody)
{
    CreateItemsInput request;
    request.addPropertie(ItemProperties("held 1", "", "", "", "", "", ""));
    request.addPropertie(ItemProperties("held 2", "", "", "", "", "", ""));
    const ModelObject container = request.getContainer();

    const std::string text = "<r" + kInDm + R"( relationType="rel"><properties clientId="read"/>)"
                             R"(<container uid="first"/><container uid="second"/></r>)";
    parseInto(request, text);
    parseInto(request, text);

    // Each of the two parses appends one "read" entry after the two held ones, giving four.
    ASSERT_EQ(request.getPropertieArray().size(), 4u);
    EXPECT_EQ(request.getPropertieArray()[0].getClientId(), "held 1");
    EXPECT_EQ(request.getPropertieArray()[1].getClientId(), "held 2");
    EXPECT_EQ(request.getPropertieArray()[2].getClientId(), "read");
    EXPECT_EQ(request.getPropertieArray()[3].getClientId(), "read");
    // The two parsed entries have separate bodies.
    EXPECT_FALSE(sameBody(request.getPropertieArray()[2], request.getPropertieArray()[3]));
    // Every container child is written into the one container body held before parsing, so the
    // last uid, "second", remains.
    EXPECT_TRUE(sameBody(request.getContainer(), container));
    EXPECT_EQ(container.getUid(), "second");
}

TEST(ExtendedAttributes, SharesItsPairsAndParsingAgainDoublesThem)
{
    AttributeNameValueMap pair("k", "v");
    ExtendedAttributes extended("Part");
    extended.addAttribute(pair);
    pair.setValue("changed later");
    EXPECT_EQ(extended.getAttributeArray()[0].getValue(), "changed later");
    // The count of two is the local pair plus the entry stored in the list; no further copy is
    // made.
    EXPECT_EQ(refCount(pair), 2);

    ExtendedAttributes fromText;
    const std::string text = "<r" + kInDm + R"( objectType="o"><attributes key="a" value="1"/><attributes key="b" value="2"/></r>)";
    parseInto(fromText, text);
    parseInto(fromText, text);
    // Two parses of two pairs give four, and objectType is read again as "o".
    ASSERT_EQ(fromText.getAttributeArray().size(), 4u);
    EXPECT_EQ(fromText.getAttributeArray()[2].getKey(), "a");
    EXPECT_EQ(fromText.getAttributeArray()[3].getKey(), "b");
    EXPECT_EQ(fromText.getObjectType(), "o");
}

TEST(CreateItemsOutput, ValueConstructorPutsItemAndRevisionInTheirOwnFields)
{
    const ModelObject item = object("item uid");
    const ModelObject revision = object("revision uid");
    const CreateItemsOutput output("client", item, revision);
    EXPECT_EQ(output.getClientId(), "client");
    EXPECT_TRUE(sameBody(output.getItem(), item));
    EXPECT_TRUE(sameBody(output.getItemRev(), revision));
    // The item is written before itemRev, each as its own child after the clientId attribute.
    EXPECT_EQ(write(output), openRoot(kDm, R"( clientId="client")") + objectElement("item", "item uid") +
                                 objectElement("itemRev", "revision uid") + "</r>");
}

TEST(CreateItemsOutput, MatchesChildrenByNameNotPosition)
{
    const auto output =
        read<CreateItemsOutput>("<r" + kInDm + R"( clientId="c"><itemRev uid="the revision"/><item uid="the item"/></r>)");
    EXPECT_EQ(output.getItem().getUid(), "the item");
    EXPECT_EQ(output.getItemRev().getUid(), "the revision");
    // container belongs to the request, not to the output, and is refused here.
    EXPECT_EQ(domFailure([] { read<CreateItemsOutput>("<r" + kInDm + R"(><container/></r>)"); }), "Unexpected node name: container");
}

TEST(CreateItemsResponse, WritesOutputsPrefixedAndServiceDataLastWithoutPrefix)
{
    // An empty response writes only its ServiceData element.
    EXPECT_EQ(write(CreateItemsResponse()), openRoot(kDm) + serviceDataElement() + "</r>");

    ServiceData serviceData;
    CreateItemsResponse response(serviceData);
    response.addOutput(CreateItemsOutput("c", object("i"), object("v")));
    // The response keeps the ServiceData object it was given rather than a copy. Its outputs are
    // written with the ns1 prefix before ServiceData.
    EXPECT_TRUE(sameBody(response.getServiceData(), serviceData));
    EXPECT_EQ(write(response), openRoot(kDm) + R"(<ns1:output clientId="c">)" + objectElement("item", "i") +
                                   objectElement("itemRev", "v") + "</ns1:output>" + serviceDataElement() + "</r>");
}

TEST(CreateItemsResponse, ReadsServiceDataBeforeOutputsAndRejectsForeignChildren)
{
    CreateItemsResponse response;
    // ServiceData before the outputs reads without error, and both outputs are appended in order.
    parseInto(response, "<r" + kInDm + R"(><ServiceData><createdObjs uid="new"/></ServiceData>)"
                        R"(<output clientId="1"/><output clientId="2"/></r>)");
    ASSERT_EQ(response.getOutputArray().size(), 2u);
    EXPECT_EQ(response.getOutputArray()[1].getClientId(), "2");
    ASSERT_EQ(response.getServiceData().getCreatedObjArray().size(), 1u);

    // properties is a child of the request and is refused by the response.
    EXPECT_EQ(domFailure([&] { parseInto(response, "<r" + kInDm + R"(><properties/></r>)"); }), "Unexpected node name: properties");
}

}  // namespace
