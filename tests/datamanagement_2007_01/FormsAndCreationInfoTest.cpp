// Forms, and the information needed to create items and datasets. The map
// entry StringArrayMap serves both the form attributes and the item naming
// patterns; the form property descriptor has eleven attributes whose flags
// and ints alternate, so its argument order is checked with distinct values.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/ServiceData.hpp"
#include "datamanagement_2007_01/CreateFormsOutput.hpp"
#include "datamanagement_2007_01/CreateOrUpdateFormsInput.hpp"
#include "datamanagement_2007_01/CreateOrUpdateFormsResponse.hpp"
#include "datamanagement_2007_01/FormAttributesInfo.hpp"
#include "datamanagement_2007_01/FormInfo.hpp"
#include "datamanagement_2007_01/FormPropDescriptor.hpp"
#include "datamanagement_2007_01/GetDatasetCreationRelatedInfoInput.hpp"
#include "datamanagement_2007_01/GetDatasetCreationRelatedInfoResponse.hpp"
#include "datamanagement_2007_01/GetItemCreationRelatedInfoInput.hpp"
#include "datamanagement_2007_01/GetItemCreationRelatedInfoResponse.hpp"
#include "datamanagement_2007_01/StringArrayMap.hpp"
#include "Dm0701TestSupport.hpp"

namespace {

using namespace Quillstone::Schemas::Core::_2007_01::Datamanagement;
using namespace dm0701_test;
using Quillstone::Schemas::Soa::_2006_03::Base::ServiceData;

// Builds a StringArrayMap from a key and a list of values. The constructor used here takes only
// the key, so the list is set afterwards. An empty list gives an entry with no value children.
StringArrayMap entry(const std::string& key, const std::vector<std::string>& values)
{
    StringArrayMap map(key);
    map.setValueArray(values);
    return map;
}

// ---- Form creation and update ----

TEST(FormInfo, DefaultWritesSixAttributesAndTwoDefaultObjects)
{
    const FormInfo info;
    // saveDB starts false by default, and it is written as the first of the six attributes.
    EXPECT_FALSE(info.getSaveDB());
    EXPECT_EQ(write(info),
              open(R"( saveDB="false" clientId="" name="" relationName="" formType="" description="")") +
                  objectElement("formObject", "") + objectElement("parentObject", "") + "</r>");
}

// The eight arguments have distinct values, so any swap shows in the getters.
TEST(FormInfo, ValueConstructorKeepsEachArgumentAndWritesEntriesAfterTheObjects)
{
    const ModelObject form = object("form-obj");
    const ModelObject parent = object("parent-obj");
    FormInfo info(true, "c-2", "Sheet", "rel-f", "SheetForm", "spare sheet", form, parent);
    EXPECT_TRUE(info.getSaveDB());
    EXPECT_EQ(info.getClientId(), "c-2");
    EXPECT_EQ(info.getName(), "Sheet");
    EXPECT_EQ(info.getRelationName(), "rel-f");
    EXPECT_EQ(info.getFormType(), "SheetForm");
    EXPECT_EQ(info.getDescription(), "spare sheet");
    EXPECT_TRUE(sameBody(info.getFormObject(), form));
    EXPECT_TRUE(sameBody(info.getParentObject(), parent));

    // Two entries with the same key are both kept. They are written after both objects, in the
    // order they were added.
    info.addAttributesMap(entry("colour", {"red", "blue"}));
    // An empty value list is written as an open and close tag with nothing between.
    info.addAttributesMap(entry("colour", {}));
    EXPECT_EQ(write(info),
              open(R"( saveDB="true" clientId="c-2" name="Sheet" relationName="rel-f" formType="SheetForm" description="spare sheet")") +
                  objectElement("formObject", "form-obj") + objectElement("parentObject", "parent-obj") +
                  R"(<ns1:attributesMap key="colour"><ns1:value>red</ns1:value><ns1:value>blue</ns1:value></ns1:attributesMap>)"
                  R"(<ns1:attributesMap key="colour"></ns1:attributesMap></r>)");
}

// The parser accepts attributesMap before the objects and takes repeated object children. The
// parent body taken before parsing is reused and ends holding p2, the last uid, so a later object
// child overwrites an earlier one. An empty value element reads as an empty string. The second
// entry repeats key k and is kept beside the first.
TEST(FormInfo, ReadsEntriesBeforeTheObjectsKeepsDuplicateKeysAndReusesTheParentBody)
{
    FormInfo info;
    const ModelObject parent = info.getParentObject();
    parseInto(info, R"(<r saveDB="true" clientId="c"><attributesMap key="k"><value>1</value><value/><value>3</value></attributesMap>)"
                    R"(<parentObject uid="p1"/><formObject uid="f"/><attributesMap key="k"/><parentObject uid="p2"/></r>)");
    EXPECT_TRUE(info.getSaveDB());
    EXPECT_EQ(info.getFormObject().getUid(), "f");
    EXPECT_TRUE(sameBody(info.getParentObject(), parent));
    EXPECT_EQ(parent.getUid(), "p2");
    ASSERT_EQ(info.getAttributesMapArray().size(), 2u);
    EXPECT_EQ(info.getAttributesMapArray()[0].getValueArray(), (std::vector<std::string>{"1", "", "3"}));
    EXPECT_EQ(info.getAttributesMapArray()[1].getKey(), "k");
    EXPECT_TRUE(info.getAttributesMapArray()[1].getValueArray().empty());
}

TEST(CreateOrUpdateFormsInput, AFailingEntryIsNotAppendedAndCopiesShareTheList)
{
    CreateOrUpdateFormsInput request;
    // The copy is taken before parsing but shares the list, so what parsing appends to request is
    // seen through copy.
    const CreateOrUpdateFormsInput copy = request;
    EXPECT_EQ(domFailure([&] {
                  // ServiceData is not a child of FormInfo, so the second info fails and is not
                  // appended. The first info remains.
                  parseInto(request, R"(<r><info clientId="1"/><info clientId="2"><ServiceData/></info></r>)");
              }),
              "Unexpected node name: ServiceData");
    ASSERT_EQ(copy.getInfoArray().size(), 1u);
    EXPECT_EQ(copy.getInfoArray()[0].getClientId(), "1");
}

// Outputs are written in the order they were added. Each carries a clientId attribute and a form
// object. A default output gives an empty clientId and an empty uid, and ServiceData comes last.
TEST(CreateOrUpdateFormsResponse, WritesOutputsThenServiceData)
{
    CreateOrUpdateFormsResponse response;
    response.addOutput(CreateFormsOutput("c-1", object("form-1")));
    response.addOutput(CreateFormsOutput());
    EXPECT_EQ(write(response), open() + R"(<ns1:outputs clientId="c-1">)" + objectElement("form", "form-1") +
                                   R"(</ns1:outputs><ns1:outputs clientId="">)" + objectElement("form", "") +
                                   "</ns1:outputs>" + serviceDataElement() + "</r>");
}

// ---- Item creation information ----

TEST(FormPropDescriptor, DefaultHasAllFlagsFalseAndWritesElevenAttributesAndTheListOfValues)
{
    const FormPropDescriptor descriptor;
    EXPECT_FALSE(descriptor.getIsDisplayable());
    EXPECT_FALSE(descriptor.getIsRequired());
    EXPECT_FALSE(descriptor.getIsArray());
    EXPECT_FALSE(descriptor.getIsModifiable());
    EXPECT_FALSE(descriptor.getIsEnabled());
    // In a default descriptor every int is 0 and every string is empty. The lov is written as an
    // object element with an empty uid. No interdependentProps are written.
    EXPECT_EQ(write(descriptor),
              open(R"( propType="0" maxLength="0" isDisplayable="false" isRequired="false" propName="")"
                   R"( isArray="false" attachedSpecifier="0" isModifiable="false" displayName="" isEnabled="false")"
                   R"( propValueType="0")") +
                  objectElement("lov", "") + "</r>");
}

TEST(FormPropDescriptor, ValueConstructorKeepsEveryArgumentInItsPlace)
{
    const ModelObject lov = object("lov-1");
    // The arguments go in this order: propType, maxLength, isDisplayable, isRequired, propName,
    // isArray, attachedSpecifier, isModifiable, displayName, isEnabled, propValueType, lov. The
    // ints 11, 22, 33 and 44 are all different, and the flags run false, true, false, false, true,
    // so shifting any flag or int to a neighbouring place changes a getter's result.
    FormPropDescriptor descriptor(11, 22, false, true, "weight", false, 33, false, "Weight", true, 44, lov);
    EXPECT_EQ(descriptor.getPropType(), 11);
    EXPECT_EQ(descriptor.getMaxLength(), 22);
    EXPECT_FALSE(descriptor.getIsDisplayable());
    EXPECT_TRUE(descriptor.getIsRequired());
    EXPECT_EQ(descriptor.getPropName(), "weight");
    EXPECT_FALSE(descriptor.getIsArray());
    EXPECT_EQ(descriptor.getAttachedSpecifier(), 33);
    EXPECT_FALSE(descriptor.getIsModifiable());
    EXPECT_EQ(descriptor.getDisplayName(), "Weight");
    EXPECT_TRUE(descriptor.getIsEnabled());
    EXPECT_EQ(descriptor.getPropValueType(), 44);
    EXPECT_TRUE(sameBody(descriptor.getLov(), lov));

    // Interdependent props are written after the lov, one text element per string, in the order
    // they were added.
    descriptor.addInterdependentProp("A");
    descriptor.addInterdependentProp("B");
    const std::string text =
        open(R"( propType="11" maxLength="22" isDisplayable="false" isRequired="true" propName="weight")"
             R"( isArray="false" attachedSpecifier="33" isModifiable="false" displayName="Weight" isEnabled="true")"
             R"( propValueType="44")") +
        objectElement("lov", "lov-1") +
        "<ns1:interdependentProps>A</ns1:interdependentProps><ns1:interdependentProps>B</ns1:interdependentProps></r>";
    EXPECT_EQ(write(descriptor), text);
    // Reading the written text and writing it again gives the same text, so reading and writing
    // agree on every attribute and child.
    EXPECT_EQ(write(read<FormPropDescriptor>(text)), text);
}

TEST(FormPropDescriptor, ReadingOverwritesTheFlagsAndReusesTheListOfValuesBody)
{
    // Every flag starts true, so reading false proves the flags are overwritten and not combined
    // with their old values.
    FormPropDescriptor descriptor(1, 2, true, true, "p", true, 3, true, "P", true, 4, ModelObject());
    const ModelObject lov = descriptor.getLov();
    // Two lov children fill the same lov body one after the other, so the last uid, l2, wins.
    parseInto(descriptor, R"(<r propType="5" maxLength="6" isDisplayable="false" isRequired="false" isArray="false")"
                          R"( attachedSpecifier="7" isModifiable="false" isEnabled="false" propValueType="8">)"
                          R"(<lov uid="l1"/><lov uid="l2"/></r>)");
    EXPECT_FALSE(descriptor.getIsDisplayable());
    EXPECT_FALSE(descriptor.getIsRequired());
    EXPECT_FALSE(descriptor.getIsArray());
    EXPECT_FALSE(descriptor.getIsModifiable());
    EXPECT_FALSE(descriptor.getIsEnabled());
    EXPECT_EQ(descriptor.getPropType(), 5);
    EXPECT_EQ(descriptor.getPropValueType(), 8);
    EXPECT_TRUE(sameBody(descriptor.getLov(), lov));
    EXPECT_EQ(lov.getUid(), "l2");
}

// The lists are added in mixed order but written grouped in a fixed order:
// complexValuePropertyRules, initValuePropertyRules, patternMap, uoms, formAttrs, then
// ServiceData. Within each list, the order of adding is kept: mm before kg, and cplx-1 before
// cplx-2. The default descriptor inside formAttrs is written as formPDs, with its eleven default
// attributes and an empty lov.
TEST(GetItemCreationRelatedInfoResponse, WritesEachListWholeInItsOwnPlaceWhateverTheOrderOfAdding)
{
    ServiceData serviceData;
    GetItemCreationRelatedInfoResponse response("BracketRevision", serviceData);
    EXPECT_EQ(response.getRevTypeName(), "BracketRevision");
    EXPECT_TRUE(sameBody(response.getServiceData(), serviceData));

    FormAttributesInfo attributes("SheetForm");
    attributes.addFormPD(FormPropDescriptor());
    response.addFormAttr(attributes);
    response.addUom("mm");
    response.addPatternMap(entry("drawingNumber", {"DRW-9999"}));
    response.addInitValuePropertyRule("init-1");
    response.addComplexValuePropertyRule("cplx-1");
    response.addUom("kg");
    response.addComplexValuePropertyRule("cplx-2");

    EXPECT_EQ(write(response),
              open(R"( revTypeName="BracketRevision")") +
                  "<ns1:complexValuePropertyRules>cplx-1</ns1:complexValuePropertyRules>"
                  "<ns1:complexValuePropertyRules>cplx-2</ns1:complexValuePropertyRules>"
                  "<ns1:initValuePropertyRules>init-1</ns1:initValuePropertyRules>"
                  R"(<ns1:patternMap key="drawingNumber"><ns1:value>DRW-9999</ns1:value></ns1:patternMap>)"
                  "<ns1:uoms>mm</ns1:uoms><ns1:uoms>kg</ns1:uoms>"
                  R"(<ns1:formAttrs formType="SheetForm"><ns1:formPDs propType="0" maxLength="0" isDisplayable="false")"
                  R"( isRequired="false" propName="" isArray="false" attachedSpecifier="0" isModifiable="false")"
                  R"( displayName="" isEnabled="false" propValueType="0">)" +
                  objectElement("lov", "") + "</ns1:formPDs></ns1:formAttrs>" + serviceDataElement() + "</r>");
}

TEST(GetItemCreationRelatedInfoResponse, ReadsInterleavedChildrenEachIntoItsOwnList)
{
    // Children are read in any order, interleaved, and with ServiceData in the middle. Each child
    // is appended to its own list in document order. Pattern p2 has no value children, so its list
    // is empty.
    const auto response = read<GetItemCreationRelatedInfoResponse>(
        R"(<r revTypeName="t"><uoms>u1</uoms><patternMap key="p1"><value>a</value><value>b</value></patternMap>)"
        R"(<complexValuePropertyRules>c1</complexValuePropertyRules><ServiceData/><uoms>u2</uoms>)"
        R"(<formAttrs formType="f"><formPDs propName="x"/><formPDs propName="y"/><formPDs propName="z"/></formAttrs>)"
        R"(<initValuePropertyRules>i1</initValuePropertyRules><complexValuePropertyRules>c2</complexValuePropertyRules>)"
        R"(<patternMap key="p2"/></r>)");
    EXPECT_EQ(response.getUomArray(), (std::vector<std::string>{"u1", "u2"}));
    EXPECT_EQ(response.getComplexValuePropertyRuleArray(), (std::vector<std::string>{"c1", "c2"}));
    EXPECT_EQ(response.getInitValuePropertyRuleArray(), (std::vector<std::string>{"i1"}));
    ASSERT_EQ(response.getPatternMapArray().size(), 2u);
    EXPECT_EQ(response.getPatternMapArray()[0].getKey(), "p1");
    EXPECT_EQ(response.getPatternMapArray()[0].getValueArray(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(response.getPatternMapArray()[1].getKey(), "p2");
    ASSERT_EQ(response.getFormAttrArray().size(), 1u);
    const auto& descriptors = response.getFormAttrArray()[0].getFormPDArray();
    ASSERT_EQ(descriptors.size(), 3u);
    EXPECT_EQ(descriptors[0].getPropName(), "x");
    EXPECT_EQ(descriptors[2].getPropName(), "z");
}

// formPDs belongs inside formAttrs, not patternMap, so the bad pattern fails. The rev type name
// and the children before the failure stay. The failing pattern is not appended. The uom "never"
// comes after the failure and is never read.
TEST(GetItemCreationRelatedInfoResponse, AFailingPatternIsNotAppendedAndEarlierChildrenStay)
{
    GetItemCreationRelatedInfoResponse response;
    EXPECT_EQ(domFailure([&] {
                  parseInto(response, R"(<r revTypeName="t"><patternMap key="good"><value>v</value></patternMap>)"
                                      R"(<uoms>mm</uoms><patternMap key="bad"><value>w</value><formPDs/></patternMap>)"
                                      R"(<uoms>never</uoms></r>)");
              }),
              "Unexpected node name: formPDs");
    EXPECT_EQ(response.getRevTypeName(), "t");
    ASSERT_EQ(response.getPatternMapArray().size(), 1u);
    EXPECT_EQ(response.getPatternMapArray()[0].getKey(), "good");
    EXPECT_EQ(response.getUomArray(), (std::vector<std::string>{"mm"}));
}

TEST(FormAttributesInfo, CopiesShareTheDescriptors)
{
    FormAttributesInfo attributes("f");
    // The copy is taken before the descriptor is added, yet it sees the descriptor, and sees the
    // same body, because both share one list.
    const FormAttributesInfo copy = attributes;
    const FormPropDescriptor descriptor;
    attributes.addFormPD(descriptor);
    ASSERT_EQ(copy.getFormPDArray().size(), 1u);
    EXPECT_TRUE(sameBody(copy.getFormPDArray()[0], descriptor));
}

TEST(CreationInfoInputs, DefaultAndValueConstructorWriteTypeNameAndParent)
{
    // Both creation inputs write typeName as an attribute and parentObject as a child. By default
    // both are empty.
    EXPECT_EQ(write(GetItemCreationRelatedInfoInput()), open(R"( typeName="")") + objectElement("parentObject", "") + "</r>");
    EXPECT_EQ(write(GetDatasetCreationRelatedInfoInput()), open(R"( typeName="")") + objectElement("parentObject", "") + "</r>");

    const ModelObject parent = object("folder-1");
    const GetItemCreationRelatedInfoInput item("Bracket", parent);
    const GetDatasetCreationRelatedInfoInput dataset("Drawing", parent);
    // Both inputs hold the one parent body passed to them.
    EXPECT_TRUE(sameBody(item.getParentObject(), parent));
    EXPECT_TRUE(sameBody(dataset.getParentObject(), parent));
    EXPECT_EQ(write(item), open(R"( typeName="Bracket")") + objectElement("parentObject", "folder-1") + "</r>");
    EXPECT_EQ(write(dataset), open(R"( typeName="Drawing")") + objectElement("parentObject", "folder-1") + "</r>");
}

// ---- Dataset creation information ----

TEST(GetDatasetCreationRelatedInfoResponse, DefaultIsNotModifiableAndWritesOnlyServiceData)
{
    const GetDatasetCreationRelatedInfoResponse response;
    EXPECT_FALSE(response.getNameCanBeModified());
    // By default nameCanBeModified is false and newDatasetName is empty. No list elements are
    // written, only ServiceData.
    EXPECT_EQ(write(response), open(R"( nameCanBeModified="false" newDatasetName="")") + serviceDataElement() + "</r>");
}

TEST(GetDatasetCreationRelatedInfoResponse, ValueConstructorAndTextListsInTableOrder)
{
    ServiceData serviceData;
    // The three constructor arguments go to nameCanBeModified, newDatasetName and the service
    // data, in that order.
    GetDatasetCreationRelatedInfoResponse response(true, "drawing-001", serviceData);
    EXPECT_TRUE(response.getNameCanBeModified());
    EXPECT_EQ(response.getNewDatasetName(), "drawing-001");
    EXPECT_TRUE(sameBody(response.getServiceData(), serviceData));
    response.addInitValuePropertyRule("rule-1");
    response.addToolName("viewer");
    response.addToolName("a<b & c");
    // toolNames are written before initValuePropertyRules, although they were added after them.
    // The < and & in the tool name are written as entities.
    const std::string text = open(R"( nameCanBeModified="true" newDatasetName="drawing-001")") +
                             "<ns1:toolNames>viewer</ns1:toolNames><ns1:toolNames>a&lt;b &amp; c</ns1:toolNames>"
                             "<ns1:initValuePropertyRules>rule-1</ns1:initValuePropertyRules>" +
                             serviceDataElement() + "</r>";
    EXPECT_EQ(write(response), text);

    // This text is in a different order, with ServiceData between the two toolNames. Writing what
    // was read still gives the same text, so the order of reading has no effect on the order of
    // writing.
    const auto back = read<GetDatasetCreationRelatedInfoResponse>(
        R"(<r nameCanBeModified="true" newDatasetName="drawing-001"><initValuePropertyRules>rule-1</initValuePropertyRules>)"
        R"(<toolNames>viewer</toolNames><ServiceData/><toolNames>a&lt;b &amp; c</toolNames></r>)");
    EXPECT_EQ(write(back), text);
}

}  // namespace
