// The booster meter: hidden and deaf on the first two levels, charging with merge clears only,
// firing at each target in turn, keeping its step in the preferences, and never striking a level
// other than the one it charged in. Also its set-up in the scene and its handling of a stored step
// or a target list that does not fit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/game_object.h"
#include "engine/preferences.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "tests/game/booster_fixture.h"

namespace {

using engine::Preferences;

class BoosterMeter : public game_test::BoosterFixture {
protected:
    int Firings() const { return log.Count("SDKEventController.SendEvent(LightingBooster"); }
    bool Fired(int target) const {
        return log.Contains(fmt::format("SDKEventController.SendEvent(LightingBooster, {})", target));
    }
    float Fill() { return Meter().fillImage->fillAmount(); }
    // From a firing to the meter's reset: the pulse and wait, the strikes, the closing pause.
    void LetItFire(int strikes) { StepSeconds(1.25f + 0.4f * static_cast<float>(strikes) + 0.5f + 0.1f); }
};

TEST_F(BoosterMeter, CountsOnlyFromTheThirdLevel) {
    for (int index : {0, 1, 2}) {
        SCOPED_TRACE(index);
        Restart();
        built = 0;
        StartLevel(index);
        MergeCleared(4);
        EXPECT_EQ(Meter().currentCollectCount, index >= 2 ? 4 : 0);
        EXPECT_FLOAT_EQ(Meter().canvasGroup->alpha, index >= 2 ? 1.f : 0.f);
    }
}

TEST_F(BoosterMeter, IgnoresBoosterStrikes) {
    StartLevel(2);
    LevelEventHandler::OnItemExlode.Invoke(false);
    LevelEventHandler::OnItemExlode.Invoke(false);
    MergeCleared(1);
    EXPECT_EQ(Meter().currentCollectCount, 1);
    EXPECT_FLOAT_EQ(Fill(), 0.1f);
}

// Targets 3, 5, 7: within a level each firing moves one step on and stays on the last; a level end
// goes back to step 0 but leaves the target, so the next level's first charge needs 7 and its
// firing sets the next target to 5.
TEST_F(BoosterMeter, NeedsTheTargetsInTurn) {
    StartLevel(2, {.maxTargets = 1, .counters = {3, 5, 7}});
    const int needed[] = {3, 5, 7, 7};
    for (int charge = 0; charge < 4; ++charge) {
        SCOPED_TRACE(charge);
        const int target = needed[charge];
        MergeCleared(target - 1);
        EXPECT_EQ(Firings(), charge) << "fired early";
        EXPECT_NEAR(Fill(), static_cast<float>(target - 1) / static_cast<float>(target), 1e-5f);
        MergeCleared(1);
        EXPECT_EQ(Firings(), charge + 1);
        EXPECT_TRUE(Fired(target));
        EXPECT_FLOAT_EQ(Fill(), 1.f);
        EXPECT_EQ(Preferences::GetInt(LightingFrame::TargetIndexKey, -1), std::min(charge + 1, 2));
        MergeCleared(2);
        EXPECT_EQ(Meter().currentCollectCount, 0) << "counted while firing";
        LetItFire(1); // one of the four filled cells
        EXPECT_FLOAT_EQ(Fill(), 0.f);
    }

    LoseAndReplay();
    EXPECT_EQ(Preferences::GetInt(LightingFrame::TargetIndexKey, -1), 0) << "a level end goes back to step 0";
    const int before = Firings();
    MergeCleared(6);
    EXPECT_EQ(Firings(), before);
    MergeCleared(1);
    EXPECT_TRUE(Fired(7));
    EXPECT_EQ(Meter().targetCollectCount, 5);
}

// Charged while every filled cell is busy: nothing fires and the fill stays short of full; the
// next counted piece that finds a target fires.
TEST_F(BoosterMeter, WaitsForATargetToFire) {
    StartLevel(2, {.maxTargets = 10, .counters = {4}});
    for (size_t i : {0u, 1u, 3u, 7u})
        Cell(i).Animating = 1;
    MergeCleared(5);
    EXPECT_EQ(Firings(), 0);
    EXPECT_FLOAT_EQ(Fill(), 0.75f);

    Cell(3).Animating = 0;
    MergeCleared(1);
    EXPECT_TRUE(Fired(4));
    LetItFire(1);
    EXPECT_TRUE(Cell(3).IsEmpty());
    EXPECT_EQ(Cell(0).items.size(), 2u);
}

// A charge whose level ends during the pulse before the strikes must not strike the next
// level's board or count toward its goal; the meter empties and counts again.
TEST_F(BoosterMeter, ChargeDoesNotCarryIntoTheNextLevel) {
    StartLevel(2, {.maxTargets = 10, .counters = {3}});
    MergeCleared(3);
    ASSERT_TRUE(Fired(3));
    LoseAndReplay(); // within the 1.25 s before the strikes
    StepSeconds(3.f);

    for (size_t i : {0u, 1u, 3u, 7u}) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(Cell(i).IsEmpty());
        EXPECT_FALSE(Cell(i).BlockMatch);
    }
    EXPECT_EQ(GoalCounter().LeftCount(), Goal);
    EXPECT_FLOAT_EQ(Fill(), 0.f);
    MergeCleared(1);
    EXPECT_EQ(Meter().currentCollectCount, 1) << "still firing";
}

// The scene registers and places the meter: the bolts start on the meter's spot of the screen,
// between the camera and the board.
TEST_F(BoosterMeter, FirePointLiesBehindTheMeterTowardTheBoard) {
    StartLevel(2);
    const engine::Transform& camera = engine::Camera::main()->transform();
    const engine::Vector3 meter = Meter().transform().position();
    const engine::Vector3 fire = Meter().firePoint->position();
    const engine::Vector3 along = fire - meter;
    const float depth = engine::Vector3::Dot(along, camera.forward());
    EXPECT_GT(depth, 0.f) << "away from the camera";
    EXPECT_LT((along - camera.forward() * depth).magnitude(), 1e-3f) << "off the meter's spot";
    const float boardDepth = engine::Vector3::Dot(Cell(0).transform().position() - camera.position(), camera.forward());
    EXPECT_LT(engine::Vector3::Dot(fire - camera.position(), camera.forward()), boardDepth);
}

// A stored step past a list that a refresh made shorter, and a target of 0, on a meter of its own.
TEST_F(BoosterMeter, TakesAStoredStepAndTargetsThatDoNotFit) {
    struct Case {
        const char* name;
        int storedStep;
        std::vector<int> counters;
        int target;
    };
    const Case cases[] = {
        {"past the end", 7, {10, 15}, 15},
        {"below zero", -3, {10, 15}, 10},
        {"a target of zero", 0, {0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Preferences::SetInt(LightingFrame::TargetIndexKey, c.storedStep);
        engine::GameObject* go = engine::GameObject::Create("Meter");
        auto* meter = go->AddComponent<LightingFrame>();
        meter->gameParameters = std::make_shared<GameParameters>();
        meter->gameParameters->lightingTargetCounters = c.counters;
        meter->fillImage = engine::Ref<engine::Image>(go->AddComponent<engine::Image>());

        meter->Initialize();
        EXPECT_EQ(meter->targetCollectCount, c.target);
        EXPECT_TRUE(std::isfinite(meter->fillImage->fillAmount()));
        meter->BoosterEnd();
        EXPECT_TRUE(std::isfinite(meter->fillImage->fillAmount()));
        engine::Destroy(go);
        Step();
    }
}

} // namespace
