// Sharing of bodies: a single complex member is read in place, so reading
// reaches every value that shares it, and one value given to two containers is
// one body.

#include <gtest/gtest.h>

#include <string>

#include "datamanagement_lov_2007_06/datamanagement_2007_06/ExpandGRMRelationsForPrimaryInput.hpp"
#include "datamanagement_lov_2007_06/datamanagement_2007_06/ExpandGRMRelationsForSecondaryInput.hpp"
#include "datamanagement_lov_2007_06/datamanagement_2007_06/ExpandGRMRelationsPref.hpp"
#include "datamanagement_lov_2007_06/datamanagement_2007_06/RelationAndTypesFilter2.hpp"
#include "datamanagement_lov_2007_06/lov_2007_06/InputTypeNameToLOVOutputMap.hpp"
#include "datamanagement_lov_2007_06/lov_2007_06/LOVOutput.hpp"
#include "Release0706TestSupport.hpp"

namespace {

using namespace Quillstone::Schemas::Core::_2007_06::Datamanagement;
namespace Lov = Quillstone::Schemas::Core::_2007_06::Lov;
using namespace r0706_test;

TEST(ExpandGRMRelationsForPrimaryInput, TwoPrefChildrenAreReadIntoTheOnePreferenceItHolds)
{
    ExpandGRMRelationsPref pref(false);
    ExpandGRMRelationsForPrimaryInput request(pref);
    parseInto(request, R"(<r><pref expItemRev="true"><info relationName="rel-a"/></pref>)"
                       R"(<primaryObjects uid="o1"/><primaryObjects uid="o2"/>)"
                       R"(<pref expItemRev="false"><info relationName="rel-b"/></pref></r>)");

    EXPECT_TRUE(sameBody(request.getPref(), pref));
    EXPECT_FALSE(pref.getExpItemRev());  // the second child's value
    ASSERT_EQ(pref.getInfoArray().size(), 2u);
    EXPECT_EQ(pref.getInfoArray()[0].getRelationName(), "rel-a");
    EXPECT_EQ(pref.getInfoArray()[1].getRelationName(), "rel-b");
    ASSERT_EQ(request.getPrimaryObjectArray().size(), 2u);
    EXPECT_EQ(request.getPrimaryObjectArray()[1].getUid(), "o2");
}

// The two requests differ in the name of their object list alone, and a
// preference given to both stays one body, changed later for both at once.
TEST(ExpansionRequests, OnePreferenceGivenToBothIsOneBody)
{
    ExpandGRMRelationsPref pref(false);
    ExpandGRMRelationsForPrimaryInput primary(pref);
    ExpandGRMRelationsForSecondaryInput secondary(pref);
    primary.addPrimaryObject(object("o1"));
    secondary.addSecondaryObject(object("o1"));
    pref.setExpItemRev(true);
    RelationAndTypesFilter2 filter("rel-a");
    filter.addObjectTypeName("Bracket");
    pref.addInfo(filter);

    EXPECT_TRUE(sameBody(primary.getPref(), secondary.getPref()));
    const std::string written = R"(<ns1:pref expItemRev="true"><ns1:info relationName="rel-a">)"
                                "<ns1:objectTypeNames>Bracket</ns1:objectTypeNames></ns1:info></ns1:pref></r>";
    EXPECT_EQ(write(primary), openRoot(kDm) + objectElement("primaryObjects", "o1") + written);
    EXPECT_EQ(write(secondary), openRoot(kDm) + objectElement("secondaryObjects", "o1") + written);
}

TEST(LOVOutput, ReadingFillsTheListOfValuesTheCallerShares)
{
    ModelObject given = object("before");
    Lov::LOVOutput output("colour", given);
    parseInto(output, R"(<r propName="finish"><lov uid="lov-finishes"/></r>)");
    EXPECT_EQ(given.getUid(), "lov-finishes");
    EXPECT_EQ(output.getPropName(), "finish");

    ModelObject later;
    output.setLov(later);
    parseInto(output, R"(<r propName="finish"><lov uid="lov-other"/></r>)");
    EXPECT_EQ(later.getUid(), "lov-other");
    EXPECT_EQ(given.getUid(), "lov-finishes");
}

// Each value child of a map entry is read into a body of its own, added after
// what the entry already holds.
TEST(InputTypeNameToLOVOutputMap, ReadsEachValueIntoANewOutputAfterTheHeldOnes)
{
    const Lov::LOVOutput held("held", object("lov-held"));
    Lov::InputTypeNameToLOVOutputMap entry("Bracket");
    entry.addValue(held);
    parseInto(entry, R"(<r key="Hinge"><value propName="p1"><lov uid="l1"/></value>)"
                     R"(<value propName="p2"/><value propName="p3"><lov uid="l3"/></value></r>)");

    EXPECT_EQ(entry.getKey(), "Hinge");
    ASSERT_EQ(entry.getValueArray().size(), 4u);
    EXPECT_TRUE(sameBody(entry.getValueArray()[0], held));
    EXPECT_EQ(entry.getValueArray()[1].getLov().getUid(), "l1");
    EXPECT_EQ(entry.getValueArray()[2].getPropName(), "p2");
    EXPECT_EQ(entry.getValueArray()[2].getLov().getUid(), "");
    EXPECT_EQ(entry.getValueArray()[3].getLov().getUid(), "l3");
    EXPECT_FALSE(sameBody(entry.getValueArray()[1].getLov(), entry.getValueArray()[3].getLov()));
}

}  // namespace
