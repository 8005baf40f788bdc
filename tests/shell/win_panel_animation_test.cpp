// The win stars: when each star bursts, appears and loses its particles, and when the animator
// gets its trigger.
#include "shell/animations/win_panel_animation.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/animator.h"
#include "engine/time.h"
#include "engine/ui/ui_particle_system.h"
#include "tests/shell/shell_ui_fixture.h"

using engine::GameObject;

namespace {

// Each test calls Make once to build the panel, then Play, which reads the stars, emitters and
// animator that Make stored here.
class WinPanelAnimationTest : public shell_test::ShellUiFixture {
protected:
    // `emitters` may be fewer than `starCount`, as a scene mistake would leave them.
    void Make(int starCount, int emitters) {
        GameObject& panel = Object("WinPanel");
        stars = panel.AddComponent<WinPanelAnimation>();
        animator = panel.AddComponent<engine::Animator>();
        animator->AddState("Idle", nullptr);
        animator->AddState("Shine", nullptr);
        // The transition starts from any state, so entering Shine shows that the trigger fired,
        // whatever state the animator was in.
        animator->AddTransition(engine::Animator::AnyState, "Trigger", "Shine");
        stars->animator = animator;
        for (int i = 0; i < starCount; ++i) {
            GameObject& star = Object("Star" + std::to_string(i), &panel);
            // Stars and bursts start inactive because Play detects a change by seeing activeSelf
            // turn true.
            star.SetActive(false);
            stars->stars.emplace_back(&star.transform());
            // Emitters fill the lowest indices, so Make(3, 2) leaves only star 2 without one and
            // starParticles shorter than stars.
            if (i >= emitters) continue;
            GameObject& burst = Object("Burst" + std::to_string(i), &panel);
            stars->starParticles.emplace_back(burst.AddComponent<engine::UIParticleSystem>());
            burst.SetActive(false);
        }
    }

    // The times at which things change, recorded frame by frame from the call.
    struct Timeline {
        std::vector<float> starShown, burstOn, burstOff;
        // Here and in the vectors, -1 means the event was not seen. Real times start at 0, so the
        // sign tells them apart.
        float trigger = -1.f;
    };
    Timeline Play(float seconds) {
        const size_t count = stars->stars.size();
        Timeline t{std::vector<float>(count, -1.f), std::vector<float>(count, -1.f), std::vector<float>(count, -1.f)};
        const float start = engine::Time::time();
        auto record = [&] {
            const float now = engine::Time::time() - start;
            for (size_t i = 0; i < count; ++i) {
                if (t.starShown[i] < 0 && stars->stars[i]->gameObject().activeSelf()) t.starShown[i] = now;
                // Guards the index below when there are fewer emitters than stars; the star's own
                // time is already recorded by then.
                if (i >= stars->starParticles.size()) continue;
                const bool on = stars->starParticles[i]->gameObject().activeSelf();
                if (t.burstOn[i] < 0 && on) t.burstOn[i] = now;
                // A burst counts as off only after it was seen on, otherwise its inactive start
                // would be recorded as the end.
                if (t.burstOn[i] >= 0 && t.burstOff[i] < 0 && !on) t.burstOff[i] = now;
            }
            if (t.trigger < 0 && animator->IsInState("Shine")) t.trigger = now;
        };
        stars->PlayStarAnimation();
        // Sampling before the first Step catches what the call does at once, such as the first
        // burst expected at time 0.
        record();
        for (int frame = 0; frame < static_cast<int>(seconds / Dt); ++frame) {
            Step();
            record();
        }
        return t;
    }

    WinPanelAnimation* stars = nullptr;
    engine::Animator* animator = nullptr;
};

// A wait ends in the first frame that reaches it, so each time is late by at most a frame per wait.
void ExpectAt(float actual, float expected) {
    // An event that never happened is still -1 and fails here. For an expected 0.75, times from
    // 0.7499 to about 0.808 pass.
    EXPECT_GE(actual, expected - 1e-4f);
    EXPECT_LE(actual, expected + 3.5f * (1.f / 60.f));
}

TEST_F(WinPanelAnimationTest, StarsBurstAppearAndSettleInTurnWhileTheTriggerWaits) {
    Make(3, 3);
    const Timeline t = Play(4.f);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // For the last star, i = 2, this gives a burst at 0.8, the star at 1.55 and the burst off
        // at 3.55, all inside the 4 seconds played.
        ExpectAt(t.burstOn[i], 0.4f * i);
        ExpectAt(t.starShown[i], 0.4f * i + 0.75f);
        ExpectAt(t.burstOff[i], 0.4f * i + 2.75f);
        EXPECT_TRUE(stars->stars[i]->gameObject().activeSelf()); // nothing hides a star again
    }
    ExpectAt(t.trigger, 2.f);
    EXPECT_FALSE(log.ContainsError(""));
}

TEST_F(WinPanelAnimationTest, WithNoStarsOnlyTheTriggerFires) {
    Make(0, 0);
    const Timeline t = Play(2.5f);
    ExpectAt(t.trigger, 2.f);
    EXPECT_FALSE(log.ContainsError(""));
}

TEST_F(WinPanelAnimationTest, AStarWithoutAnEmitterFailsAloneAndTheOthersGoOn) {
    Make(3, 2);
    const Timeline t = Play(4.f);
    ExpectAt(t.starShown[0], 0.75f);
    ExpectAt(t.starShown[1], 1.15f);
    // With an emitter this star would show near 1.55, well within the run, so a negative time
    // means it never appeared.
    EXPECT_LT(t.starShown[2], 0.f);
    ExpectAt(t.trigger, 2.f);
    EXPECT_EQ(log.Count("A task ended with an exception"), 1);
}

} // namespace
