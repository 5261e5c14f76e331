// Each type reads only the child names it writes. Many types of this release
// share accessor names over different element names ("info" and "infos",
// "output" and "outputs") or use one element name with other shapes
// ("value"), so the near misses below are the names a neighbouring type
// accepts, a singular or plural, or a change of case.

#include <gtest/gtest.h>

#include "datamanagement_2007_01/CreateFormsOutput.hpp"
#include "datamanagement_2007_01/CreateOrUpdateFormsInput.hpp"
#include "datamanagement_2007_01/CreateOrUpdateFormsResponse.hpp"
#include "datamanagement_2007_01/FormAttributesInfo.hpp"
#include "datamanagement_2007_01/FormInfo.hpp"
#include "datamanagement_2007_01/FormPropDescriptor.hpp"
#include "datamanagement_2007_01/GenerateUIDResponse.hpp"
#include "datamanagement_2007_01/GetDatasetCreationRelatedInfoInput.hpp"
#include "datamanagement_2007_01/GetDatasetCreationRelatedInfoResponse.hpp"
#include "datamanagement_2007_01/GetItemCreationRelatedInfoInput.hpp"
#include "datamanagement_2007_01/GetItemCreationRelatedInfoResponse.hpp"
#include "datamanagement_2007_01/GetItemFromIdInfo.hpp"
#include "datamanagement_2007_01/GetItemFromIdInput.hpp"
#include "datamanagement_2007_01/GetItemFromIdItemOutput.hpp"
#include "datamanagement_2007_01/GetItemFromIdItemRevOutput.hpp"
#include "datamanagement_2007_01/GetItemFromIdPref.hpp"
#include "datamanagement_2007_01/GetItemFromIdResponse.hpp"
#include "datamanagement_2007_01/InputToNewItemMap.hpp"
#include "datamanagement_2007_01/MoveToNewFolderInfo.hpp"
#include "datamanagement_2007_01/MoveToNewFolderInput.hpp"
#include "datamanagement_2007_01/MoveToNewFolderResponse.hpp"
#include "datamanagement_2007_01/NameValueMap.hpp"
#include "datamanagement_2007_01/RefreshObjectsInput.hpp"
#include "datamanagement_2007_01/RelationFilter.hpp"
#include "datamanagement_2007_01/SaveAsNewItemInfo.hpp"
#include "datamanagement_2007_01/SaveAsNewItemInput.hpp"
#include "datamanagement_2007_01/SaveAsNewItemOutput.hpp"
#include "datamanagement_2007_01/SaveAsNewItemResponse.hpp"
#include "datamanagement_2007_01/SetPropertiesInput.hpp"
#include "datamanagement_2007_01/StringArrayMap.hpp"
#include "datamanagement_2007_01/VecStruct.hpp"
#include "datamanagement_2007_01/WhereReferencedInfo.hpp"
#include "datamanagement_2007_01/WhereReferencedInput.hpp"
#include "datamanagement_2007_01/WhereReferencedOutput.hpp"
#include "datamanagement_2007_01/WhereReferencedResponse.hpp"
#include "datamanagement_2007_01/WhereUsedInput.hpp"
#include "datamanagement_2007_01/WhereUsedOutput.hpp"
#include "datamanagement_2007_01/WhereUsedParentInfo.hpp"
#include "datamanagement_2007_01/WhereUsedResponse.hpp"
#include "Dm0701TestSupport.hpp"
#include "support/RefusedChildren.hpp"

namespace {

using namespace Quillstone::Schemas::Core::_2007_01::Datamanagement;
using namespace dm0701_test;
using qs_test::expectRefusedChildren;
using qs_test::failureReading;

// Each row names a type, a reader that parses text into that type and returns the failure message,
// the text, and the child name the failure must report. Each near miss is a name a neighbouring
// type accepts, a singular or plural of an accepted name, or a change of case.
// GetDatasetCreationRelatedInfoResponse has two rows: "toolnames" differs from "toolNames" only by
// case, and "toolName" is its singular.
TEST(DataManagement0701ChildNames, NearMissesAreRejectedByName)
{
    // In rows with several children, the failure names the last one. The earlier children were
    // therefore read and accepted, which proves the type refuses only the near miss and not
    // everything after its first child. Rows with a single child test a name that has no accepted
    // form before it.
    expectRefusedChildren({
        // Item lookup
        {"GetItemFromIdInput", &failureReading<GetItemFromIdInput>, "<r><infos/><info/></r>", "info"},
        {"GetItemFromIdInfo", &failureReading<GetItemFromIdInfo>, "<r><revIds>A</revIds><revId>B</revId></r>", "revId"},
        {"GetItemFromIdPref", &failureReading<GetItemFromIdPref>, "<r><prefs/><pref/></r>", "pref"},
        {"RelationFilter", &failureReading<RelationFilter>, "<r><objectTypeName/></r>", "objectTypeName"},
        {"GetItemFromIdResponse", &failureReading<GetItemFromIdResponse>, "<r><output/><outputs/></r>", "outputs"},
        {"GetItemFromIdItemOutput", &failureReading<GetItemFromIdItemOutput>, "<r><itemRevOutputs/></r>", "itemRevOutputs"},
        {"GetItemFromIdItemRevOutput", &failureReading<GetItemFromIdItemRevOutput>, "<r><datasets/><dataset/></r>", "dataset"},
        // Save as new item
        {"SaveAsNewItemInput", &failureReading<SaveAsNewItemInput>, "<r><info/><infos/></r>", "infos"},
        {"SaveAsNewItemInfo", &failureReading<SaveAsNewItemInfo>, "<r><itemRevision/><itemRev/></r>", "itemRev"},
        {"SaveAsNewItemResponse", &failureReading<SaveAsNewItemResponse>, "<r><serviceData/></r>", "serviceData"},
        {"InputToNewItemMap", &failureReading<InputToNewItemMap>, "<r><value/><values/></r>", "values"},
        {"SaveAsNewItemOutput", &failureReading<SaveAsNewItemOutput>, "<r><item/><folder/></r>", "folder"},
        // Where used and where referenced
        {"WhereUsedInput", &failureReading<WhereUsedInput>, "<r><objects/><ServiceData/></r>", "ServiceData"},
        {"WhereUsedResponse", &failureReading<WhereUsedResponse>, "<r><outputs/></r>", "outputs"},
        {"WhereUsedOutput", &failureReading<WhereUsedOutput>, "<r><info/><infos/></r>", "infos"},
        {"WhereUsedParentInfo", &failureReading<WhereUsedParentInfo>, "<r><referencer/></r>", "referencer"},
        {"WhereReferencedInput", &failureReading<WhereReferencedInput>, "<r><objects/><rule/></r>", "rule"},
        {"WhereReferencedResponse", &failureReading<WhereReferencedResponse>, "<r><info/></r>", "info"},
        {"WhereReferencedOutput", &failureReading<WhereReferencedOutput>, "<r><inputObject/><info/><ServiceData/></r>", "ServiceData"},
        {"WhereReferencedInfo", &failureReading<WhereReferencedInfo>, "<r><parentItemRev/></r>", "parentItemRev"},
        // Forms and creation information
        {"CreateOrUpdateFormsInput", &failureReading<CreateOrUpdateFormsInput>, "<r><infos/></r>", "infos"},
        {"FormInfo", &failureReading<FormInfo>, "<r><attributesMaps/></r>", "attributesMaps"},
        {"StringArrayMap", &failureReading<StringArrayMap>, "<r><value>a</value><values>b</values></r>", "values"},
        {"CreateOrUpdateFormsResponse", &failureReading<CreateOrUpdateFormsResponse>, "<r><outputs/><output/></r>", "output"},
        {"CreateFormsOutput", &failureReading<CreateFormsOutput>, "<r><formObject/></r>", "formObject"},
        {"GetItemCreationRelatedInfoInput", &failureReading<GetItemCreationRelatedInfoInput>, "<r><lov/></r>", "lov"},
        {"GetItemCreationRelatedInfoResponse", &failureReading<GetItemCreationRelatedInfoResponse>, "<r><uoms/><uom/></r>", "uom"},
        {"FormAttributesInfo", &failureReading<FormAttributesInfo>, "<r><formPD/></r>", "formPD"},
        {"FormPropDescriptor", &failureReading<FormPropDescriptor>, "<r><lov/><interdependentProp/></r>", "interdependentProp"},
        {"GetDatasetCreationRelatedInfoInput", &failureReading<GetDatasetCreationRelatedInfoInput>, "<r><parentobject/></r>", "parentobject"},
        {"GetDatasetCreationRelatedInfoResponse", &failureReading<GetDatasetCreationRelatedInfoResponse>, "<r><toolnames/></r>", "toolnames"},
        {"GetDatasetCreationRelatedInfoResponse", &failureReading<GetDatasetCreationRelatedInfoResponse>, "<r><toolName/></r>", "toolName"},
        // Unique ids, moves, properties and refresh
        {"GenerateUIDResponse", &failureReading<GenerateUIDResponse>, "<r><uids/><output/></r>", "output"},
        {"MoveToNewFolderInput", &failureReading<MoveToNewFolderInput>, "<r><moveToNewFolderInfo/></r>", "moveToNewFolderInfo"},
        {"MoveToNewFolderInfo", &failureReading<MoveToNewFolderInfo>, "<r><objectToMove/></r>", "objectToMove"},
        {"MoveToNewFolderResponse", &failureReading<MoveToNewFolderResponse>, "<r><ServiceData/><oldFolder/></r>", "oldFolder"},
        {"SetPropertiesInput", &failureReading<SetPropertiesInput>, "<r><objects/><attribute/></r>", "attribute"},
        {"NameValueMap", &failureReading<NameValueMap>, "<r><value/><stringVec/></r>", "stringVec"},
        {"VecStruct", &failureReading<VecStruct>, "<r><stringVec/><value/></r>", "value"},
        {"RefreshObjectsInput", &failureReading<RefreshObjectsInput>, "<r><objects/><object/></r>", "object"},
    });
}

}  // namespace
