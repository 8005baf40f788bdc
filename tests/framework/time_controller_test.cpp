#include "framework/controllers/time_controller.h"

#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/scene_manager.h"
#include "engine/time.h"
#include "framework/controllers/time_extension_methods.h"

using namespace Pelta;
using engine::GameObject;
using engine::Time;

namespace {

struct Owner : engine::Component {};

// 1/16 s is exact in binary (and below the frame cap), so a tick comes every 17th frame:
// 1, 18, 35, 52, 69, ... (sixteen frames to use up the second, then the ticking frame).
constexpr float Dt = 1.f / 16.f;

// A world whose TimeController exists before the first frame, so its first tick is frame 1.
class TimeControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        controller = TimeController::Instance();
        owner = GameObject::Create("Owner")->AddComponent<Owner>();
    }
    void StepTo(int64_t frame) {
        while (Time::frameCount() < frame)
            runtime.Step(Dt);
    }
    std::function<void()> Record() {
        return [this] { calls.push_back(Time::frameCount()); };
    }

    engine::Runtime runtime;
    TimeController* controller = nullptr;
    Owner* owner = nullptr;
    std::vector<int64_t> calls;
};

struct CountdownCase {
    const char* name;
    int64_t addedAfterFrame;
    float seconds;
    bool everySecond;
    std::vector<int64_t> callFrames;
};

const CountdownCase CountdownCases[] = {
    {"AddedBeforeTheFirstTick", 0, 3.f, false, {35}}, // the controller's first frame is a tick
    {"RightAfterATick", 1, 3.f, false, {52}},         // three whole intervals
    {"RightBeforeATick", 17, 3.f, false, {52}},       // barely two
    {"AFraction", 1, 2.5f, false, {52}},              // needs the next whole tick
    {"Zero", 1, 0.f, false, {18}},                    // fires at the next tick
    {"Negative", 1, -2.f, false, {18}},
    {"EverySecond", 1, 3.f, true, {18, 35, 52}}, // n calls for a whole n
    {"EverySecondUnderOne", 1, 0.5f, true, {18}},
};

class CountdownTiming : public TimeControllerTest, public ::testing::WithParamInterface<CountdownCase> {};

} // namespace

TEST_P(CountdownTiming, FiresOnTheNthTickAfterItWasAdded) {
    const CountdownCase& c = GetParam();
    StepTo(c.addedAfterFrame);
    TimeExtensionMethods::PeCreateTimeData(*owner, c.seconds, Record(), c.everySecond);
    StepTo(100);
    EXPECT_EQ(calls, c.callFrames);
    EXPECT_TRUE(controller->TimeDataArray().empty());
}

INSTANTIATE_TEST_SUITE_P(TimeController, CountdownTiming, ::testing::ValuesIn(CountdownCases),
                         [](const ::testing::TestParamInfo<CountdownCase>& info) { return info.param.name; });

TEST_F(TimeControllerTest, AReArmingTimerWaitsForTheNextTick) {
    // Each call arms the next one-second timer from inside the tick.
    int left = 4;
    std::function<void()> arm = [&] {
        calls.push_back(Time::frameCount());
        if (--left > 0) controller->CreateTimeData(owner, 1.f, arm);
    };
    StepTo(1);
    controller->CreateTimeData(owner, 1.f, arm);
    StepTo(100);
    EXPECT_EQ(calls, (std::vector<int64_t>{18, 35, 52, 69}));
}

TEST_F(TimeControllerTest, AGoneOwnerSkipsTheCallWithOneLogLine) {
    engine::LogCapture log;
    Owner* doomed = GameObject::Create("Doomed")->AddComponent<Owner>();
    StepTo(1);
    TimeExtensionMethods::PeCreateTimeData(*doomed, 2.f, Record());       // ends at frame 35
    TimeExtensionMethods::PeCreateTimeData(*doomed, 5.f, Record(), true); // would call at 18, 35, ...
    engine::Destroy(&doomed->gameObject());
    StepTo(18);
    EXPECT_EQ(log.Count("PELTA : TimeData target is null or destroyed"), 1); // the every-second one, at once
    EXPECT_EQ(controller->TimeDataArray().size(), 1u);
    StepTo(100);
    EXPECT_EQ(log.Count("PELTA : TimeData target is null or destroyed"), 2); // the plain one, at its end
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(controller->TimeDataArray().empty());
}

TEST_F(TimeControllerTest, StandsStillWhileTimeIsFrozen) {
    StepTo(1);
    TimeExtensionMethods::PeCreateTimeData(*owner, 2.f, Record());
    StepTo(3);
    Time::SetTimeScale(0.f);
    StepTo(100);
    EXPECT_TRUE(calls.empty());
    Time::SetTimeScale(1.f);
    StepTo(140); // frames 101..114 finish the interval, 115 ticks, 132 ends the second
    EXPECT_EQ(calls, std::vector<int64_t>{132});
}

TEST_F(TimeControllerTest, KeepsItselfAcrossSceneLoadsAtTheRoot) {
    engine::Ref<TimeController> kept(controller);
    engine::SceneManager::SetBuildList({{"A", [] {}}, {"B", [] {}}});
    engine::SceneManager::LoadScene(1);
    StepTo(1);
    EXPECT_EQ(TimeController::Instance(), controller);
    EXPECT_TRUE(kept);
}

TEST(TimeControllerParenting, MovesAChildControllerToTheRoot) {
    engine::Runtime runtime;
    GameObject* parent = GameObject::Create("Systems");
    GameObject* child = GameObject::Create("Timers", &parent->transform());
    TimeController* controller = child->AddComponent<TimeController>();
    EXPECT_EQ(controller->transform().parent(), nullptr);
    EXPECT_EQ(TimeController::Instance(), controller);
}

TEST(TimeControllerOutsidePlay, CreatesNothing) {
    Owner loose;
    TimeExtensionMethods::PeCreateTimeData(loose, 1.f, [] { FAIL(); });
    engine::Runtime runtime;
    EXPECT_EQ(engine::FindObjectOfType<TimeController>(true), nullptr);
}
