// Reading: each type takes only its own child names, attribute-only types
// ignore children but not a bad attribute text, and a response takes its
// ServiceData wherever it stands while writing it last.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/ServiceData.hpp"
#include "datamanagement_lov_2007_06/datamanagement_2007_06/DatasetTypeInfo.hpp"
#include "datamanagement_lov_2007_06/datamanagement_2007_06/DatasetTypeInfoResponse.hpp"
#include "datamanagement_lov_2007_06/datamanagement_2007_06/ExpandGRMRelationsData.hpp"
#include "datamanagement_lov_2007_06/datamanagement_2007_06/ExpandGRMRelationsForPrimaryInput.hpp"
#include "datamanagement_lov_2007_06/datamanagement_2007_06/ExpandGRMRelationsForSecondaryInput.hpp"
#include "datamanagement_lov_2007_06/datamanagement_2007_06/ExpandGRMRelationsOutput.hpp"
#include "datamanagement_lov_2007_06/datamanagement_2007_06/ExpandGRMRelationsPref.hpp"
#include "datamanagement_lov_2007_06/datamanagement_2007_06/ExpandGRMRelationsResponse.hpp"
#include "datamanagement_lov_2007_06/datamanagement_2007_06/GetDatasetTypeInfoInput.hpp"
#include "datamanagement_lov_2007_06/datamanagement_2007_06/ReferenceInfo.hpp"
#include "datamanagement_lov_2007_06/datamanagement_2007_06/RelationAndTypesFilter.hpp"
#include "datamanagement_lov_2007_06/datamanagement_2007_06/RelationAndTypesFilter2.hpp"
#include "datamanagement_lov_2007_06/datamanagement_2007_06/ValidateIdsInfo.hpp"
#include "datamanagement_lov_2007_06/datamanagement_2007_06/ValidateIdsOutput.hpp"
#include "datamanagement_lov_2007_06/datamanagement_2007_06/ValidateItemIdsAndRevIdsInput.hpp"
#include "datamanagement_lov_2007_06/datamanagement_2007_06/ValidateItemIdsAndRevIdsResponse.hpp"
#include "datamanagement_lov_2007_06/datamanagement_2007_06/WhereReferencedByRelationNameInfo.hpp"
#include "datamanagement_lov_2007_06/datamanagement_2007_06/WhereReferencedByRelationNameInput.hpp"
#include "datamanagement_lov_2007_06/datamanagement_2007_06/WhereReferencedByRelationNameOutput.hpp"
#include "datamanagement_lov_2007_06/datamanagement_2007_06/WhereReferencedByRelationNameOutputInfo.hpp"
#include "datamanagement_lov_2007_06/datamanagement_2007_06/WhereReferencedByRelationNameResponse.hpp"
#include "datamanagement_lov_2007_06/lov_2007_06/AttachedLOVsResponse.hpp"
#include "datamanagement_lov_2007_06/lov_2007_06/GetAttachedLOVsInput.hpp"
#include "datamanagement_lov_2007_06/lov_2007_06/InputTypeNameToLOVOutputMap.hpp"
#include "datamanagement_lov_2007_06/lov_2007_06/LOVInfo.hpp"
#include "datamanagement_lov_2007_06/lov_2007_06/LOVOutput.hpp"
#include "Release0706TestSupport.hpp"
#include "support/RefusedChildren.hpp"

namespace {

using namespace Quillstone::Schemas::Core::_2007_06::Datamanagement;
namespace Lov = Quillstone::Schemas::Core::_2007_06::Lov;
using namespace r0706_test;
using qs_test::expectRefusedChildren;
using qs_test::failureReading;

// Reads the text into a fresh Value and writes it straight back, so a test sees in one string what
// reading kept, dropped or changed; its signature std::string(const std::string&) lets
// ResponseCase hold an instantiation through a plain function pointer.
template <class Value>
std::string writtenAfterReading(const std::string& text)
{
    return write(read<Value>(text));
}

// Names one letter or one word away from a declared child, or declared by a
// neighbouring type, are not taken for it. Each case first gives an accepted
// child, so that the reader has to go on to the bad one.
TEST(Release0706NearMissChildNames, AreRejectedWithTheirLocalName)
{
    // Each entry gives the type's name, its reader, a text and the local name the failure has to
    // name. In the first map-entry case the prefixed q:values is expected as plain "values", with
    // no prefix or namespace. In the second, key is refused as a child element even though the
    // entry also reads a key attribute.
    expectRefusedChildren({
        {"ExpandGRMRelationsForPrimaryInput", &failureReading<ExpandGRMRelationsForPrimaryInput>,
         "<r><primaryObjects/><secondaryObjects/></r>", "secondaryObjects"},
        {"ExpandGRMRelationsForSecondaryInput", &failureReading<ExpandGRMRelationsForSecondaryInput>,
         "<r><secondaryObjects/><primaryObjects/></r>", "primaryObjects"},
        {"ExpandGRMRelationsPref", &failureReading<ExpandGRMRelationsPref>, "<r><info/><infos/></r>", "infos"},
        {"RelationAndTypesFilter2", &failureReading<RelationAndTypesFilter2>,
         "<r><objectTypeNames/><objectTypeName/></r>", "objectTypeName"},
        {"RelationAndTypesFilter2", &failureReading<RelationAndTypesFilter2>,
         "<r><objectTypeNames/><otherSideObjectTypes/></r>", "otherSideObjectTypes"},
        {"ExpandGRMRelationsResponse", &failureReading<ExpandGRMRelationsResponse>,
         "<r><output/><inputObject/></r>", "inputObject"},
        {"ExpandGRMRelationsOutput", &failureReading<ExpandGRMRelationsOutput>,
         "<r><otherSideObjData/><otherSideObjects/></r>", "otherSideObjects"},
        {"ExpandGRMRelationsData", &failureReading<ExpandGRMRelationsData>,
         "<r><otherSideObjects/><otherSideObject/></r>", "otherSideObject"},
        {"GetDatasetTypeInfoInput", &failureReading<GetDatasetTypeInfoInput>,
         "<r><datasetTypeNames/><datasetTypeName/></r>", "datasetTypeName"},
        {"DatasetTypeInfoResponse", &failureReading<DatasetTypeInfoResponse>, "<r><infos/><info/></r>", "info"},
        {"DatasetTypeInfo", &failureReading<DatasetTypeInfo>, "<r><tag/><refInfo/></r>", "refInfo"},
        {"ValidateItemIdsAndRevIdsInput", &failureReading<ValidateItemIdsAndRevIdsInput>, "<r><infos/><info/></r>",
         "info"},
        {"ValidateItemIdsAndRevIdsResponse", &failureReading<ValidateItemIdsAndRevIdsResponse>,
         "<r><output/><outputs/></r>", "outputs"},
        {"WhereReferencedByRelationNameInput", &failureReading<WhereReferencedByRelationNameInput>,
         "<r><inputs/><input/></r>", "input"},
        {"WhereReferencedByRelationNameInfo", &failureReading<WhereReferencedByRelationNameInfo>,
         "<r><filter/><filters/></r>", "filters"},
        {"RelationAndTypesFilter", &failureReading<RelationAndTypesFilter>,
         "<r><otherSideObjectTypes/><otherSideObjectType/></r>", "otherSideObjectType"},
        {"RelationAndTypesFilter", &failureReading<RelationAndTypesFilter>,
         "<r><otherSideObjectTypes/><objectTypeNames/></r>", "objectTypeNames"},
        {"WhereReferencedByRelationNameResponse", &failureReading<WhereReferencedByRelationNameResponse>,
         "<r><output/><outputs/></r>", "outputs"},
        {"WhereReferencedByRelationNameOutput", &failureReading<WhereReferencedByRelationNameOutput>,
         "<r><info/><infos/></r>", "infos"},
        {"WhereReferencedByRelationNameOutputInfo", &failureReading<WhereReferencedByRelationNameOutputInfo>,
         "<r><referencer/><ServiceData/></r>", "ServiceData"},
        {"GetAttachedLOVsInput", &failureReading<Lov::GetAttachedLOVsInput>, "<r><inputs/><input/></r>", "input"},
        {"LOVInfo", &failureReading<Lov::LOVInfo>, "<r><propNames/><propName/></r>", "propName"},
        {"AttachedLOVsResponse", &failureReading<Lov::AttachedLOVsResponse>,
         "<r><inputTypeNameToLOVOutput/><inputTypeNameToLOVOutputs/></r>", "inputTypeNameToLOVOutputs"},
        {"InputTypeNameToLOVOutputMap", &failureReading<Lov::InputTypeNameToLOVOutputMap>,
         R"(<r xmlns:q="urn:other"><value/><q:values/></r>)", "values"},
        {"InputTypeNameToLOVOutputMap", &failureReading<Lov::InputTypeNameToLOVOutputMap>,
         "<r><value/><key>Bracket</key></r>", "key"},
        {"LOVOutput", &failureReading<Lov::LOVOutput>, "<r><lov/><lovs/></r>", "lovs"},
    });
}

// An attribute-only type is written as an empty root element, so any child it took in, such as tag
// or bogus here, would make the written string differ.
TEST(Release0706AttributeOnlyTypes, ReadTheirAttributesAndIgnoreChildren)
{
    // "1" is accepted as a boolean but comes back as "true", so the flag was read as a value and
    // not kept as text.
    EXPECT_EQ(writtenAfterReading<ReferenceInfo>(
                  R"(<r isObject="1" fileExtension="qx" fileFormat="f" referenceName="n"><tag/><bogus/></r>)"),
              emptyRoot(kDm, R"( isObject="true" fileExtension="qx" fileFormat="f" referenceName="n")"));
    // The info child is the name of a neighbouring type's child, and it is still passed over
    // without error.
    EXPECT_EQ(writtenAfterReading<ValidateIdsInfo>(R"(<r itemType="Bracket" revId="A" itemId="7"><info/></r>)"),
              emptyRoot(kDm, R"( itemType="Bracket" revId="A" itemId="7")"));
    EXPECT_EQ(writtenAfterReading<ValidateIdsOutput>(
                  R"(<r modRevId="A" itemIdStatus="s" revIdStatus="t" modItemId="7"><output/></r>)"),
              emptyRoot(kDm, R"( modRevId="A" itemIdStatus="s" revIdStatus="t" modItemId="7")"));
}

// Ignoring children does not extend to the attributes: a flag that is neither
// true nor false is an error, and the entry that holds it is not added.
TEST(DatasetTypeInfo, AReferenceWithABadFlagFailsAndIsNotAdded)
{
    // Declared outside the lambda so that what was read before the failure can still be checked
    // afterwards.
    DatasetTypeInfo info;
    // domFailure runs the parse and gives back the failure's message as a string, which is
    // compared whole below.
    const std::string message = domFailure([&] {
        parseInto(info, R"(<r><tag uid="type-1"/><refInfos isObject="true" referenceName="first"/>)"
                        R"(<refInfos isObject="maybe" referenceName="second"/></r>)");
    });
    // The message names the attribute, its element and the rejected text in quotes.
    EXPECT_EQ(message, R"(Attribute "isObject" of element "refInfos": Not a boolean: "maybe")");
    // The tag read ahead of the bad entry is kept: the failure does not roll back what was already
    // read.
    EXPECT_EQ(info.getTag().getUid(), "type-1");
    // Exactly one entry: "first" was added, and "second" failed before it could be. ASSERT stops
    // the test here, so the [0] index below is never out of range.
    ASSERT_EQ(info.getRefInfoArray().size(), 1u);
    EXPECT_EQ(info.getRefInfoArray()[0].getReferenceName(), "first");
    EXPECT_TRUE(info.getRefInfoArray()[0].getIsObject());
}

TEST(DatasetTypeInfo, AReferenceWithoutAFlagReadsAsNotAnObject)
{
    // The refInfos child has a referenceName but no isObject attribute.
    const auto info = read<DatasetTypeInfo>(R"(<r><refInfos referenceName="plain"/></r>)");
    ASSERT_EQ(info.getRefInfoArray().size(), 1u);
    // With no isObject attribute the flag reads as false, the same value the default constructor
    // gives.
    EXPECT_FALSE(info.getRefInfoArray()[0].getIsObject());
}

// type labels a failing case; item is the child text put into the input twice; writtenItem is how
// one such item is expected to be written; uri is the root's namespace, DataManagement for four
// cases and LOV for the fifth.
struct ResponseCase {
    const char* type;
    std::string (*writtenAfterReading)(const std::string&);
    const char* item;
    std::string writtenItem;
    std::string uri;
};

// Every response reads a ServiceData that comes before its items, writes it
// after them, without the parent's prefix and in the base namespace.
TEST(Release0706Responses, ReadServiceDataAnywhereAndWriteItLastAndBare)
{
    // Expected item forms show defaults filled in: an empty output gains an empty inputObject,
    // missing ValidateIdsOutput attributes come out as "", and an empty map entry keeps both its
    // start and close tags.
    const std::vector<ResponseCase> cases = {
        {"ExpandGRMRelationsResponse", &writtenAfterReading<ExpandGRMRelationsResponse>, "<output/>",
         "<ns1:output>" + objectElement("inputObject", "") + "</ns1:output>", kDm},
        {"DatasetTypeInfoResponse", &writtenAfterReading<DatasetTypeInfoResponse>, "<infos/>",
         "<ns1:infos>" + objectElement("tag", "") + "</ns1:infos>", kDm},
        {"ValidateItemIdsAndRevIdsResponse", &writtenAfterReading<ValidateItemIdsAndRevIdsResponse>,
         R"(<output modRevId="B"/>)", R"(<ns1:output modRevId="B" itemIdStatus="" revIdStatus="" modItemId=""/>)", kDm},
        {"WhereReferencedByRelationNameResponse", &writtenAfterReading<WhereReferencedByRelationNameResponse>,
         "<output/>", "<ns1:output>" + objectElement("inputObject", "") + "</ns1:output>", kDm},
        {"AttachedLOVsResponse", &writtenAfterReading<Lov::AttachedLOVsResponse>,
         R"(<inputTypeNameToLOVOutput key="Bracket"/>)",
         R"(<ns1:inputTypeNameToLOVOutput key="Bracket"></ns1:inputTypeNameToLOVOutput>)", kLov},
    };
    for (const ResponseCase& c : cases) {
        // Input order is ServiceData, item, ServiceData, item, so one ServiceData stands before
        // any item and another stands between the two items.
        const std::string text = std::string("<r><ServiceData><deletedObjs uid=\"gone\"/></ServiceData>") + c.item +
                                 "<ServiceData><createdObjs uid=\"new\"/></ServiceData>" + c.item + "</r>";
        // Expected: both items first, then a single ServiceData holding deletedObjs from the first
        // block followed by createdObjs from the second, under the ns2 prefix; streaming c.type
        // names the response that failed.
        EXPECT_EQ(c.writtenAfterReading(text),
                  openRoot(c.uri) + c.writtenItem + c.writtenItem +
                      serviceDataElement(R"(<ns2:deletedObjs uid="gone"/><ns2:createdObjs uid="new"/>)") + "</r>")
            << c.type;
    }
}

TEST(ExpandGRMRelationsResponse, NestedEntriesKeepTheirShapeAndOrder)
{
    // The output's input object is "in-1"; the two data entries below hold two and three
    // other-side objects, so a lost, merged or reordered entry changes the count or the order.
    ExpandGRMRelationsOutput output(object("in-1"));
    ExpandGRMRelationsData first("rel-a");
    first.addOtherSideObject(object("a1"));
    first.addOtherSideObject(object("a2"));
    ExpandGRMRelationsData second("rel-b");
    for (const char* uid : {"b1", "b2", "b3"}) {
        second.addOtherSideObject(object(uid));
    }
    // Added in the order rel-a, then rel-b; the expected text keeps that order and keeps each
    // entry's objects in the order they were added.
    output.addOtherSideObjData(first);
    output.addOtherSideObjData(second);
    ExpandGRMRelationsResponse response;
    response.addOutput(output);

    const std::string text = write(response);
    // Each relation is written as an attribute of its otherSideObjData element, and its objects
    // are written as otherSideObjects children inside it; with nothing set, the response still
    // ends with an empty ServiceData.
    EXPECT_EQ(text, openRoot(kDm) + "<ns1:output>" + objectElement("inputObject", "in-1") +
                        R"(<ns1:otherSideObjData relationName="rel-a">)" + objectElement("otherSideObjects", "a1") +
                        objectElement("otherSideObjects", "a2") + "</ns1:otherSideObjData>" +
                        R"(<ns1:otherSideObjData relationName="rel-b">)" + objectElement("otherSideObjects", "b1") +
                        objectElement("otherSideObjects", "b2") + objectElement("otherSideObjects", "b3") +
                        "</ns1:otherSideObjData></ns1:output>" + serviceDataElement() + "</r>");
    // Reading the written text back and writing it again has to give the same text, so reading
    // rebuilds the same nesting.
    EXPECT_EQ(write(read<ExpandGRMRelationsResponse>(text)), text);
}

TEST(Release0706OutermostElements, MarkOnlyThemselvesWithTheirOwnNamespace)
{
    // The LOVInfo and the filter are added so each request has nested elements below its root for
    // the check to look at.
    Lov::LOVInfo info("Bracket");
    info.addPropName("colour");
    Lov::GetAttachedLOVsInput request;
    request.addInput(info);
    WhereReferencedByRelationNameInfo asked(object("obj-1"));
    asked.addFilter(RelationAndTypesFilter("rel-a"));
    // The constructor argument 2 is the numLevels attribute.
    WhereReferencedByRelationNameInput where(2);
    where.addInput(asked);

    // The second argument is the fully qualified name of the type being checked.
    expectMarkedAtRootOnly(request, "Quillstone::Schemas::Core::_2007_06::Lov::GetAttachedLOVsInput");
    expectMarkedAtRootOnly(where, "Quillstone::Schemas::Core::_2007_06::Datamanagement::WhereReferencedByRelationNameInput");
}

}  // namespace
