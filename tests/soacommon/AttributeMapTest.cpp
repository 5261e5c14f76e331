// AttributeMap stands where a std::map<std::string, std::string> stood: it
// must answer every question as one would, after any sequence of changes.

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "soacommon/AttributeMap.hpp"
#include "soacommon/XmlDocument.hpp"
#include "soacommon/XMLNode.hpp"

using namespace Quillstone::Soa::Common::Xml;

namespace {

using Reference = std::map<std::string, std::string>;

// Checks every answer a std::map gives: size, both directions of == and !=, conversion, and for
// each key count, find, and the positions of lower_bound and upper_bound. Positions are compared
// as distances from begin, which works because both keep keys in name order. AttributeMap's
// iterators must support subtraction for this.
void expectSame(const AttributeMap& map, const Reference& reference, const std::vector<std::string>& keys)
{
    // ASSERT, so a size mismatch stops here before the per-key checks compare positions.
    ASSERT_EQ(map.size(), reference.size());
    EXPECT_EQ(map.empty(), reference.empty());
    EXPECT_TRUE(map == reference);
    EXPECT_TRUE(reference == map);
    EXPECT_FALSE(map != reference);
    EXPECT_EQ(static_cast<Reference>(map), reference);
    for (const std::string& key : keys) {
        SCOPED_TRACE(key);
        EXPECT_EQ(map.count(key), reference.count(key));
        const auto found = map.find(key);
        const auto expected = reference.find(key);
        if (expected == reference.end()) {
            EXPECT_EQ(found, map.end());
        } else {
            ASSERT_NE(found, map.end());
            EXPECT_EQ(found->second, expected->second);
        }
        EXPECT_EQ(map.lower_bound(key) - map.begin(), std::distance(reference.begin(), reference.lower_bound(key)));
        EXPECT_EQ(map.upper_bound(key) - map.begin(), std::distance(reference.begin(), reference.upper_bound(key)));
    }
}

TEST(AttributeMapTest, AnswersAsStdMapAfterRandomChanges)
{
    // Long names and values too: those are not kept inside the strings.
    const std::vector<std::string> keys = {"", "a", "b", "id", "name", "p:kind", "z", "a_name_longer_than_sixteen"};
    const std::vector<std::string> values = {"", "1", "two", "a value well beyond the short string buffer"};
    // A fixed seed makes the 4000-step sequence the same on every run, so a failing step can be
    // reproduced.
    std::mt19937 random(7u);
    AttributeMap map;
    Reference reference;
    for (int step = 0; step < 4000; ++step) {
        const std::string& key = keys[random() % keys.size()];
        const std::string& value = values[random() % values.size()];
        // Cases 0 to 8 each mirror one kind of change on both containers. The remaining case
        // clears only one time in twenty, so the maps usually keep growing.
        switch (random() % 10) {
        case 0: {
            // Checks both whether the insert happened and which key the returned iterator names,
            // whether new or already present.
            const auto done = map.insert({key, value});
            const auto expected = reference.insert({key, value});
            EXPECT_EQ(done.second, expected.second);
            EXPECT_EQ(done.first->first, expected.first->first);
            break;
        }
        case 1:
            EXPECT_EQ(map.emplace(key, value).second, reference.emplace(key, value).second);
            break;
        case 2:
            map[key] = value;
            reference[key] = value;
            break;
        case 3:
            EXPECT_EQ(map.erase(key), reference.erase(key));
            break;
        case 4:
            // Skipped when empty, since the modulo below would divide by zero.
            if (!reference.empty()) {
                const std::size_t at = random() % reference.size();
                // erase by position returns the element after the erased one; its distance from
                // begin must match std::map's.
                const auto next = map.erase(map.begin() + at);
                const auto expected = reference.erase(std::next(reference.begin(), static_cast<std::ptrdiff_t>(at)));
                EXPECT_EQ(next - map.begin(), std::distance(reference.begin(), expected));
            }
            break;
        case 5:
            EXPECT_EQ(map.try_emplace(key, value).second, reference.try_emplace(key, value).second);
            break;
        case 6:
            EXPECT_EQ(map.insert_or_assign(key, value).second, reference.insert_or_assign(key, value).second);
            break;
        case 7:
            // Only the contents are compared afterwards, in expectSame, since the result is not
            // checked here.
            map.emplace_hint(map.end(), key, value);
            reference.emplace_hint(reference.end(), key, value);
            break;
        case 8: {
            // Changing the copy must not change map. The moved-to map carries the change, and map
            // takes it by copy assignment, so reference mirrors it with the same "changed" value.
            AttributeMap copy(map);  // copies are independent
            copy[key] = "changed";
            AttributeMap moved(std::move(copy));
            EXPECT_TRUE(copy.empty());  // NOLINT(bugprone-use-after-move): moved-from is empty
            map = moved;
            reference[key] = "changed";
            break;
        }
        default:
            if (random() % 20 == 0) {
                map.clear();
                reference.clear();
            }
            break;
        }
        expectSame(map, reference, keys);
        // Stops at the first failing step, so the log names that step instead of piling up
        // failures from every later one.
        if (HasFailure()) {
            FAIL() << "at step " << step;
        }
    }
}

TEST(AttributeMapTest, ConvertsToAndFromStdMap)
{
    const Reference reference = {{"id", "7"}, {"p:kind", "k"}, {"a", ""}};
    // Built from a std::map, the contents are the same and iteration starts at the smallest name,
    // "a".
    AttributeMap map = reference;
    EXPECT_EQ(map, reference);
    EXPECT_EQ(map.begin()->first, "a");  // name order

    // With a duplicate key in the list, the first "z" is kept and "ignored" is dropped, as
    // std::map would do.
    map = {{"z", "1"}, {"b", "2"}, {"z", "ignored"}};
    EXPECT_EQ(map, (Reference{{"b", "2"}, {"z", "1"}}));

    XMLNode node;
    // attrs() converts to a std::map. at throws std::out_of_range for a missing name, and findAttr
    // returns nullptr for one.
    node.attributes = {{"x", "1"}};
    const Reference converted = node.attrs();
    EXPECT_EQ(converted, (Reference{{"x", "1"}}));
    EXPECT_EQ(node.getAttr("x"), "1");
    EXPECT_EQ(*node.findAttr("x"), "1");
    EXPECT_EQ(node.findAttr("y"), nullptr);
    EXPECT_TRUE(node.hasAttr("x"));
    EXPECT_EQ(node.attrs().at("x"), "1");
    EXPECT_THROW(node.attrs().at("y"), std::out_of_range);
}

// Reading fills the map in name order whatever order, prefixes and number
// the attributes come in.
TEST(AttributeMapTest, ReadingKeepsEveryAttributeByItsWrittenName)
{
    // Attributes are written out of name order, with prefixed and unprefixed forms of the same
    // local name.
    std::string text = "<r xmlns:p=\"urn:p\" xmlns:q=\"urn:q\" z=\"1\" p:b=\"2\" q:a=\"3\" a=\"4\" p:a=\"5\"";
    Reference expected = {{"z", "1"}, {"p:b", "2"}, {"q:a", "3"}, {"a", "4"}, {"p:a", "5"}};
    for (int i = 0; i < 40; ++i) {  // enough to be sorted another way
        // Names run p:n39 down to p:n0 while values run 0 up to 39, so p:n0 holds "39", as checked
        // below.
        const std::string name = "p:n" + std::to_string(39 - i);
        text += " " + name + "=\"" + std::to_string(i) + "\"";
        expected[name] = std::to_string(i);
    }
    text += "/>";
    const XmlDocument document = XmlDocument::parseString(text);
    EXPECT_EQ(document.root().attrs(), expected);
    EXPECT_EQ(*document.root().findAttr("p:n0"), "39");
}

}  // namespace
