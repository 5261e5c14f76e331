// Dataset creation and relation creation and deletion: entries with many
// fields of one type side by side, and two requests of the same shape.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/ServiceData.hpp"
#include "datamanagement_2006_03/CreateDatasetsInput.hpp"
#include "datamanagement_2006_03/CreateDatasetsOutput.hpp"
#include "datamanagement_2006_03/CreateDatasetsResponse.hpp"
#include "datamanagement_2006_03/CreateRelationsInput.hpp"
#include "datamanagement_2006_03/CreateRelationsOutput.hpp"
#include "datamanagement_2006_03/CreateRelationsResponse.hpp"
#include "datamanagement_2006_03/DatasetProperties.hpp"
#include "datamanagement_2006_03/DeleteRelationsInput.hpp"
#include "datamanagement_2006_03/Relationship.hpp"
#include "DmTestSupport.hpp"
#include "support/RefusedChildren.hpp"

namespace {

using namespace Quillstone::Schemas::Core::_2006_03::Datamanagement;
using namespace dm_test;
using Quillstone::Schemas::Soa::_2006_03::Base::ServiceData;
using qs_test::expectRefusedChildren;
using qs_test::failureReading;
using qs_test::sameBody;

// ---- Dataset creation ----

TEST(DatasetProperties, DefaultWritesSixEmptyAttributesAndADefaultContainer)
{
    // Even a default DatasetProperties writes all six string attributes, empty, in the fixed order
    // clientId, name, relationType, type, description, toolUsed. It then writes a container child
    // with an empty uid rather than leaving the container out, so the expected text always has
    // that child.
    EXPECT_EQ(write(DatasetProperties()),
              openRoot(kDm, R"( clientId="" name="" relationType="" type="" description="" toolUsed="")") +
                  objectElement("container", "") + "</r>");
}

TEST(DatasetProperties, ValueConstructorKeepsEachArgumentInItsOwnFieldThroughWriteAndRead)
{
    ModelObject container = object("folder");
    // All six strings differ, so if the constructor put any two neighbouring string arguments in
    // each other's fields, one of the getters below would show it.
    const DatasetProperties properties("client", "Drawing 1", "specifiedBy", "PlotSheet", "First sheet", "pageviewer",
                                       container);
    EXPECT_EQ(properties.getClientId(), "client");
    EXPECT_EQ(properties.getName(), "Drawing 1");
    EXPECT_EQ(properties.getRelationType(), "specifiedBy");
    EXPECT_EQ(properties.getType(), "PlotSheet");
    EXPECT_EQ(properties.getDescription(), "First sheet");
    EXPECT_EQ(properties.getToolUsed(), "pageviewer");
    // sameBody compares identity, not uids: the properties hold the caller's container object
    // itself.
    EXPECT_TRUE(sameBody(properties.getContainer(), container));

    const std::string text = write(properties);
    // The check is exact string equality, so it fixes both the attribute order and where the
    // container child goes.
    EXPECT_EQ(text, openRoot(kDm, R"( clientId="client" name="Drawing 1" relationType="specifiedBy" type="PlotSheet")"
                    R"( description="First sheet" toolUsed="pageviewer")") +
                        objectElement("container", "folder") + "</r>");

    // Reading makes a new container object, so only its uid can be compared with the original.
    const auto back = read<DatasetProperties>(text);
    EXPECT_EQ(back.getClientId(), "client");
    EXPECT_EQ(back.getName(), "Drawing 1");
    EXPECT_EQ(back.getRelationType(), "specifiedBy");
    EXPECT_EQ(back.getType(), "PlotSheet");
    EXPECT_EQ(back.getDescription(), "First sheet");
    EXPECT_EQ(back.getToolUsed(), "pageviewer");
    EXPECT_EQ(back.getContainer().getUid(), "folder");
}

TEST(CreateDatasetsInput, EmptyIsAnElementWithNothingInsideAndReadsBackEmpty)
{
    const std::string text = write(CreateDatasetsInput());
    EXPECT_EQ(text, openRoot(kDm) + "</r>");
    // The root with no children reads back as a list of zero entries.
    EXPECT_TRUE(read<CreateDatasetsInput>(text).getInputArray().empty());
}

TEST(CreateDatasetsInput, ParsingAppendsAfterTheEntriesItAlreadyHolds)
{
    CreateDatasetsInput request;
    const DatasetProperties held("held", "", "", "", "", "", ModelObject());
    request.addInput(held);
    // Parsing keeps what the list already holds. One held entry plus three parsed ones gives four,
    // with the held entry still at index 0 and the parsed ones after it in document order.
    parseInto(request, "<r" + kInDm + R"(><input clientId="1"/><input clientId="2"/><input clientId="3"/></r>)");
    ASSERT_EQ(request.getInputArray().size(), 4u);
    EXPECT_TRUE(sameBody(request.getInputArray()[0], held));
    EXPECT_EQ(request.getInputArray()[1].getClientId(), "1");
    EXPECT_EQ(request.getInputArray()[3].getClientId(), "3");
}

TEST(CreateDatasetsOutput, ValueConstructorSharesTheDataset)
{
    ModelObject dataset;
    const CreateDatasetsOutput output("client", dataset);
    // The uid is set after the output is built, yet the written form shows "set later", so the
    // output refers to the caller's dataset object rather than a snapshot of it.
    dataset.setUid("set later");
    EXPECT_EQ(output.getClientId(), "client");
    EXPECT_EQ(write(output), openRoot(kDm, R"( clientId="client")") + objectElement("dataset", "set later") + "</r>");
}

TEST(CreateDatasetsResponse, ReadsServiceDataFirstAndWritesItLast)
{
    // In the source ServiceData comes before both outputs. The expected written form puts both
    // outputs first and ServiceData last, so reading and writing each keep their own order.
    const auto response = read<CreateDatasetsResponse>(
        "<r" + kInDm + R"(><ServiceData><deletedObjs uid="gone"/></ServiceData>)"
        R"(<output clientId="1"><dataset uid="d1"/></output><output clientId="2"><dataset uid="d2"/></output></r>)");
    ASSERT_EQ(response.getOutputArray().size(), 2u);
    ASSERT_EQ(response.getServiceData().getDeletedObjArray().size(), 1u);
    EXPECT_EQ(write(response), openRoot(kDm) + R"(<ns1:output clientId="1">)" + objectElement("dataset", "d1") +
                                   R"(</ns1:output><ns1:output clientId="2">)" + objectElement("dataset", "d2") +
                                   "</ns1:output>" + serviceDataElement(R"(<ns2:deletedObjs uid="gone"/>)") + "</r>");
}

// ---- Relation creation and deletion ----

TEST(Relationship, DefaultWritesBothAttributesAndAllThreeObjectsInOrder)
{
    // All three object children are written even when default, always in the order primaryObject,
    // secondaryObject, userData, after the two attributes.
    EXPECT_EQ(write(Relationship()), openRoot(kDm, R"( clientId="" relationType="")") +
                                         objectElement("primaryObject", "") + objectElement("secondaryObject", "") +
                                         objectElement("userData", "") + "</r>");
}

TEST(Relationship, ValueConstructorKeepsTheThreeObjectsApartThroughWriteAndRead)
{
    const ModelObject primary = object("primary");
    const ModelObject secondary = object("secondary");
    const ModelObject userData = object("user data");
    // Three distinct uids make any mixing of the three ModelObject arguments visible in the
    // getters and in the written text.
    const Relationship relation("client", "refersTo", primary, secondary, userData);
    EXPECT_EQ(relation.getClientId(), "client");
    EXPECT_EQ(relation.getRelationType(), "refersTo");
    EXPECT_TRUE(sameBody(relation.getPrimaryObject(), primary));
    EXPECT_TRUE(sameBody(relation.getSecondaryObject(), secondary));
    EXPECT_TRUE(sameBody(relation.getUserData(), userData));

    const std::string text = write(relation);
    EXPECT_EQ(text, openRoot(kDm, R"( clientId="client" relationType="refersTo")") +
                        objectElement("primaryObject", "primary") + objectElement("secondaryObject", "secondary") +
                        objectElement("userData", "user data") + "</r>");

    // The second source lists the children in reverse order. Both sources must give the same
    // fields, so children are matched by name, not by position.
    for (const std::string& source :
         {text, std::string("<r" + kInDm + R"( clientId="client" relationType="refersTo"><userData uid="user data"/>)"
                            R"(<secondaryObject uid="secondary"/><primaryObject uid="primary"/></r>)")}) {
        const auto back = read<Relationship>(source);
        EXPECT_EQ(back.getClientId(), "client");
        EXPECT_EQ(back.getRelationType(), "refersTo");
        EXPECT_EQ(back.getPrimaryObject().getUid(), "primary");
        EXPECT_EQ(back.getSecondaryObject().getUid(), "secondary");
        EXPECT_EQ(back.getUserData().getUid(), "user data");
    }
}

TEST(RelationsRequests, AcceptOnlyTheirOwnChildren)
{
    // Each row names a type, a reader that reports its failure, a source, and the child that must
    // be refused. Several refused names are valid in a sibling type, such as relation in
    // Relationship or dataset in DatasetProperties. Where a row starts with an accepted child, the
    // refusal comes second, so an earlier accepted child does not hide it.
    expectRefusedChildren({
        {"Relationship", &failureReading<Relationship>, "<r><primaryObject/><relation/></r>", "relation"},
        {"CreateRelationsOutput", &failureReading<CreateRelationsOutput>, "<r><relation/><primaryObject/></r>", "primaryObject"},
        {"CreateRelationsInput", &failureReading<CreateRelationsInput>, "<r><input/><output/></r>", "output"},
        {"DeleteRelationsInput", &failureReading<DeleteRelationsInput>, "<r><relation/></r>", "relation"},
        {"CreateRelationsResponse", &failureReading<CreateRelationsResponse>, "<r><input/></r>", "input"},
        {"DatasetProperties", &failureReading<DatasetProperties>, "<r><container/><dataset/></r>", "dataset"},
        {"CreateDatasetsOutput", &failureReading<CreateDatasetsOutput>, "<r><dataset/><container/></r>", "container"},
        {"CreateDatasetsInput", &failureReading<CreateDatasetsInput>, "<r><inputs/></r>", "inputs"},
    });
}

TEST(Relationship, FailureKeepsWhatWasReadBeforeIt)
{
    Relationship relation;
    // Reading stops at "relation". The attributes and secondaryObject read before it stay set, and
    // the userData child after it is never reached, so its uid is still empty.
    EXPECT_EQ(domFailure([&] {
                  parseInto(relation, "<r" + kInDm + R"( clientId="c" relationType="t"><secondaryObject uid="s"/><relation/>)"
                                      R"(<userData uid="never"/></r>)");
              }),
              "Unexpected node name: relation");
    EXPECT_EQ(relation.getClientId(), "c");
    EXPECT_EQ(relation.getRelationType(), "t");
    EXPECT_EQ(relation.getSecondaryObject().getUid(), "s");
    EXPECT_EQ(relation.getUserData().getUid(), "");
}

TEST(RelationsRequests, OneRelationshipInBothRequestsIsOneBody)
{
    Relationship relation("c", "before", object("p"), object("s"), object("u"));
    CreateRelationsInput create;
    DeleteRelationsInput remove;
    create.addInput(relation);
    remove.addInput(relation);
    // Both requests store this same body, so the change made after both addInput calls shows
    // through each request, and sameBody confirms the two entries are one object.
    relation.setRelationType("after");
    EXPECT_EQ(create.getInputArray()[0].getRelationType(), "after");
    EXPECT_EQ(remove.getInputArray()[0].getRelationType(), "after");
    EXPECT_TRUE(sameBody(create.getInputArray()[0], remove.getInputArray()[0]));
}

TEST(RelationsRequests, CreationAndDeletionShareOneWrittenFormButNotTheirMarks)
{
    CreateRelationsInput create;
    DeleteRelationsInput remove;
    for (const char* client : {"1", "2"}) {
        const Relationship relation(client, "refersTo", object("p"), object("s"), object("u"));
        create.addInput(relation);
        remove.addInput(relation);
    }
    // Both requests written under the name "Relations" with the same two entries give identical
    // text. That text also reads as a DeleteRelationsInput with both entries and writes back
    // unchanged.
    const std::string text = write(create, "Relations");
    EXPECT_EQ(write(remove, "Relations"), text);

    const auto fromCreate = read<DeleteRelationsInput>(text);
    ASSERT_EQ(fromCreate.getInputArray().size(), 2u);
    EXPECT_EQ(fromCreate.getInputArray()[1].getClientId(), "2");
    EXPECT_EQ(fromCreate.getInputArray()[1].getSecondaryObject().getUid(), "s");
    EXPECT_EQ(write(fromCreate, "Relations"), text);

    // marks is created before the write so that it can collect what the write records. The
    // expected marks name DeleteRelationsInput, so the shared text still shows which request wrote
    // it.
    RecordedMarks marks;
    write(remove);
    const std::string mark = "Quillstone::Schemas::Core::_2006_03::Datamanagement::DeleteRelationsInput::outputXML";
    EXPECT_EQ(marks.texts(), (std::vector<std::string>{mark, mark}));
}

TEST(CreateRelationsInput, ParsingTwiceDoublesTheList)
{
    CreateRelationsInput request;
    const std::string text = "<r" + kInDm + R"(><input clientId="1"/><input clientId="2"/></r>)";
    parseInto(request, text);
    // The second parse of the same two-entry text appends rather than replaces: "1" and "2" appear
    // again at indexes 2 and 3.
    parseInto(request, text);
    ASSERT_EQ(request.getInputArray().size(), 4u);
    EXPECT_EQ(request.getInputArray()[2].getClientId(), "1");
    EXPECT_EQ(request.getInputArray()[3].getClientId(), "2");
}

TEST(CreateRelationsResponse, ReadsServiceDataFirstAndWritesItLast)
{
    ServiceData serviceData;
    // The response is built on this ServiceData object, so what the parse reads under ServiceData
    // can be checked on serviceData itself.
    CreateRelationsResponse response(serviceData);
    parseInto(response, "<r" + kInDm + R"(><ServiceData><createdObjs uid="rel"/></ServiceData>)"
                        R"(<output clientId="1"><relation uid="rel"/></output></r>)");
    ASSERT_EQ(serviceData.getCreatedObjArray().size(), 1u);  // read into the shared body
    ASSERT_EQ(response.getOutputArray().size(), 1u);
    EXPECT_EQ(response.getOutputArray()[0].getRelation().getUid(), "rel");
    // The written form reverses the source order again, with the output first and ServiceData
    // last.
    EXPECT_EQ(write(response), openRoot(kDm) + R"(<ns1:output clientId="1">)" + objectElement("relation", "rel") +
                                   "</ns1:output>" + serviceDataElement(R"(<ns2:createdObjs uid="rel"/>)") + "</r>");
}

}  // namespace
