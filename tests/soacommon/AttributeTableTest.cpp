// An element's attribute table must answer every question as a map from name
// to value would, whatever order, prefixes and number the attributes are
// written in, and its one-walk lookup must find what a search finds.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "soacommon/AttributeTable.hpp"
#include "soacommon/XMLNode.hpp"
#include "soacommon/XmlDocument.hpp"

using namespace Quillstone::Soa::Common::Xml;

namespace {

using Reference = std::map<std::string, std::string>;

// An element with the given attributes, written in the given order; "p:" and
// "q:" are bound.
XmlDocument documentWith(const std::vector<std::pair<std::string, std::string>>& attributes)
{
    // Binds p and q so that prefixed names in the attributes parse.
    std::string text = "<r xmlns:p=\"urn:p\" xmlns:q=\"urn:q\"";
    for (const auto& [name, value] : attributes) {
        text += " " + name + "=\"" + value + "\"";
    }
    return XmlDocument::parseString(text + "/>");
}

TEST(AttributeTableTest, AnswersAsAMapForAnyNumberAndOrder)
{
    // Up to past the length where the table stops scanning and searches.
    const std::vector<std::string> names = {"a",   "b",    "id",   "name", "p:kind", "p:a", "q:a",  "z",
                                            "uid", "type", "p:id", "q:z",  "value",  "key", "a_name_longer_than_sixteen"};
    // Absent probes include "", a bare prefix, and strings just shorter or longer than a present
    // name ("ty", "types" beside "type"), so a lookup has to match whole names.
    const std::vector<std::string> probes = {"",  "a", "p:a", "q:a", "p:", "zz", "ty", "types", "a_name_longer_than_sixteen",
                                             "c", "p:kind"};
    std::mt19937 random(7u);
    for (int round = 0; round < 300; ++round) {
        std::vector<std::string> chosen = names;
        std::shuffle(chosen.begin(), chosen.end(), random);
        // Keeps a random leading part of the shuffle, from 0 up to 15 names, written in shuffled
        // order.
        chosen.resize(random() % (names.size() + 1));
        std::vector<std::pair<std::string, std::string>> attributes;
        Reference reference;
        for (const std::string& name : chosen) {
            // About half the values get a longer tail, so both short and long values are covered.
            const std::string value = std::to_string(random() % 1000) + (random() % 2 != 0 ? " a longer value" : "");
            attributes.emplace_back(name, value);
            reference[name] = value;
        }
        SCOPED_TRACE("round " + std::to_string(round));
        const XmlDocument document = documentWith(attributes);
        const AttributeTable& table = document.root().attrs();

        ASSERT_EQ(table.size(), reference.size());
        EXPECT_EQ(table.empty(), reference.empty());
        EXPECT_TRUE(table == reference);
        EXPECT_FALSE(reference != table);
        EXPECT_EQ(static_cast<Reference>(table), reference);

        // Merges names and probes, then sorts and deduplicates them. lookUp is given the keys in
        // this sorted order and fills found[i] for keys[i].
        std::vector<std::string> keys = names;
        keys.insert(keys.end(), probes.begin(), probes.end());
        std::sort(keys.begin(), keys.end());
        keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
        // These views point into keys, so keys must outlive the lookUp call.
        std::vector<std::string_view> sortedKeys(keys.begin(), keys.end());
        std::vector<std::optional<std::string_view>> found(keys.size());
        table.lookUp(sortedKeys.data(), found.data(), keys.size());
        for (std::size_t i = 0; i < keys.size(); ++i) {
            const std::string& key = keys[i];
            const auto expected = reference.find(key);
            const auto at = table.find(key);
            EXPECT_EQ(table.count(key), reference.count(key)) << key;
            // getAttr gives "" for an absent name, so it cannot tell absent from empty. found[i]
            // being empty or not can.
            EXPECT_EQ(document.root().getAttr(key), expected == reference.end() ? "" : expected->second) << key;
            if (expected == reference.end()) {
                EXPECT_EQ(at, table.end()) << key;
                EXPECT_FALSE(found[i].has_value()) << key;
                EXPECT_THROW(table.at(key), std::out_of_range) << key;
            } else {
                ASSERT_NE(at, table.end()) << key;
                EXPECT_EQ(at->value(), expected->second) << key;
                EXPECT_EQ(found[i], expected->second) << key;
                EXPECT_EQ(at->name(), key) << key;
                EXPECT_EQ(table.at(key), expected->second) << key;
            }
        }
    }
}

// The elements of a document share their sorted attribute names, whatever
// order each writes them in; each keeps its own values.
TEST(AttributeTableTest, ElementsWithTheSameNamesInAnyOrderKeepTheirValues)
{
    // Six elements use a and b in different written orders. One has a only, and one adds p:a and
    // an empty b. Each must still read back its own values.
    const XmlDocument document = XmlDocument::parseString(
        "<r xmlns:p=\"urn:p\"><e b=\"1\" a=\"2\"/><e a=\"3\" b=\"4\"/><e b=\"5\" a=\"6\"/><e a=\"7\"/>"
        "<e p:a=\"8\" a=\"9\" b=\"\"/><e b=\"10\" a=\"11\"/></r>");
    const std::vector<Reference> expected = {{{"a", "2"}, {"b", "1"}}, {{"a", "3"}, {"b", "4"}},
                                             {{"a", "6"}, {"b", "5"}}, {{"a", "7"}},
                                             {{"a", "9"}, {"b", ""}, {"p:a", "8"}}, {{"a", "11"}, {"b", "10"}}};
    const XMLNode& root = document.root();
    ASSERT_EQ(root.children.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(root.children[i]->attrs(), expected[i]) << "element " << i;
    }
}

TEST(AttributeTableTest, LookUpTellsAbsentFromEmpty)
{
    const XmlDocument document = XmlDocument::parseString("<r x=\"1\" empty=\"\"/>");
    const XMLNode& node = document.root();
    // Given in sorted order. "empty" has an empty value, while "absent" is not there at all.
    const std::string_view names[] = {"absent", "empty", "x"};
    std::optional<std::string_view> found[3];
    // found[0] stays empty for the missing name, while found[1] holds an empty view; that
    // difference is what this test checks.
    node.attributes.lookUp(names, found);
    EXPECT_FALSE(found[0].has_value());
    ASSERT_TRUE(found[1].has_value());
    EXPECT_EQ(*found[1], "");
    EXPECT_EQ(found[2], "1");
}

TEST(AttributeTableTest, DefaultNodeHasNothing)
{
    // A default node has no name, text, children or parent, and an empty table. getAttr on it
    // gives "".
    const XMLNode node;
    EXPECT_TRUE(node.name.empty());
    EXPECT_TRUE(node.localName.empty());
    EXPECT_TRUE(node.text.empty());
    EXPECT_TRUE(node.children.empty());
    EXPECT_EQ(node.parent, nullptr);
    EXPECT_TRUE(node.attrs().empty());
    EXPECT_EQ(node.getAttr("x"), "");
}

// Names are kept by their written form: a prefix makes another name, even
// for the same namespace, and values come back unescaped.
TEST(AttributeTableTest, ReadingKeepsEveryAttributeByItsWrittenName)
{
    // The value of p:a is written escaped as &lt;5&gt; and must read back as <5>.
    std::string text = "<r xmlns:p=\"urn:p\" xmlns:q=\"urn:q\" z=\"1\" p:b=\"2\" q:a=\"3\" a=\"4\" p:a=\"&lt;5&gt;\"";
    Reference expected = {{"z", "1"}, {"p:b", "2"}, {"q:a", "3"}, {"a", "4"}, {"p:a", "<5>"}};
    for (int i = 0; i < 40; ++i) {  // enough to be sorted another way
        // As in the map test, p:n0 gets the last value, "39", which is checked below.
        const std::string name = "p:n" + std::to_string(39 - i);
        text += " " + name + "=\"" + std::to_string(i) + "\"";
        expected[name] = std::to_string(i);
    }
    text += "/>";
    const XmlDocument document = XmlDocument::parseString(text);
    EXPECT_EQ(document.root().attrs(), expected);
    EXPECT_EQ(document.root().attrs().at("p:n0"), "39");
}

}  // namespace
