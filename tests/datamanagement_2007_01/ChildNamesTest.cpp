// Each type reads only the child names it writes. Many types of this release
// share accessor names over different element names ("info" and "infos",
// "output" and "outputs") or use one element name with other shapes
// ("value"), so the near misses below are the names a neighbouring type
// accepts, a singular or plural, or a change of case.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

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

namespace {

using namespace Quillstone::Schemas::Core::_2007_01::Datamanagement;
using namespace dm0701_test;

struct Case {
    const char* type;
    std::function<void(const std::string&)> parse;
    const char* text;
    const char* rejected;  // the local name the reader must refuse
};

template <class Value>
std::function<void(const std::string&)> reader()
{
    return [](const std::string& text) { read<Value>(text); };
}

TEST(DataManagement0701ChildNames, NearMissesAreRejectedByName)
{
    const std::vector<Case> cases = {
        // Item lookup
        {"GetItemFromIdInput", reader<GetItemFromIdInput>(), "<r><infos/><info/></r>", "info"},
        {"GetItemFromIdInfo", reader<GetItemFromIdInfo>(), "<r><revIds>A</revIds><revId>B</revId></r>", "revId"},
        {"GetItemFromIdPref", reader<GetItemFromIdPref>(), "<r><prefs/><pref/></r>", "pref"},
        {"RelationFilter", reader<RelationFilter>(), "<r><objectTypeName/></r>", "objectTypeName"},
        {"GetItemFromIdResponse", reader<GetItemFromIdResponse>(), "<r><output/><outputs/></r>", "outputs"},
        {"GetItemFromIdItemOutput", reader<GetItemFromIdItemOutput>(), "<r><itemRevOutputs/></r>", "itemRevOutputs"},
        {"GetItemFromIdItemRevOutput", reader<GetItemFromIdItemRevOutput>(), "<r><datasets/><dataset/></r>", "dataset"},
        // Save as new item
        {"SaveAsNewItemInput", reader<SaveAsNewItemInput>(), "<r><info/><infos/></r>", "infos"},
        {"SaveAsNewItemInfo", reader<SaveAsNewItemInfo>(), "<r><itemRevision/><itemRev/></r>", "itemRev"},
        {"SaveAsNewItemResponse", reader<SaveAsNewItemResponse>(), "<r><serviceData/></r>", "serviceData"},
        {"InputToNewItemMap", reader<InputToNewItemMap>(), "<r><value/><values/></r>", "values"},
        {"SaveAsNewItemOutput", reader<SaveAsNewItemOutput>(), "<r><item/><folder/></r>", "folder"},
        // Where used and where referenced
        {"WhereUsedInput", reader<WhereUsedInput>(), "<r><objects/><ServiceData/></r>", "ServiceData"},
        {"WhereUsedResponse", reader<WhereUsedResponse>(), "<r><outputs/></r>", "outputs"},
        {"WhereUsedOutput", reader<WhereUsedOutput>(), "<r><info/><infos/></r>", "infos"},
        {"WhereUsedParentInfo", reader<WhereUsedParentInfo>(), "<r><referencer/></r>", "referencer"},
        {"WhereReferencedInput", reader<WhereReferencedInput>(), "<r><objects/><rule/></r>", "rule"},
        {"WhereReferencedResponse", reader<WhereReferencedResponse>(), "<r><info/></r>", "info"},
        {"WhereReferencedOutput", reader<WhereReferencedOutput>(), "<r><inputObject/><info/><ServiceData/></r>", "ServiceData"},
        {"WhereReferencedInfo", reader<WhereReferencedInfo>(), "<r><parentItemRev/></r>", "parentItemRev"},
        // Forms and creation information
        {"CreateOrUpdateFormsInput", reader<CreateOrUpdateFormsInput>(), "<r><infos/></r>", "infos"},
        {"FormInfo", reader<FormInfo>(), "<r><attributesMaps/></r>", "attributesMaps"},
        {"StringArrayMap", reader<StringArrayMap>(), "<r><value>a</value><values>b</values></r>", "values"},
        {"CreateOrUpdateFormsResponse", reader<CreateOrUpdateFormsResponse>(), "<r><outputs/><output/></r>", "output"},
        {"CreateFormsOutput", reader<CreateFormsOutput>(), "<r><formObject/></r>", "formObject"},
        {"GetItemCreationRelatedInfoInput", reader<GetItemCreationRelatedInfoInput>(), "<r><lov/></r>", "lov"},
        {"GetItemCreationRelatedInfoResponse", reader<GetItemCreationRelatedInfoResponse>(), "<r><uoms/><uom/></r>", "uom"},
        {"FormAttributesInfo", reader<FormAttributesInfo>(), "<r><formPD/></r>", "formPD"},
        {"FormPropDescriptor", reader<FormPropDescriptor>(), "<r><lov/><interdependentProp/></r>", "interdependentProp"},
        {"GetDatasetCreationRelatedInfoInput", reader<GetDatasetCreationRelatedInfoInput>(), "<r><parentobject/></r>", "parentobject"},
        {"GetDatasetCreationRelatedInfoResponse", reader<GetDatasetCreationRelatedInfoResponse>(), "<r><toolnames/></r>", "toolnames"},
        {"GetDatasetCreationRelatedInfoResponse", reader<GetDatasetCreationRelatedInfoResponse>(), "<r><toolName/></r>", "toolName"},
        // Unique ids, moves, properties and refresh
        {"GenerateUIDResponse", reader<GenerateUIDResponse>(), "<r><uids/><output/></r>", "output"},
        {"MoveToNewFolderInput", reader<MoveToNewFolderInput>(), "<r><moveToNewFolderInfo/></r>", "moveToNewFolderInfo"},
        {"MoveToNewFolderInfo", reader<MoveToNewFolderInfo>(), "<r><objectToMove/></r>", "objectToMove"},
        {"MoveToNewFolderResponse", reader<MoveToNewFolderResponse>(), "<r><ServiceData/><oldFolder/></r>", "oldFolder"},
        {"SetPropertiesInput", reader<SetPropertiesInput>(), "<r><objects/><attribute/></r>", "attribute"},
        {"NameValueMap", reader<NameValueMap>(), "<r><value/><stringVec/></r>", "stringVec"},
        {"VecStruct", reader<VecStruct>(), "<r><stringVec/><value/></r>", "value"},
        {"RefreshObjectsInput", reader<RefreshObjectsInput>(), "<r><objects/><object/></r>", "object"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(domFailure([&] { c.parse(c.text); }), std::string("Unexpected node name: ") + c.rejected)
            << c.type << ": " << c.text;
    }
}

}  // namespace
