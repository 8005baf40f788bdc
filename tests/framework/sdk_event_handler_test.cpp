/*
 * Runs the static SDKEventHandler calls and checks, in order, the log lines they write and the
 * reports the analytics SDK receives. The fixture's Steps() merges the captured log with the
 * recorded reports into one list of strings, which the first test compares with a table. The
 * record is static, so it is reset around each test.
 */
#include "framework/static/sdk_event_handler.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/analytics.h"
#include "engine/log.h"
#include "tests/framework/temp_preferences.h"

using engine::Analytics;
using engine::AnalyticsCallKind;
using Pelta::SDKEventHandler;

namespace {

// One step seen from outside: a wrapper log line, or a report the SDK received.
std::string Describe(const engine::AnalyticsCall& call) {
    switch (call.kind) {
    case AnalyticsCallKind::GameStarted:
        return "sdk started " + std::to_string(call.level);
    // The score is cast to int so that zero prints as "0"; std::to_string on a floating value
    // would give "0.000000".
    case AnalyticsCallKind::GameFinished:
        return std::string("sdk finished ") + (call.won ? "won" : "lost") + " score " +
               std::to_string(static_cast<int>(call.score)) + " level " + std::to_string(call.level);
    case AnalyticsCallKind::CustomEvent:
        return "sdk event " + call.name;
    }
    return "?";
}

class SDKEventHandlerTest : public ::testing::Test {
protected:
    // The constructor body runs after prefs is built and the destructor body before it is torn
    // down, so both resets happen while the temp directories are in place.
    SDKEventHandlerTest() { Analytics::ResetForTests(); }
    ~SDKEventHandlerTest() override { Analytics::ResetForTests(); }

    // The wrapper's log lines and the SDK's reports, in the order they happened. The SDK stand-in
    // logs each report as it receives it, so its lines mark where the reports fall.
    std::vector<std::string> Steps() {
        std::vector<std::string> steps;
        size_t report = 0;
        // Log lines give the order and records the content: the nth "analytics:" line stands for
        // the nth record. Win(3) logs a report, the wrapper's line and a report, so records 0 and
        // 1 end up around that line. Other lines are passed over.
        for (const engine::LogLine& line : log.lines) {
            if (line.text.rfind("SDKEventController.", 0) == 0)
                steps.push_back(line.text);
            else if (line.text.rfind("analytics:", 0) == 0 && report < Analytics::Recorded().size())
                steps.push_back(Describe(Analytics::Recorded()[report++]));
        }
        return steps;
    }

    Pelta::test::TempPreferences prefs; // the SDK stand-in writes its lines to the data directory
    engine::LogCapture log;
};

TEST_F(SDKEventHandlerTest, ReportsAndLogLinesComeInOrder) {
    const struct {
        const char* name;
        std::function<void()> call;
        std::vector<std::string> steps;
    } cases[] = {
        {"Start", [] { SDKEventHandler::Start(1); }, {"SDKEventController.Start(1)", "sdk started 1"}},
        {"Win",
         [] { SDKEventHandler::Win(3); },
         {"sdk finished won score 0 level 3", "SDKEventController.Win(3)", "sdk event Win:Level:3"}},
        {"Lose", [] { SDKEventHandler::Lose(3); }, {"sdk finished lost score 0 level 3", "SDKEventController.Lose(3)"}},
        {"Restart", [] { SDKEventHandler::Restart(2); }, {"SDKEventController.Restart(2)"}},
        {"Shuffle", [] { SDKEventHandler::Shuffle(7); }, {"sdk event Shuffle:Level7"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Log and record must be cleared together, or a leftover record would shift the pairing in
        // Steps().
        log.Clear();
        Analytics::ClearRecorded();
        c.call();
        EXPECT_EQ(Steps(), c.steps);
    }
}

TEST_F(SDKEventHandlerTest, SendEventOnlyLogs) {
    const struct {
        std::function<void()> call;
        std::string line;
    } cases[] = {
        {[] { SDKEventHandler::SendEvent("LightingBooster", 10); },
         "SDKEventController.SendEvent(LightingBooster, 10)"},
        {[] { SDKEventHandler::SendEvent("Tap"); }, "SDKEventController.SendEvent(Tap)"},
        {[] { SDKEventHandler::SendEvent("Tap", std::string("left")); }, "SDKEventController.SendEvent(Tap, left)"},
        {[] { SDKEventHandler::SendEvent("Speed", 0.5f); }, "SDKEventController.SendEvent(Speed, 0.5)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        log.Clear();
        c.call();
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(log.lines[0].text, c.line);
        EXPECT_EQ(log.lines[0].level, engine::LogLevel::Info);
    }
    // The loop never clears the record, so this one check covers every case above.
    EXPECT_TRUE(Analytics::Recorded().empty());
}

} // namespace
