// Session 2006-03: login and logout, group membership and available services.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/ModelObject.hpp"
#include "base/RefId.hpp"
#include "base/ServiceData.hpp"
#include "session/core_2006_03/GetAvailableServicesResponse.hpp"
#include "session/core_2006_03/GetGroupMembershipResponse.hpp"
#include "session/core_2006_03/GetSessionGroupMemberResponse.hpp"
#include "session/core_2006_03/LoginInput.hpp"
#include "session/core_2006_03/LoginResponse.hpp"
#include "session/core_2006_03/LoginSSOInput.hpp"
#include "session/core_2006_03/SetSessionGroupMemberInput.hpp"
#include "support/BodyAccess.hpp"
#include "SessionTestSupport.hpp"
#include "support/RefusedChildren.hpp"

namespace {

using namespace Quillstone::Schemas::Core::_2006_03::Session;
using namespace session_test;
using Quillstone::Schemas::Soa::_2006_03::Base::ModelObject;
using Quillstone::Schemas::Soa::_2006_03::Base::RefId;
using Quillstone::Schemas::Soa::_2006_03::Base::ServiceData;
using qs_test::expectRefusedChildren;
using qs_test::failureReading;
using qs_test::sameBody;

// Builds a default ModelObject and sets only its uid, so tests can tell objects apart by uid.
ModelObject objectWithUid(const std::string& uid)
{
    ModelObject object;
    object.setUid(uid);
    return object;
}

// ---- Login requests

TEST(LoginInput, DefaultIsOneEmptyElementWithFiveEmptyAttributesInOrder)
{
    // The element name given to write is used as it stands, and a default LoginInput writes all
    // five attributes, empty, in this fixed order.
    EXPECT_EQ(write(LoginInput(), "anyName"),
              "<anyName" + in(kSession0603) + R"( sessionDiscriminator="" password="" group="" role="" username=""/>)");
}

TEST(LoginInput, ValueConstructorStoresEachArgumentInItsOwnField)
{
    // The constructor order is discriminator, password, group, role, username; each getter is
    // checked so that swapped arguments would show up.
    const LoginInput input("disc", "secret", "designers", "admin", "joe");
    EXPECT_EQ(input.getSessionDiscriminator(), "disc");
    EXPECT_EQ(input.getPassword(), "secret");
    EXPECT_EQ(input.getGroup(), "designers");
    EXPECT_EQ(input.getRole(), "admin");
    EXPECT_EQ(input.getUsername(), "joe");
    EXPECT_EQ(write(input), emptyRoot(kSession0603, R"( sessionDiscriminator="disc" password="secret" group="designers" role="admin" username="joe")"));
}

TEST(LoginSSOInput, CarriesCredentialsInSecondPlaceAndNoPassword)
{
    // The second constructor argument is the SSO credentials, written as ssoCredentials where
    // LoginInput writes password.
    const LoginSSOInput input("disc", "token", "designers", "admin", "joe");
    EXPECT_EQ(input.getSessionDiscriminator(), "disc");
    EXPECT_EQ(input.getSsoCredentials(), "token");
    EXPECT_EQ(input.getGroup(), "designers");
    EXPECT_EQ(input.getRole(), "admin");
    EXPECT_EQ(input.getUsername(), "joe");
    EXPECT_EQ(write(input),
              emptyRoot(kSession0603, R"( sessionDiscriminator="disc" ssoCredentials="token" group="designers" role="admin" username="joe")"));
}

TEST(LoginRequests, EachReadsItsOwnAttributesAndIgnoresChildren)
{
    // One text carries both password and ssoCredentials plus two children, so each type must take
    // only its own attributes and ignore every child.
    const std::string text =
        R"(<r sessionDiscriminator="d" password="p" ssoCredentials="c" group="g" role="x" username="u">)"
        R"(<user uid="1"/><password>no</password></r>)";

    const LoginInput login = read<LoginInput>(text);
    EXPECT_EQ(write(login), emptyRoot(kSession0603, R"( sessionDiscriminator="d" password="p" group="g" role="x" username="u")"));

    const LoginSSOInput sso = read<LoginSSOInput>(text);
    EXPECT_EQ(write(sso), emptyRoot(kSession0603, R"( sessionDiscriminator="d" ssoCredentials="c" group="g" role="x" username="u")"));
}

TEST(LoginRequests, AMissingAttributeReadsAsEmpty)
{
    // The object starts with values for all five fields; after the parse, each attribute the
    // element lacks is expected to be written as empty rather than kept.
    LoginInput login("d", "p", "g", "x", "u");
    login.parse(document(R"(<r username="only"/>)").root());
    EXPECT_EQ(write(login), emptyRoot(kSession0603, R"( sessionDiscriminator="" password="" group="" role="" username="only")"));
}

// ---- Login response

TEST(LoginResponse, DefaultWritesPrefixedObjectsThenBareServiceData)
{
    // The user and groupMember objects are written with the ns1 prefix, followed by the
    // ServiceData element from serviceDataElement.
    EXPECT_EQ(write(LoginResponse()), openRoot(kSession0603) + defaultModelObject("ns1:user") +
                                          defaultModelObject("ns1:groupMember") + serviceDataElement() + "</r>");
}

TEST(LoginResponse, ValueConstructorKeepsOrderAndSharesBodies)
{
    ModelObject user = objectWithUid("the user");
    ModelObject member = objectWithUid("the member");
    ServiceData serviceData;
    // The response is expected to hold the same bodies as the objects passed in, so later changes
    // to those objects show through its getters.
    const LoginResponse response(user, member, serviceData);
    EXPECT_TRUE(sameBody(response.getUser(), user));
    EXPECT_TRUE(sameBody(response.getGroupMember(), member));
    EXPECT_TRUE(sameBody(response.getServiceData(), serviceData));

    // Only the user is renamed; the member keeps "the member", so each field shares its own body
    // and no other.
    user.setUid("renamed later");
    EXPECT_EQ(response.getUser().getUid(), "renamed later");
    EXPECT_EQ(response.getGroupMember().getUid(), "the member");
}

TEST(LoginResponse, SettersShareTheCallersBody)
{
    // Sharing works both ways: a change through the caller's object shows in the response, and a
    // change through the response shows in the caller's object.
    LoginResponse response;
    ModelObject member;
    response.setGroupMember(member);
    member.setUid("after set");
    EXPECT_EQ(response.getGroupMember().getUid(), "after set");
    response.getGroupMember().setUid("through the response");
    EXPECT_EQ(member.getUid(), "through the response");
}

TEST(LoginResponse, MatchesChildrenByNameAndReparsesARepeatedOne)
{
    LoginResponse response;
    const ModelObject userBefore = response.getUser();
    // The children come in mixed order with and without a prefix; they are matched by local name,
    // and ServiceData reads its plainObjs child.
    response.parse(document(R"(<r xmlns:p="urn:p"><p:groupMember uid="m"/><ServiceData><p:plainObjs uid="o"/>)"
                            R"(</ServiceData><p:user uid="first"/><user uid="second"/></r>)")
                       .root());
    EXPECT_EQ(response.getGroupMember().getUid(), "m");
    ASSERT_EQ(response.getServiceData().getPlainObjArray().size(), 1u);
    EXPECT_EQ(response.getServiceData().getPlainObjArray()[0].getUid(), "o");
    // Both user children are parsed into the body that existed before the parse, so the later one
    // wins and its uid is "second".
    EXPECT_TRUE(sameBody(response.getUser(), userBefore));  // parsed in place, twice
    EXPECT_EQ(userBefore.getUid(), "second");
}

TEST(LoginResponse, UndeclaredChildThrowsAfterEarlierChildrenApplied)
{
    LoginResponse response;
    // The user child is applied before the role child makes the parse fail, so uid "u" stays in
    // the response.
    EXPECT_EQ(domFailure([&] { response.parse(document(R"(<r><user uid="u"/><role/></r>)").root()); }),
              "Unexpected node name: role");
    EXPECT_EQ(response.getUser().getUid(), "u");
    // The letter case counts.
    EXPECT_EQ(domFailure([&] { response.parse(document(R"(<r><serviceData/></r>)").root()); }),
              "Unexpected node name: serviceData");
}

// ---- Group membership

TEST(GetGroupMembershipResponse, WritesEachMemberUnderThePluralNameBeforeServiceData)
{
    // With no members the response writes only the ServiceData element inside the root.
    EXPECT_EQ(write(GetGroupMembershipResponse()),
              openRoot(kSession0603) + serviceDataElement() + "</r>");

    GetGroupMembershipResponse response;
    response.addGroupMember(objectWithUid("a"));
    response.addGroupMember(objectWithUid("b"));
    // Each member is written as a groupMembers element with its uid and its own xmlns:ns2
    // declaration, in the order added, before ServiceData.
    EXPECT_EQ(write(response), openRoot(kSession0603) + R"(<ns1:groupMembers uid="a" xmlns:ns2=")" +
                                   kBaseUri + R"("></ns1:groupMembers><ns1:groupMembers uid="b" xmlns:ns2=")" + kBaseUri +
                                   R"("></ns1:groupMembers>)" + serviceDataElement() + "</r>");
}

TEST(GetGroupMembershipResponse, ParsingAppendsNewBodiesAndDoublesOnASecondParse)
{
    // The ServiceData child sits between the two members, and the second parse of the same root
    // appends again, so four members result.
    const auto parsed = document(R"(<r><groupMembers uid="a"/><ServiceData/><groupMembers uid="b"/></r>)");
    GetGroupMembershipResponse response;
    response.parse(parsed.root());
    response.parse(parsed.root());
    const auto& members = response.getGroupMemberArray();
    ASSERT_EQ(members.size(), 4u);
    const std::vector<std::string> uids{members[0].getUid(), members[1].getUid(), members[2].getUid(),
                                        members[3].getUid()};
    EXPECT_EQ(uids, (std::vector<std::string>{"a", "b", "a", "b"}));
    // Each parse makes new bodies, so the first a and the second a are different objects even
    // though their uids match.
    EXPECT_FALSE(sameBody(members[0], members[2]));
}

TEST(GetGroupMembershipResponse, SetArraySharesTheItemsPassedIn)
{
    GetGroupMembershipResponse response;
    std::vector<ModelObject> members{objectWithUid("a")};
    // The array's items are shared, so changing the caller's first item afterwards changes what
    // the response holds.
    response.setGroupMemberArray(members);
    members[0].setUid("changed");
    EXPECT_EQ(response.getGroupMemberArray()[0].getUid(), "changed");
}

TEST(SessionGroupMember, RequestAndResponseHoldTheMemberTheyWereGiven)
{
    ModelObject member = objectWithUid("m");
    ServiceData serviceData;
    // The response and the request both hold the caller's member body, so one uid change is seen
    // by both; the response also shares the ServiceData.
    const GetSessionGroupMemberResponse response(member, serviceData);
    const SetSessionGroupMemberInput request(member);
    member.setUid("later");
    EXPECT_EQ(response.getGroupMember().getUid(), "later");
    EXPECT_EQ(request.getGroupMember().getUid(), "later");
    EXPECT_TRUE(sameBody(response.getServiceData(), serviceData));
}

TEST(SessionGroupMember, WrittenFormsOfRequestAndResponse)
{
    // The request writes only the prefixed groupMember, while the response adds ServiceData after
    // it.
    EXPECT_EQ(write(SetSessionGroupMemberInput()),
              openRoot(kSession0603) + defaultModelObject("ns1:groupMember") + "</r>");
    EXPECT_EQ(write(GetSessionGroupMemberResponse()), openRoot(kSession0603) +
                                                          defaultModelObject("ns1:groupMember") +
                                                          serviceDataElement() + "</r>");
}

TEST(SessionGroupMember, RepeatedMemberIsParsedIntoTheSameBody)
{
    SetSessionGroupMemberInput request;
    const ModelObject before = request.getGroupMember();
    // Both groupMember children go into the body the request held before parsing, so the second
    // uid, "2", is what remains.
    request.parse(document(R"(<r><groupMember uid="1"/><groupMember uid="2"/></r>)").root());
    EXPECT_TRUE(sameBody(request.getGroupMember(), before));
    EXPECT_EQ(before.getUid(), "2");
}

TEST(GroupMembership, EachTypeRejectsTheChildrenOfTheOthers)
{
    // Each row gives a label, a reader, a document and the child name the failure is expected to
    // report; the singular and plural member names are not accepted in place of each other, and
    // SetSessionGroupMemberInput takes no ServiceData.
    expectRefusedChildren({
        {"GetGroupMembershipResponse", &failureReading<GetGroupMembershipResponse>, "<r><groupMember/></r>",
         "groupMember"},
        {"GetSessionGroupMemberResponse", &failureReading<GetSessionGroupMemberResponse>, "<r><groupMembers/></r>",
         "groupMembers"},
        {"SetSessionGroupMemberInput", &failureReading<SetSessionGroupMemberInput>, "<r><groupMembers/></r>",
         "groupMembers"},
        {"SetSessionGroupMemberInput", &failureReading<SetSessionGroupMemberInput>, "<r><ServiceData/></r>",
         "ServiceData"},
    });
}

TEST(GetGroupMembershipResponse, MembersReadBeforeAFailureStay)
{
    GetGroupMembershipResponse response;
    EXPECT_EQ(domFailure([&] {
                  // The groupMembers child before the failing groupMember child is expected to be
                  // appended, so one member with uid "a" remains.
                  response.parse(document(R"(<r><groupMembers uid="a"/><groupMember uid="b"/></r>)").root());
              }),
              "Unexpected node name: groupMember");
    ASSERT_EQ(response.getGroupMemberArray().size(), 1u);
    EXPECT_EQ(response.getGroupMemberArray()[0].getUid(), "a");
}

// ---- Available services

TEST(GetAvailableServicesResponse, EmptyListIsStartAndEndTagNotAnEmptyElement)
{
    // An empty list of names writes a start and end tag rather than a self-closing element.
    EXPECT_EQ(write(GetAvailableServicesResponse()), openRoot(kSession0603) + "</r>");
}

TEST(GetAvailableServicesResponse, WritesEachNameEscapedInOrder)
{
    GetAvailableServicesResponse response;
    // Duplicate and empty names are kept as given and written in insertion order, with < and &
    // escaped.
    response.addServiceName("Core-2006-03-Session");
    response.addServiceName("");
    response.addServiceName("a<b & c");
    response.addServiceName("Core-2006-03-Session");
    EXPECT_EQ(write(response), openRoot(kSession0603) +
                                   "<ns1:serviceNames>Core-2006-03-Session</ns1:serviceNames>"
                                   "<ns1:serviceNames></ns1:serviceNames>"
                                   "<ns1:serviceNames>a&lt;b &amp; c</ns1:serviceNames>"
                                   "<ns1:serviceNames>Core-2006-03-Session</ns1:serviceNames></r>");
}

TEST(GetAvailableServicesResponse, ParsingAppendsTextsIncludingEmptyOnes)
{
    // The entity is decoded on reading and the self-closing serviceNames reads as an empty string.
    const auto parsed = document(R"(<r><serviceNames>a&lt;b</serviceNames><serviceNames/></r>)");
    GetAvailableServicesResponse response;
    response.addServiceName("kept");
    response.parse(parsed.root());
    // Both parses append after the name held before, so the list is kept, then the first pass's
    // two names, then the second's.
    response.parse(parsed.root());
    EXPECT_EQ(response.getServiceNameArray(), (std::vector<std::string>{"kept", "a<b", "", "a<b", ""}));
}

TEST(GetAvailableServicesResponse, HasNoServiceDataAndRejectsOne)
{
    // This response has no ServiceData child, so one fails the parse, and the service name read
    // before it stays.
    GetAvailableServicesResponse response;
    EXPECT_EQ(domFailure([&] {
                  response.parse(document(R"(<r><serviceNames>s</serviceNames><ServiceData/></r>)").root());
              }),
              "Unexpected node name: ServiceData");
    EXPECT_EQ(response.getServiceNameArray(), std::vector<std::string>{"s"});
}

}  // namespace
