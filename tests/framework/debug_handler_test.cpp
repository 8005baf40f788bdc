/*
 * Runs a table of wrapper calls against a log capture, once with the static DebugMode flag on and
 * once with it off. While it is on, each form must write exactly one line of its own level and
 * text. While it is off the forms write nothing, yet a direct engine log call still gets through.
 */
#include "framework/static/debug_handler.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/log.h"

using Pelta::DebugHandler;

namespace {

struct Tile {
    int value;
};

} // namespace

// Parsing of the format spec is inherited from the int formatter, so just the output is written
// here.
template <> struct fmt::formatter<Tile> : fmt::formatter<int> {
    auto format(const Tile& tile, format_context& context) const {
        return fmt::format_to(context.out(), "tile {}", tile.value);
    }
};

namespace {

class DebugHandlerTest : public ::testing::Test {
protected:
    // The flag is static and one test clears it, so without this reset the default-on check would
    // depend on test order.
    ~DebugHandlerTest() override { DebugHandler::DebugMode = true; }
    engine::LogCapture log;
};

// Every form of the wrappers, with the line it should write while on.
const struct {
    std::function<void()> call;
    engine::LogLevel level;
    std::string text;
} Forms[] = {
    {[] { DebugHandler::Log("x"); }, engine::LogLevel::Info, "x"},
    {[] { DebugHandler::Log(std::string("placed"), nullptr); }, engine::LogLevel::Info, "placed"},
    {[] { DebugHandler::Log(42); }, engine::LogLevel::Info, "42"},
    {[] { DebugHandler::Log(Tile{3}, nullptr); }, engine::LogLevel::Info, "tile 3"},
    {[] { DebugHandler::LogError("broken"); }, engine::LogLevel::Error, "broken"},
    {[] { DebugHandler::LogError("broken here", nullptr); }, engine::LogLevel::Error, "broken here"},
    {[] { DebugHandler::LogError(1.5f); }, engine::LogLevel::Error, "1.5"},
    {[] { DebugHandler::LogError(Tile{9}, nullptr); }, engine::LogLevel::Error, "tile 9"},
};

TEST_F(DebugHandlerTest, OnByDefaultAndPassesMessagesUnchanged) {
    ASSERT_TRUE(DebugHandler::DebugMode);
    for (const auto& form : Forms) {
        SCOPED_TRACE(form.text);
        log.Clear();
        form.call();
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(log.lines[0].level, form.level);
        EXPECT_EQ(log.lines[0].text, form.text);
    }
}

TEST_F(DebugHandlerTest, OffDropsOnlyItsOwnMessages) {
    DebugHandler::DebugMode = false;
    for (const auto& form : Forms)
        form.call();
    engine::Log::Info("direct");
    // The single line is the direct one, so the eight forms before it wrote none.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].text, "direct");
}

} // namespace
