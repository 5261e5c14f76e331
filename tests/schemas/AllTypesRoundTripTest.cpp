// Every generated type, empty and filled: what is written is read back into
// the same field values, and writing what was read gives the same document.

#include <gtest/gtest.h>

#include <string>

#include "soacommon/XmlDocument.hpp"
#include "support/Adversarial.hpp"
#include "support/TypeCatalog.hpp"

namespace {

using Quillstone::Soa::Common::Xml::XmlDocument;
using qs_test::catalog::AnyValue;
using qs_test::catalog::CatalogEntry;
using qs_test::catalog::CyclingValueSource;
using qs_test::catalog::writeDocument;

void expectRoundTrip(const AnyValue& original, const CatalogEntry& entry)
{
    const std::string text = writeDocument(original, entry);
    const XmlDocument document = XmlDocument::parseString(text);
    auto copy = original.makeDefault();
    copy->parse(document.root());
    EXPECT_EQ(copy->describe(), original.describe()) << text;
    EXPECT_EQ(writeDocument(*copy, entry), text);
}

class AllTypes : public ::testing::TestWithParam<CatalogEntry> {};

TEST_P(AllTypes, DefaultValueRoundTrips)
{
    expectRoundTrip(*GetParam().makeDefault(), GetParam());
}

TEST_P(AllTypes, FilledValueRoundTrips)
{
    CyclingValueSource plain({"alpha", "beta", "gamma", "delta"});
    expectRoundTrip(*GetParam().makeFilled(plain), GetParam());
}

TEST_P(AllTypes, AdversarialStringsRoundTrip)
{
    CyclingValueSource adversarial(qs_test::adversarialStrings());
    expectRoundTrip(*GetParam().makeFilled(adversarial), GetParam());
}

std::string testName(const ::testing::TestParamInfo<CatalogEntry>& info)
{
    std::string name;
    for (char c : info.param.qualifiedName) {
        name += (c == ':') ? '_' : c;
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Generated, AllTypes, ::testing::ValuesIn(qs_test::catalog::allTypes()), testName);

}  // namespace
