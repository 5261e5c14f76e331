// The exact written form of every type as constructed, and the order of the
// value constructors' arguments, which the written form alone cannot show
// where two arguments share a type.

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

namespace {

using namespace Quillstone::Schemas::Core::_2007_06::Datamanagement;
namespace Lov = Quillstone::Schemas::Core::_2007_06::Lov;
using namespace r0706_test;

// Every attribute is written, also when nobody set it; a type with children
// writes a start and a close tag even when it has nothing to put inside; the
// bools and ints that no constructor sets start at false and 0.
TEST(Release0706DefaultValues, WriteTheirExactForm)
{
    // A default-constructed primary or secondary input still writes its pref, with
    // expItemRev="false" and a close tag even though the pref holds no info.
    const std::string pref = R"(<ns1:pref expItemRev="false"></ns1:pref>)";
    // emptyRoot marks an attribute-only type, written as one empty element; openRoot plus "</r>"
    // marks a type that can have children, written with a start tag and a close tag even when it
    // has nothing inside. Defaults show that bools start at false, ints at 0 and strings at "".
    // Single model-object members are written as an empty element with uid "", and responses
    // always end with a ServiceData.
    const std::vector<qs_test::WrittenForm> cases = {
        {"ExpandGRMRelationsForPrimaryInput", write(ExpandGRMRelationsForPrimaryInput()),
         openRoot(kDm) + pref + "</r>"},
        {"ExpandGRMRelationsForSecondaryInput", write(ExpandGRMRelationsForSecondaryInput()),
         openRoot(kDm) + pref + "</r>"},
        {"ExpandGRMRelationsPref", write(ExpandGRMRelationsPref()), openRoot(kDm, R"( expItemRev="false")") + "</r>"},
        {"RelationAndTypesFilter2", write(RelationAndTypesFilter2()), openRoot(kDm, R"( relationName="")") + "</r>"},
        {"ExpandGRMRelationsResponse", write(ExpandGRMRelationsResponse()),
         openRoot(kDm) + serviceDataElement() + "</r>"},
        {"ExpandGRMRelationsOutput", write(ExpandGRMRelationsOutput()),
         openRoot(kDm) + objectElement("inputObject", "") + "</r>"},
        {"ExpandGRMRelationsData", write(ExpandGRMRelationsData()), openRoot(kDm, R"( relationName="")") + "</r>"},
        {"GetDatasetTypeInfoInput", write(GetDatasetTypeInfoInput()), openRoot(kDm) + "</r>"},
        {"DatasetTypeInfoResponse", write(DatasetTypeInfoResponse()), openRoot(kDm) + serviceDataElement() + "</r>"},
        {"DatasetTypeInfo", write(DatasetTypeInfo()), openRoot(kDm) + objectElement("tag", "") + "</r>"},
        {"ReferenceInfo", write(ReferenceInfo()),
         emptyRoot(kDm, R"( isObject="false" fileExtension="" fileFormat="" referenceName="")")},
        {"ValidateItemIdsAndRevIdsInput", write(ValidateItemIdsAndRevIdsInput()), openRoot(kDm) + "</r>"},
        {"ValidateIdsInfo", write(ValidateIdsInfo()), emptyRoot(kDm, R"( itemType="" revId="" itemId="")")},
        {"ValidateItemIdsAndRevIdsResponse", write(ValidateItemIdsAndRevIdsResponse()),
         openRoot(kDm) + serviceDataElement() + "</r>"},
        {"ValidateIdsOutput", write(ValidateIdsOutput()),
         emptyRoot(kDm, R"( modRevId="" itemIdStatus="" revIdStatus="" modItemId="")")},
        {"WhereReferencedByRelationNameInput", write(WhereReferencedByRelationNameInput()),
         openRoot(kDm, R"( numLevels="0")") + "</r>"},
        {"WhereReferencedByRelationNameInfo", write(WhereReferencedByRelationNameInfo()),
         openRoot(kDm) + objectElement("object", "") + "</r>"},
        {"RelationAndTypesFilter", write(RelationAndTypesFilter()), openRoot(kDm, R"( relationTypeName="")") + "</r>"},
        {"WhereReferencedByRelationNameResponse", write(WhereReferencedByRelationNameResponse()),
         openRoot(kDm) + serviceDataElement() + "</r>"},
        {"WhereReferencedByRelationNameOutput", write(WhereReferencedByRelationNameOutput()),
         openRoot(kDm) + objectElement("inputObject", "") + "</r>"},
        {"WhereReferencedByRelationNameOutputInfo", write(WhereReferencedByRelationNameOutputInfo()),
         openRoot(kDm, R"( relationTypeName="" level="0")") + objectElement("referencer", "") + "</r>"},
        {"GetAttachedLOVsInput", write(Lov::GetAttachedLOVsInput()), openRoot(kLov) + "</r>"},
        {"LOVInfo", write(Lov::LOVInfo()), openRoot(kLov, R"( typeName="")") + "</r>"},
        {"AttachedLOVsResponse", write(Lov::AttachedLOVsResponse()), openRoot(kLov) + serviceDataElement() + "</r>"},
        {"InputTypeNameToLOVOutputMap", write(Lov::InputTypeNameToLOVOutputMap()),
         openRoot(kLov, R"( key="")") + "</r>"},
        {"LOVOutput", write(Lov::LOVOutput()), openRoot(kLov, R"( propName="")") + objectElement("lov", "") + "</r>"},
    };
    // Each case is checked on its own, so one failing case does not hide the rest.
    qs_test::expectWrittenForms(cases);
}

TEST(ReferenceInfo, IsObjectIsFalseAfterTheDefaultConstructorOnly)
{
    // Only the default constructor supplies the false; the two lines below show that an explicit
    // true and an explicit false are both kept as given.
    EXPECT_FALSE(ReferenceInfo().getIsObject());
    EXPECT_TRUE(ReferenceInfo(true, "", "", "").getIsObject());
    EXPECT_FALSE(ReferenceInfo(false, "", "", "").getIsObject());
}

// Each constructor below takes several arguments of one type: the getters show
// which field each argument went to, the written form that each field is
// written under its own name and in table order, and reading that form back
// that each name is read into its own field.
TEST(ReferenceInfo, ConstructorArgumentsKeepTheirOrderThroughWriteAndRead)
{
    // Each of the three string arguments gets a different value, so putting an argument into the
    // wrong field would show in both the getters and the written text.
    const ReferenceInfo info(true, "qx", "BINARY-Q", "ref-main");
    EXPECT_TRUE(info.getIsObject());
    EXPECT_EQ(info.getFileExtension(), "qx");
    EXPECT_EQ(info.getFileFormat(), "BINARY-Q");
    EXPECT_EQ(info.getReferenceName(), "ref-main");
    const std::string text = write(info);
    // Attributes come out in the order isObject, fileExtension, fileFormat, referenceName, the
    // same order as the constructor's arguments.
    EXPECT_EQ(text,
              emptyRoot(kDm, R"( isObject="true" fileExtension="qx" fileFormat="BINARY-Q" referenceName="ref-main")"));
    // Reading the text back and writing it again gives the same text, so each attribute name is
    // read into the field it was written from.
    EXPECT_EQ(write(read<ReferenceInfo>(text)), text);
}

TEST(ValidateIdsInfo, ConstructorTakesTheRevisionIdBeforeTheItemId)
{
    // The arguments go in the order itemType, revId, itemId: "B" is the revision id and "ID-100"
    // is the item id.
    const ValidateIdsInfo info("Bracket", "B", "ID-100");
    EXPECT_EQ(info.getItemType(), "Bracket");
    EXPECT_EQ(info.getRevId(), "B");
    EXPECT_EQ(info.getItemId(), "ID-100");
    const std::string text = write(info);
    // The written attribute order follows the constructor's order, revId before itemId.
    EXPECT_EQ(text, emptyRoot(kDm, R"( itemType="Bracket" revId="B" itemId="ID-100")"));
    EXPECT_EQ(write(read<ValidateIdsInfo>(text)), text);
}

TEST(ValidateIdsOutput, ConstructorArgumentsKeepTheirOrderThroughWriteAndRead)
{
    // The order is modRevId, itemIdStatus, revIdStatus, modItemId: the two modified ids stand
    // first and last, with the two statuses between them.
    const ValidateIdsOutput output("B1", "status-item", "status-rev", "ID-101");
    EXPECT_EQ(output.getModRevId(), "B1");
    EXPECT_EQ(output.getItemIdStatus(), "status-item");
    EXPECT_EQ(output.getRevIdStatus(), "status-rev");
    EXPECT_EQ(output.getModItemId(), "ID-101");
    const std::string text = write(output);
    EXPECT_EQ(text,
              emptyRoot(kDm, R"( modRevId="B1" itemIdStatus="status-item" revIdStatus="status-rev")"
                             R"( modItemId="ID-101")"));
    EXPECT_EQ(write(read<ValidateIdsOutput>(text)), text);
}

TEST(WhereReferencedByRelationNameOutputInfo, ConstructorTakesTheAttributesBeforeTheReferencer)
{
    // The referencer is handed to the constructor so that the check below can confirm it is the
    // same body as this object.
    const ModelObject referencer = object("obj-7");
    // The two attribute values come before the object: the relation type name, then the level as
    // an int.
    const WhereReferencedByRelationNameOutputInfo info("rel-b", 2, referencer);
    EXPECT_EQ(info.getRelationTypeName(), "rel-b");
    EXPECT_EQ(info.getLevel(), 2);
    // sameBody shows the info holds the caller's referencer itself, not a separate body with the
    // same uid.
    EXPECT_TRUE(sameBody(info.getReferencer(), referencer));
    const std::string text = write(info);
    // The attributes are written on the root, and the referencer is written as its one child
    // element.
    EXPECT_EQ(text, openRoot(kDm, R"( relationTypeName="rel-b" level="2")") + objectElement("referencer", "obj-7") +
                        "</r>");
    EXPECT_EQ(write(read<WhereReferencedByRelationNameOutputInfo>(text)), text);
}

TEST(LOVOutput, ConstructorTakesThePropertyNameThenTheList)
{
    const ModelObject lov = object("lov-colours");
    // The property name is the first argument and the list-of-values object is the second.
    const Lov::LOVOutput output("colour", lov);
    EXPECT_EQ(output.getPropName(), "colour");
    EXPECT_TRUE(sameBody(output.getLov(), lov));
    const std::string text = write(output);
    EXPECT_EQ(text, openRoot(kLov, R"( propName="colour")") + objectElement("lov", "lov-colours") + "</r>");
    EXPECT_EQ(write(read<Lov::LOVOutput>(text)), text);
}

TEST(Release0706SingleValueConstructors, KeepABoolOrIntArgumentThatDiffersFromTheDefault)
{
    // true differs from the default false, so the written value can only come from the argument.
    EXPECT_EQ(write(ExpandGRMRelationsPref(true)), openRoot(kDm, R"( expItemRev="true")") + "</r>");
    // -3 differs from the default 0 and is written with its sign, so a negative int is kept
    // exactly.
    EXPECT_EQ(write(WhereReferencedByRelationNameInput(-3)), openRoot(kDm, R"( numLevels="-3")") + "</r>");
}

// The two look-alike relation filters share nothing: each writes its own
// attribute and text-list names.
TEST(RelationFilters, EachWritesItsOwnNames)
{
    // Both filters are given the same relation value "rel-a", so any difference in the written
    // text comes from their names alone.
    RelationAndTypesFilter2 expansion("rel-a");
    expansion.addObjectTypeName("Bracket");
    expansion.addObjectTypeName("Hinge");
    RelationAndTypesFilter referenced("rel-a");
    referenced.addOtherSideObjectType("Bracket");
    // RelationAndTypesFilter2 writes relationName and one objectTypeNames element for each added
    // name, in the order they were added: Bracket, then Hinge.
    EXPECT_EQ(write(expansion), openRoot(kDm, R"( relationName="rel-a")") +
                                    "<ns1:objectTypeNames>Bracket</ns1:objectTypeNames>"
                                    "<ns1:objectTypeNames>Hinge</ns1:objectTypeNames></r>");
    // RelationAndTypesFilter writes relationTypeName and otherSideObjectTypes.
    EXPECT_EQ(write(referenced), openRoot(kDm, R"( relationTypeName="rel-a")") +
                                     "<ns1:otherSideObjectTypes>Bracket</ns1:otherSideObjectTypes></r>");
}

}  // namespace
