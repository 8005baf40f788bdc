/*
 * Pins down how JsonNode reads, refuses and shares JSON. Text goes through Parse, which yields a
 * node or nothing plus a reason, and lookups on a node give further nodes that may be missing
 * without failing. The refusal tests cover malformed text, numbers out of range and nesting past
 * MaxDepth, which NestsWithin can also judge by itself. The shipped assets are then run through
 * the same two calls.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/json.h"
#include "engine/paths.h"

namespace engine::test {
namespace {

TEST(JsonNodeTest, MissingMembersAndElementsReadAsMissingAllTheWayDown) {
    std::optional<JsonNode> root = JsonNode::Parse(R"({"values": [["a", 1.5, 10, true, null]], "n": 3})");
    ASSERT_TRUE(root);
    JsonNode row = (*root)["values"][0];
    EXPECT_EQ(row.Count(), 5);
    EXPECT_TRUE((*root)["nothing"].IsMissing());
    // A lookup on a missing node gives another missing node, so a chain needs no check at each
    // link.
    EXPECT_TRUE((*root)["nothing"][3]["deeper"].IsMissing());
    EXPECT_TRUE(row[5].IsMissing());
    EXPECT_TRUE(row[-1].IsMissing());
    EXPECT_TRUE((*root)["n"]["member of a number"].IsMissing());
    EXPECT_TRUE((*root)["values"]["member of an array"].IsMissing());
    EXPECT_EQ((*root)["nothing"].Count(), 0);
    EXPECT_EQ((*root).Count(), 2); // looking did not insert anything
    EXPECT_TRUE(row[4].IsNull());
    EXPECT_FALSE(row[4].IsMissing());
}

TEST(JsonNodeTest, TheTextOfANodeIsWhatACellShows) {
    std::optional<JsonNode> row = JsonNode::Parse(R"(["a", "", 1.5, 10, -3, true, null, [1, "x"], 1e20])");
    ASSERT_TRUE(row);
    // An empty string is still a text, while null and a missing element have none. Strings come
    // without quotes, and an array as compact JSON.
    const std::optional<std::string> Texts[] = {"a",    "",           "1.5",        "10",   "-3",
                                                "true", std::nullopt, R"([1,"x"])", "1e+20"};
    for (int i = 0; i < static_cast<int>(std::size(Texts)); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ((*row)[i].Text(), Texts[i]);
    }
    EXPECT_EQ((*row)[99].Text(), std::nullopt);
    EXPECT_EQ((*row)[2].AsString("not a string"), "not a string");
    EXPECT_EQ((*row)[0].AsInt(-1), -1); // text is not read as a number
    // Fractions are cut off, 1.5 to 1, and a number past the int range stops at its end: 1e20
    // reads as 2147483647.
    EXPECT_EQ((*row)[2].AsInt(), 1);
    EXPECT_EQ((*row)[8].AsInt(), 2147483647);
    EXPECT_FLOAT_EQ((*row)[2].AsFloat(), 1.5f);
}

TEST(JsonNodeTest, IterationVisitsElementsAndMemberValuesInDocumentOrder) {
    std::optional<JsonNode> root = JsonNode::Parse(R"({"z": 1, "a": 2, "m": [3, 4]})");
    ASSERT_TRUE(root);
    std::vector<int> values;
    for (JsonNode value : *root)
        values.push_back(value.IsArray() ? value.Count() : value.AsInt());
    // The last 2 is the element count of [3, 4], not a value. Sorting the members by key would
    // give 2, 2, 1 instead.
    EXPECT_EQ(values, (std::vector<int>{1, 2, 2}));
    EXPECT_EQ(root->Keys(), (std::vector<std::string>{"z", "a", "m"}));
    int visits = 0;
    for (JsonNode ignored : (*root)["z"])
        ++visits, (void)ignored;
    for (JsonNode ignored : (*root)["missing"])
        ++visits, (void)ignored;
    EXPECT_EQ(visits, 0);
}

TEST(JsonNodeTest, TextThatIsNotJsonFailsDistinctlyFromJsonNull) {
    // The byte 0xff can't occur in UTF-8, so even a well quoted string holding it is refused.
    const std::string Bad[] = {"", "   ", "{\"values\": [1, 2", "not json", "{} trailing", "\"\xff\"", "{'single': 1}"};
    for (const std::string& text : Bad) {
        SCOPED_TRACE(text);
        std::string why;
        EXPECT_FALSE(JsonNode::Parse(text, &why));
        EXPECT_FALSE(why.empty());
    }
    std::optional<JsonNode> null = JsonNode::Parse("null");
    ASSERT_TRUE(null);
    EXPECT_TRUE(null->IsNull());
}

// Repeats the opening and closing text around the inner one: Nested(2, "[", "1", "]") gives [[1]].
// When `open` holds two brackets, each repeat adds two levels.
std::string Nested(int depth, const std::string& open, const std::string& inner, const std::string& close) {
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += open;
    text += inner;
    for (int i = 0; i < depth; ++i)
        text += close;
    return text;
}

// Whatever the library refuses (not only its parse errors) is not JSON: a number beyond the double
// range raises a different kind of error, and it must not escape to the caller.
TEST(JsonNodeTest, NumbersBeyondTheDoubleRangeAreNotJson) {
    const std::string Bad[] = {"1e999", "-1e999", "[1, 2e400]", R"({"values": [["Level 1", 1e999]]})",
                               "1" + std::string(400, '0')};
    for (const std::string& text : Bad) {
        SCOPED_TRACE(text.substr(0, 40));
        std::string why;
        EXPECT_FALSE(JsonNode::Parse(text, &why));
        EXPECT_FALSE(why.empty());
        EXPECT_EQ(why.find("999"), std::string::npos) << why; // the reason does not quote the input
        EXPECT_EQ(why.find("0000"), std::string::npos) << why;
        EXPECT_FALSE(JsonNode::ParseDocument(text));
    }
    // The bound is on magnitude alone: the largest finite double and the smallest positive one
    // both still parse.
    std::optional<JsonNode> largest = JsonNode::Parse("[1.7976931348623157e308, 5e-324]");
    ASSERT_TRUE(largest);
    EXPECT_DOUBLE_EQ((*largest)[0].AsDouble(), 1.7976931348623157e308);
}

TEST(JsonNodeTest, NestingDeeperThanTheBoundIsRefusedBeforeAnythingRecurses) {
    struct Case {
        std::string text;
        bool accepted;
    };
    const int Max = JsonNode::MaxDepth;
    // Mixed pairs count twice: Max / 2 of them reach exactly 64 levels, one more pair makes 66. In
    // the escaped backslash case the outer array adds a level to Max, giving 65. With 100 stray
    // closing brackets, a count allowed to go negative would end at -100 + 65 = -35 and wrongly
    // accept the text.
    const Case Cases[] = {
        {Nested(Max, "[", "1", "]"), true},
        {Nested(Max + 1, "[", "1", "]"), false},
        {Nested(Max, "{\"a\":", "1", "}"), true},
        {Nested(Max + 1, "{\"a\":", "1", "}"), false},
        {Nested(Max / 2, "[{\"a\":", "1", "}]"), true},
        {Nested(Max / 2 + 1, "{\"a\":[", "1", "]}"), false},
        // 200 kB of nesting as one member, with members after it: the shape that once overflowed
        {"{\"entries\": [], \"deep\": " + Nested(100000, "[", "", "]") + ", \"after\": 1}", false},
        // brackets inside strings are text, escaped quotes do not end a string
        {"[\"" + std::string(1000, '[') + "\"]", true},
        {"[\"\\\"" + std::string(1000, '{') + "\"]", true},
        {"[\"\\\\\"," + Nested(Max, "[", "", "]") + "]", false}, // an escaped backslash does end it
        // closing brackets past the top level do not buy extra depth
        {std::string(100, ']') + Nested(Max + 1, "[", "", "]"), false},
    };
    for (size_t i = 0; i < std::size(Cases); ++i) {
        SCOPED_TRACE(i);
        const Case& c = Cases[i];
        std::string why;
        EXPECT_EQ(JsonNode::NestsWithin(c.text, Max, &why), c.accepted) << why;
        if (c.accepted) {
            EXPECT_TRUE(JsonNode::Parse(c.text, &why)) << why;
        } else {
            EXPECT_FALSE(JsonNode::Parse(c.text, &why));
            // Parse has to give the depth as its reason even where the text is malformed too, as
            // with the stray closing brackets, so the depth check must come before the parser. The
            // 64 is spelled out here, while the cases follow MaxDepth.
            EXPECT_NE(why.find("nesting deeper than 64"), std::string::npos) << why;
        }
    }
}

TEST(JsonNodeTest, EveryShippedAssetNestsWellWithinTheBound) {
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(engine::Paths::AssetsDir())) {
        if (entry.path().extension() != ".json") continue;
        SCOPED_TRACE(entry.path().string());
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        std::string why;
        // A limit of 8 instead of 64 keeps the assets far from the point where Parse would refuse
        // them.
        EXPECT_TRUE(JsonNode::NestsWithin(text.str(), 8, &why)) << why;
        EXPECT_TRUE(JsonNode::Parse(text.str(), &why)) << why;
        ++files;
    }
    // Without this, a folder holding no JSON would pass with nothing checked.
    EXPECT_GT(files, 0);
}

TEST(JsonNodeTest, ANodeOutlivesTheRootItCameFrom) {
    JsonNode cell;
    {
        std::optional<JsonNode> root = JsonNode::Parse(R"({"values": [["kept"]]})");
        // The root is destroyed at the end of this block, so the cell must keep the data it reads
        // alive by itself.
        cell = (*root)["values"][0][0];
    }
    EXPECT_EQ(cell.Text(), "kept");
}

} // namespace
} // namespace engine::test
