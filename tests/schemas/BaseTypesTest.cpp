// The base types: sharing, presence flags and their written form.

#include <gtest/gtest.h>

#include <string>

#include "base/ErrorStack.hpp"
#include "base/ErrorValue.hpp"
#include "base/ModelObject.hpp"
#include "base/Property.hpp"
#include "base/PropertyValue.hpp"
#include "base/RefId.hpp"
#include "base/ServiceData.hpp"
#include "soacommon/DomException.hpp"
#include "soacommon/XmlDocument.hpp"
#include "support/BodyAccess.hpp"
#include "support/SchemaTesting.hpp"

namespace {

using namespace Quillstone::Schemas::Soa::_2006_03::Base;
using Quillstone::Soa::Common::Exceptions::DomException;
using Quillstone::Soa::Common::Xml::XmlDocument;
using qs_test::in;
using qs_test::kBaseUri;
using qs_test::read;
using qs_test::refCount;
using qs_test::sameBody;

std::string write(const ModelObject& object)
{
    return qs_test::write(object, "e");
}

// What write gives for a ModelObject without properties: the base namespace
// both as the default and as the prefix its children would take.
std::string written(const std::string& attributes)
{
    return "<e" + in(kBaseUri) + attributes + R"( xmlns:ns1=")" + kBaseUri + R"("></e>)";
}

TEST(ModelObject, CopiesShareTheBody)
{
    ModelObject first;
    ModelObject copy(first);
    copy.setUid("uid through the copy");
    EXPECT_EQ(first.getUid(), "uid through the copy");
    EXPECT_EQ(refCount(first), 2);
}

TEST(ModelObject, PresenceFlagsFollowSettersAndDecideWhatIsWritten)
{
    ModelObject object;
    EXPECT_FALSE(object.isClassUidSet());
    EXPECT_FALSE(object.isClassNameSet());
    EXPECT_FALSE(object.isTypeSet());
    EXPECT_EQ(write(object), written(R"( uid="")"));

    object.setType("Folder");
    object.setUid("u");
    EXPECT_TRUE(object.isTypeSet());
    EXPECT_FALSE(object.isClassUidSet());
    EXPECT_EQ(write(object), written(R"( uid="u" type="Folder")"));

    object.setIsTypeSet(false);
    EXPECT_EQ(write(object), written(R"( uid="u")"));
}

TEST(ModelObject, ParseSetsAFlagExactlyWhenItsAttributeIsPresent)
{
    ModelObject object = read<ModelObject>(R"(<e classUid="" uid="u" type="T"/>)");
    EXPECT_TRUE(object.isClassUidSet());  // present, though empty
    EXPECT_FALSE(object.isClassNameSet());
    EXPECT_TRUE(object.isTypeSet());
    EXPECT_EQ(object.getType(), "T");

    qs_test::parseInto(object, "<e" + in(kBaseUri) + R"( uid="u"/>)");
    EXPECT_FALSE(object.isTypeSet());
}

TEST(ModelObject, PropertiesAndTheirValuesRoundTrip)
{
    PropertyValue value;
    value.setValue("42");
    value.setIsNull(false);
    Property property;
    property.setName("title");
    property.setUiValue("Forty-two");
    property.setModifiable(true);
    property.addValue(value);
    ModelObject object;
    object.addPropertie(property);

    const ModelObject copy = read<ModelObject>(write(object));
    ASSERT_EQ(copy.getPropertieArray().size(), 1u);
    const Property& read = copy.getPropertieArray()[0];
    EXPECT_EQ(read.getName(), "title");
    EXPECT_TRUE(read.getModifiable());
    ASSERT_EQ(read.getValueArray().size(), 1u);
    EXPECT_EQ(read.getValueArray()[0].getValue(), "42");
    EXPECT_TRUE(read.getValueArray()[0].isIsNullSet());
    EXPECT_FALSE(read.getValueArray()[0].getIsNull());
}

TEST(PropertyValue, IsNullStartsFalseAndUnset)
{
    const PropertyValue value;
    EXPECT_FALSE(value.getIsNull());
    EXPECT_FALSE(value.isIsNullSet());
}

TEST(ServiceData, AssignmentReleasesTheOldBodyAndItsLists)
{
    RefId updated;
    ServiceData old;
    old.addUpdatedObj(updated);
    EXPECT_EQ(refCount(updated), 2);

    ServiceData replacement;
    old = replacement;  // the old body had no other reference: it goes with its list
    EXPECT_EQ(refCount(updated), 1);
    EXPECT_TRUE(sameBody(old, replacement));
}

TEST(ErrorStack, BodyCopyStartsUnreferencedAndSharesItsErrorValues)
{
    ErrorStack stack;
    stack.setClientId("client");
    const ErrorValue error;
    stack.addErrorValue(error);
    EXPECT_EQ(refCount(error), 2);

    ErrorStackImpl* copy = qs_test::bodyOf(stack).reallyClone();
    EXPECT_EQ(copy->askRefCount(), 0);
    EXPECT_EQ(refCount(error), 3);
    EXPECT_EQ(copy->getClientId(), "client");
    EXPECT_TRUE(copy->isClientIdSet());
    delete copy;
    EXPECT_EQ(refCount(error), 2);
}

TEST(ErrorValue, BadNumbersAreReportedWithTheirAttribute)
{
    const XmlDocument document = XmlDocument::parseString(R"(<e code="12x" level="1"/>)");
    ErrorValue value;
    try {
        value.parse(document.root());
        FAIL() << "no DomException";
    } catch (const DomException& error) {
        EXPECT_NE(error.getMessage().find("code"), std::string::npos) << error.getMessage();
        EXPECT_NE(error.getMessage().find("12x"), std::string::npos) << error.getMessage();
    }
}

// An optional number that does not convert leaves its field and its flag as
// they were, set or not.
TEST(ErrorStack, BadOptionalNumberLeavesValueAndFlagAsTheyWere)
{
    const XmlDocument document = XmlDocument::parseString(R"(<e clientIndex="seven"/>)");
    for (const bool wasSet : {true, false}) {
        ErrorStack stack;
        stack.setClientIndex(7);
        stack.setIsClientIndexSet(wasSet);
        EXPECT_THROW(stack.parse(document.root()), DomException);
        EXPECT_EQ(stack.isClientIndexSet(), wasSet);
        EXPECT_EQ(stack.getClientIndex(), 7);
    }
}

// Blank text (empty, or only whitespace) against an absent attribute, each
// read into a body that held a value before. A plain number or boolean reads
// 0 or false either way. An optional one of a base type is present when
// blank: its flag set, its value 0 or false; when absent its flag is cleared
// and its value kept.
TEST(ErrorStack, BlankAndAbsentNumbersAndBooleansRead)
{
    struct Case {
        const char* text;  // the attribute's, or null for none
        bool optionalSet;
        std::int32_t optionalNumber;
        bool optionalBoolean;
        std::int32_t plainNumber;
        bool plainBoolean;
    };
    const Case cases[] = {
        {nullptr, false, 7, true, 0, false},
        {"", true, 0, false, 0, false},
        {" \t\n", true, 0, false, 0, false},
        {" 1 ", true, 1, true, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text == nullptr ? "absent" : "\"" + std::string(c.text) + "\"");
        const auto attribute = [&](const char* name) {
            return c.text == nullptr ? std::string() : " " + std::string(name) + "=\"" + c.text + "\"";
        };

        ErrorStack stack;
        stack.setClientIndex(7);
        stack.parse(XmlDocument::parseString("<e" + attribute("clientIndex") + "/>").root());
        EXPECT_EQ(stack.isClientIndexSet(), c.optionalSet);
        EXPECT_EQ(stack.getClientIndex(), c.optionalNumber);

        PropertyValue value;
        value.setIsNull(true);
        value.parse(XmlDocument::parseString("<e" + attribute("isNull") + "/>").root());
        EXPECT_EQ(value.isIsNullSet(), c.optionalSet);
        EXPECT_EQ(value.getIsNull(), c.optionalBoolean);

        ErrorValue error;
        error.setCode(7);
        error.parse(XmlDocument::parseString("<e" + attribute("code") + "/>").root());
        EXPECT_EQ(error.getCode(), c.plainNumber);

        Property property;
        property.setModifiable(true);
        property.parse(XmlDocument::parseString("<e" + attribute("modifiable") + "/>").root());
        EXPECT_EQ(property.getModifiable(), c.plainBoolean);
    }
}

}  // namespace
