#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/json.h"

namespace engine::test {
namespace {

TEST(JsonNodeTest, MissingMembersAndElementsReadAsMissingAllTheWayDown) {
    std::optional<JsonNode> root = JsonNode::Parse(R"({"values": [["a", 1.5, 10, true, null]], "n": 3})");
    ASSERT_TRUE(root);
    JsonNode row = (*root)["values"][0];
    EXPECT_EQ(row.Count(), 5);
    EXPECT_TRUE((*root)["nothing"].IsMissing());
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
    const std::optional<std::string> Texts[] = {"a",    "",           "1.5",        "10",   "-3",
                                                "true", std::nullopt, R"([1,"x"])", "1e+20"};
    for (int i = 0; i < static_cast<int>(std::size(Texts)); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ((*row)[i].Text(), Texts[i]);
    }
    EXPECT_EQ((*row)[99].Text(), std::nullopt);
    EXPECT_EQ((*row)[2].AsString("not a string"), "not a string");
    EXPECT_EQ((*row)[0].AsInt(-1), -1); // text is not read as a number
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

TEST(JsonNodeTest, ANodeOutlivesTheRootItCameFrom) {
    JsonNode cell;
    {
        std::optional<JsonNode> root = JsonNode::Parse(R"({"values": [["kept"]]})");
        cell = (*root)["values"][0][0];
    }
    EXPECT_EQ(cell.Text(), "kept");
}

} // namespace
} // namespace engine::test
