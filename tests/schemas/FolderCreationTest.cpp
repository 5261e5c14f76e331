// Folder creation of data management 2006-03: the worked example of the
// schema-type pattern, checked against its written form by hand.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/ModelObject.hpp"
#include "base/RefId.hpp"
#include "base/ServiceData.hpp"
#include "datamanagement_2006_03/CreateFolderInput.hpp"
#include "datamanagement_2006_03/CreateFoldersInput.hpp"
#include "datamanagement_2006_03/CreateFoldersOutput.hpp"
#include "datamanagement_2006_03/CreateFoldersResponse.hpp"
#include "soacommon/DomException.hpp"
#include "soacommon/XmlDocument.hpp"
#include "soacommon/XmlStream.hpp"
#include "support/BodyAccess.hpp"
#include "support/SchemaTesting.hpp"

namespace {

using namespace Quillstone::Schemas::Core::_2006_03::Datamanagement;
using Quillstone::Schemas::Soa::_2006_03::Base::ModelObject;
using Quillstone::Schemas::Soa::_2006_03::Base::RefId;
using Quillstone::Schemas::Soa::_2006_03::Base::ServiceData;
using Quillstone::Soa::Common::Exceptions::DomException;
using Quillstone::Soa::Common::Xml::XmlDocument;
using Quillstone::Soa::Common::Xml::XmlStream;
using qs_test::domFailure;
using qs_test::in;
using qs_test::kBaseUri;
using qs_test::RecordedMarks;
using qs_test::refCount;
using qs_test::sameBody;
using qs_test::write;

const std::string kDm = "http://quillstone.example/Schemas/Core/2006-03/DataManagement";

TEST(CreateFolderInput, IsOneEmptyElementWithItsAttributesInOrder)
{
    EXPECT_EQ(write(CreateFolderInput(), "f"), "<f" + in(kDm) + R"( clientId="" name="" desc=""/>)");
    const CreateFolderInput input("client-1", "Reports", "All reports");
    EXPECT_EQ(input.getClientId(), "client-1");
    EXPECT_EQ(input.getName(), "Reports");
    EXPECT_EQ(input.getDesc(), "All reports");
    EXPECT_EQ(write(input, "f"), "<f" + in(kDm) + R"( clientId="client-1" name="Reports" desc="All reports"/>)");
}

TEST(CreateFolderInput, ReadsItsAttributesAndIgnoresChildren)
{
    const XmlDocument document = XmlDocument::parseString(
        "<f" + in(kDm) + R"( clientId="c" name="n" desc="d"><unknown/><other>text</other></f>)");
    CreateFolderInput input;
    input.parse(document.root());
    EXPECT_EQ(input.getClientId(), "c");
    EXPECT_EQ(input.getName(), "n");
    EXPECT_EQ(input.getDesc(), "d");
}

TEST(CreateFoldersInput, WithoutFoldersWritesOnlyItsContainer)
{
    ModelObject home;
    home.setUid("home");
    EXPECT_EQ(write(CreateFoldersInput("holds", home), "CreateFoldersInput"),
              "<CreateFoldersInput" + in(kDm) + R"( relationType="holds" xmlns:ns1=")" + kDm +
                  R"("><ns1:container uid="home" xmlns:ns2=")" + kBaseUri +
                  R"("></ns1:container></CreateFoldersInput>)");
}

TEST(CreateFoldersInput, WritesFoldersBeforeTheContainer)
{
    CreateFoldersInput request;
    request.setRelationType("holds");
    request.addFolder(CreateFolderInput("1", "A", "a"));
    request.addFolder(CreateFolderInput("2", "B", "b"));
    EXPECT_EQ(write(request, "req"),
              "<req" + in(kDm) + R"( relationType="holds" xmlns:ns1=")" + kDm +
                  R"("><ns1:folders clientId="1" name="A" desc="a"/>)"
                  R"(<ns1:folders clientId="2" name="B" desc="b"/>)"
                  R"(<ns1:container uid="" xmlns:ns2=")" + kBaseUri + R"("></ns1:container></req>)");
}

TEST(CreateFoldersInput, ValueConstructorKeepsItsArgumentsAndSharesTheContainer)
{
    ModelObject container;
    const CreateFoldersInput request("relation", container);
    EXPECT_EQ(request.getRelationType(), "relation");
    container.setUid("set later");
    EXPECT_EQ(request.getContainer().getUid(), "set later");
    EXPECT_TRUE(request.getFolderArray().empty());
}

TEST(CreateFoldersInput, ListsShareTheirItems)
{
    CreateFoldersInput request;
    const CreateFolderInput folder("c", "n", "d");
    request.addFolder(folder);
    request.addFolder(folder);
    ASSERT_EQ(request.getFolderArray().size(), 2u);
    EXPECT_TRUE(sameBody(request.getFolderArray()[0], request.getFolderArray()[1]));
    EXPECT_EQ(refCount(folder), 3);

    std::vector<CreateFolderInput> replacement{CreateFolderInput("x", "y", "z")};
    request.setFolderArray(replacement);
    ASSERT_EQ(request.getFolderArray().size(), 1u);
    EXPECT_TRUE(sameBody(request.getFolderArray()[0], replacement[0]));
    EXPECT_EQ(refCount(folder), 1);
    replacement[0].setName("renamed");
    EXPECT_EQ(request.getFolderArray()[0].getName(), "renamed");
}

TEST(CreateFoldersInput, CopiesShareTheBodyAndDefaultsDoNot)
{
    CreateFoldersInput first;
    CreateFoldersInput copy = first;
    copy.setRelationType("through the copy");
    EXPECT_EQ(first.getRelationType(), "through the copy");

    const CreateFoldersInput other;
    EXPECT_FALSE(sameBody(first, other));
    EXPECT_FALSE(sameBody(first.getContainer(), other.getContainer()));
}

TEST(CreateFoldersInput, CloneCopiesFieldsAndSharesChildBodies)
{
    CreateFoldersInput source("rel", ModelObject());
    source.addFolder(CreateFolderInput("c", "n", "d"));
    const int containerCount = refCount(source.getContainer());
    const int folderCount = refCount(source.getFolderArray()[0]);

    CreateFoldersInputImpl* clone = qs_test::bodyOf(source).reallyClone();
    EXPECT_EQ(clone->askRefCount(), 0);
    EXPECT_EQ(refCount(source.getContainer()), containerCount + 1);
    EXPECT_EQ(refCount(source.getFolderArray()[0]), folderCount + 1);
    EXPECT_TRUE(sameBody(clone->getContainer(), source.getContainer()));

    clone->setRelationType("changed in the clone");
    clone->addFolder(CreateFolderInput());
    EXPECT_EQ(source.getRelationType(), "rel");
    EXPECT_EQ(source.getFolderArray().size(), 1u);
    clone->getContainer().setUid("through the clone");
    EXPECT_EQ(source.getContainer().getUid(), "through the clone");
    delete clone;  // never taken by a handle: its owner is this test
}

TEST(CreateFoldersInput, AcceptsTheContainerWithOrWithoutPrefix)
{
    for (const char* text :
         {R"(<r xmlns:p="urn:p"><p:container uid="with prefix"/></r>)", R"(<r><container uid="without"/></r>)"}) {
        const XmlDocument document = XmlDocument::parseString(text);
        CreateFoldersInput request;
        request.parse(document.root());
        EXPECT_NE(request.getContainer().getUid(), "") << text;
    }
}

TEST(CreateFoldersInput, UndeclaredChildThrowsAfterWhatCameBefore)
{
    const XmlDocument document = XmlDocument::parseString(
        R"(<r relationType="rel"><folders clientId="1"/><container uid="u"/><folder clientId="2"/></r>)");
    CreateFoldersInput request;
    EXPECT_EQ(domFailure([&] { request.parse(document.root()); }), "Unexpected node name: folder");
    EXPECT_EQ(request.getRelationType(), "rel");
    EXPECT_EQ(request.getFolderArray().size(), 1u);
    EXPECT_EQ(request.getContainer().getUid(), "u");
}

TEST(CreateFoldersInput, ParsingTwiceDoublesTheListsOnly)
{
    const XmlDocument document = XmlDocument::parseString(
        R"(<r relationType="rel"><folders clientId="1"/><folders clientId="2"/><container uid="u"/></r>)");
    CreateFoldersInput request;
    request.parse(document.root());
    request.parse(document.root());
    ASSERT_EQ(request.getFolderArray().size(), 4u);
    EXPECT_EQ(request.getFolderArray()[2].getClientId(), "1");
    EXPECT_EQ(request.getRelationType(), "rel");
    EXPECT_EQ(request.getContainer().getUid(), "u");
}

TEST(CreateFoldersInput, MarksOnlyTheOutermostOperation)
{
    CreateFoldersInput request;
    request.addFolder(CreateFolderInput());
    {
        RecordedMarks marks;
        write(request, "r");
        const std::string text = "Quillstone::Schemas::Core::_2006_03::Datamanagement::CreateFoldersInput::outputXML";
        EXPECT_EQ(marks.texts(), (std::vector<std::string>{text, text}));
    }
    const XmlDocument document = XmlDocument::parseString(R"(<r><folders/><container/></r>)");
    {
        RecordedMarks marks;
        request.parse(document.root());
        const std::string text = "Quillstone::Schemas::Core::_2006_03::Datamanagement::CreateFoldersInput::parse";
        EXPECT_EQ(marks.texts(), (std::vector<std::string>{text, text}));
    }
    {
        RecordedMarks marks;
        CreateFolderInput folder;
        folder.parse(*document.root().children[0]);
        EXPECT_TRUE(marks.texts().empty());
    }
}

TEST(CreateFoldersInput, TextThatXmlCannotCarryLeavesNoHalfDocument)
{
    XmlStream stream;
    CreateFoldersInput("first", ModelObject()).outputXML(stream, "r");
    const std::string complete = stream.str();

    ModelObject badContainer;
    badContainer.setUid(std::string("bell\x07", 5));
    EXPECT_FALSE(domFailure([&] { CreateFoldersInput("second", badContainer).outputXML(stream, "r"); }).empty());
    EXPECT_EQ(stream.str(), complete);

    CreateFoldersInput("third", ModelObject()).outputXML(stream, "r");
    EXPECT_EQ(stream.str(), complete + write(CreateFoldersInput("third", ModelObject()), "r"));
}

TEST(CreateFoldersOutput, SharesTheFolderItWasMadeWith)
{
    ModelObject folder;
    const CreateFoldersOutput output("client", folder);
    folder.setUid("later");
    EXPECT_EQ(output.getFolder().getUid(), "later");
    EXPECT_EQ(output.getClientId(), "client");
}

TEST(CreateFoldersResponse, WritesOutputsFirstAndServiceDataLastWithoutPrefix)
{
    EXPECT_EQ(write(CreateFoldersResponse(), "resp"),
              "<resp" + in(kDm) + R"( xmlns:ns1=")" + kDm + R"("><ServiceData xmlns=")" + kBaseUri + R"(" xmlns:ns2=")" + kBaseUri + R"("></ServiceData></resp>)");

    ModelObject folder;
    folder.setUid("f1");
    CreateFoldersResponse response;
    response.addOutput(CreateFoldersOutput("c1", folder));
    EXPECT_EQ(write(response, "resp"),
              "<resp" + in(kDm) + R"( xmlns:ns1=")" + kDm + R"("><ns1:output clientId="c1"><ns1:folder uid="f1" xmlns:ns2=")" +
                  kBaseUri + R"("></ns1:folder></ns1:output><ServiceData xmlns=")" + kBaseUri + R"(" xmlns:ns2=")" + kBaseUri +
                  R"("></ServiceData></resp>)");
}

TEST(CreateFoldersResponse, MatchesChildrenByNameNotPosition)
{
    const XmlDocument document = XmlDocument::parseString(
        R"(<r xmlns:b="urn:b"><ServiceData><b:createdObjs uid="c"/></ServiceData>)"
        R"(<output clientId="1"><folder uid="f1"/></output><output clientId="2"><folder uid="f2"/></output></r>)");
    ServiceData serviceData;
    CreateFoldersResponse response(serviceData);
    response.parse(document.root());
    ASSERT_EQ(response.getOutputArray().size(), 2u);
    EXPECT_EQ(response.getOutputArray()[1].getFolder().getUid(), "f2");
    ASSERT_EQ(serviceData.getCreatedObjArray().size(), 1u);  // parsed into the shared body
    EXPECT_EQ(serviceData.getCreatedObjArray()[0].getUid(), "c");
}

TEST(CreateFoldersResponse, FailureInsideAListItemDropsThatItemOnly)
{
    const XmlDocument document = XmlDocument::parseString(
        R"(<r><output clientId="1"/><output clientId="2"><folder/><bogus/></output></r>)");
    CreateFoldersResponse response;
    EXPECT_EQ(domFailure([&] { response.parse(document.root()); }), "Unexpected node name: bogus");
    ASSERT_EQ(response.getOutputArray().size(), 1u);
    EXPECT_EQ(response.getOutputArray()[0].getClientId(), "1");
}

}  // namespace
