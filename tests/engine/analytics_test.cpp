/*
 * Checks when Analytics tells its subscribers that init has finished, which flags they get, and
 * what a report leaves in the log, in the recorded list and in the file. Each test configures
 * first, then subscribes or reports, and moves time on with Step. Analytics keeps static state
 * that outlives a test, so the fixture resets it before and after.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/analytics.h"
#include "engine/json.h"
#include "engine/log.h"
#include "tests/engine/runtime_fixture.h"
#include "tests/engine/temp_xdg_dirs.h"

namespace engine::test {
namespace {

class AnalyticsTest : public RuntimeFixture {
protected:
    AnalyticsTest() { Analytics::ResetForTests(); }
    ~AnalyticsTest() override { Analytics::ResetForTests(); }

    // Frames until a callback subscribed now has run; -1 when it has not after `limit` frames.
    int FramesUntilInit(AnalyticsOptions options, int limit = 120) {
        Analytics::Configure(options);
        int calls = 0;
        Analytics::SubscribeInitFinished([&](bool, bool) { ++calls; });
        // The count is looked at before each Step, so the result is the number of steps taken: 0
        // when the callback ran inside the subscription, 3 when it ran in the third Step.
        for (int frame = 0; frame <= limit; ++frame) {
            if (calls) {
                EXPECT_EQ(calls, 1);
                return frame;
            }
            Step();
        }
        return -1;
    }

    // Members are built before the constructor body and destroyed after the destructor body, so
    // both resets run while the temporary directories are in place.
    TempXdgDirs dirs;
};

TEST_F(AnalyticsTest, InitFinishesWhenConfigured) {
    struct Case {
        AnalyticsOptions options;
        int frames;
    };
    // Half a second comes to 30 frames because a plain Step is 1/60 s.
    const Case Cases[] = {
        {{.init = AnalyticsInit::Immediate}, 0}, // inside the subscription
        {{.init = AnalyticsInit::AfterFrames, .frames = 3}, 3},
        {{.init = AnalyticsInit::AfterSeconds, .seconds = 0.5f}, 30},
        {{.init = AnalyticsInit::Never}, -1},
    };
    for (size_t i = 0; i < std::size(Cases); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(FramesUntilInit(Cases[i].options), Cases[i].frames);
    }
}

TEST_F(AnalyticsTest, CallbacksGetTheFlagsAndLateSubscribersRunAtOnce) {
    Analytics::Configure({.init = AnalyticsInit::AfterFrames, .frames = 1, .firstFlag = true, .secondFlag = false});
    std::vector<std::pair<bool, bool>> calls;
    Analytics::SubscribeInitFinished([&](bool a, bool b) {
        calls.push_back({a, b});
        // Subscribed while the first callback runs, when init has already finished, so both calls
        // are in after a single Step.
        Analytics::SubscribeInitFinished([&](bool c, bool d) { calls.push_back({c, d}); });
    });
    EXPECT_TRUE(calls.empty());
    Step();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0], std::make_pair(true, false));
}

TEST_F(AnalyticsTest, EachReportIsLoggedRecordedAndAppendedAsAJsonLine) {
    Analytics::Configure({.writeFile = true});
    Analytics::GameStarted(3);
    Analytics::GameFinished(true, 0.f, 3);
    Analytics::CustomEvent("Win:Level:3");
    // The byte 0xff is not valid UTF-8; its line must still parse as JSON below.
    Analytics::CustomEvent("\xff odd bytes");

    const auto& recorded = Analytics::Recorded();
    ASSERT_EQ(recorded.size(), 4u);
    EXPECT_EQ(recorded[0].kind, AnalyticsCallKind::GameStarted);
    EXPECT_EQ(recorded[1].kind, AnalyticsCallKind::GameFinished);
    EXPECT_TRUE(recorded[1].won);
    EXPECT_EQ(recorded[1].level, 3);
    EXPECT_EQ(recorded[2].name, "Win:Level:3");
    EXPECT_TRUE(log.Contains("game started, level 3"));
    EXPECT_TRUE(log.Contains("Win:Level:3"));

    std::string file = TempXdgDirs::ReadFile(dirs.dataDir() / "analytics.jsonl");
    std::vector<JsonNode> lines;
    // Takes only text closed by a newline: a last line without one would be missed and the count
    // of 4 would fail.
    for (size_t start = 0, end; (end = file.find('\n', start)) != std::string::npos; start = end + 1) {
        std::optional<JsonNode> line = JsonNode::Parse(file.substr(start, end - start));
        ASSERT_TRUE(line) << file;
        lines.push_back(*line);
    }
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0]["event"].AsString(), "GameStarted");
    EXPECT_EQ(lines[1]["won"].AsBool(), true);
    // The fallback of -1 tells a written score of 0 from a missing one.
    EXPECT_EQ(lines[1]["score"].AsFloat(-1.f), 0.f);
    EXPECT_EQ(lines[2]["name"].AsString(), "Win:Level:3");

    Analytics::ClearRecorded();
    EXPECT_TRUE(Analytics::Recorded().empty());
}

} // namespace
} // namespace engine::test
