/*
 * Drives PeltaHaptic on a simulated clock and compares the presets recorded in Haptics::Played()
 * with the expected ones. Vibrate obeys a minimum spacing, measured from a shared time stamp,
 * unless its second argument is false; the direct preset calls bypass that spacing. Tests step the
 * runtime between calls to stay inside the spacing, to pass it, or to let delayed pulses play. The
 * haptic switch is set through SaveController, which is why the fixture also holds temporary
 * preferences.
 */
#include "framework/static/pelta_haptic.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/haptics.h"
#include "engine/runtime.h"
#include "engine/time.h"
#include "framework/save/save_controller.h"
#include "tests/framework/temp_preferences.h"

using engine::HapticPreset;
using engine::Haptics;
using Pelta::HapticType;
using Pelta::PeltaHaptic;

namespace {

class PeltaHapticTest : public ::testing::Test {
protected:
    // PeltaHaptic and Haptics keep static state that outlives a fixture, so both are reset per
    // test. Members are constructed before this body runs, so Advance already has a runtime to
    // step.
    PeltaHapticTest() {
        PeltaHaptic::ResetForTests();
        Haptics::ClearPlayed();
        Advance(1.f); // well past the spacing of a vibration at time 0
    }
    ~PeltaHapticTest() override { Haptics::ClearPlayed(); }

    // Unscaled time moves by exactly `seconds` in one frame.
    void Advance(float seconds) { runtime.Step(seconds); }
    // Drops the times so that order and presets compare in one step. A test that needs the times
    // reads Haptics::Played() itself.
    std::vector<HapticPreset> Played() const {
        std::vector<HapticPreset> presets;
        for (const engine::HapticPlay& play : Haptics::Played())
            presets.push_back(play.preset);
        return presets;
    }

    // Declared before the runtime, so it is constructed first and destroyed last, and the
    // preferences outlive the runtime.
    Pelta::test::TempPreferences prefs;
    engine::Runtime runtime;
};

TEST_F(PeltaHapticTest, EachTypePlaysItsPreset) {
    const struct {
        HapticType type;
        HapticPreset preset;
    } cases[] = {
        {HapticType::Default, HapticPreset::Selection}, {HapticType::Light, HapticPreset::LightImpact},
        {HapticType::Soft, HapticPreset::SoftImpact},   {HapticType::Rigid, HapticPreset::RigidImpact},
        {HapticType::Success, HapticPreset::Success},   {HapticType::Fail, HapticPreset::Failure},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        Haptics::ClearPlayed();
        // No time passes between the cases, so with the spacing on, the second and later ones
        // would be dropped.
        PeltaHaptic::Vibrate(c.type, false);
        EXPECT_EQ(Played(), std::vector<HapticPreset>{c.preset});
    }
}

TEST_F(PeltaHapticTest, TimeLimitedVibrationsAreSpaced) {
    PeltaHaptic::Vibrate(HapticType::Soft); // plays and stamps
    Advance(0.03f);
    PeltaHaptic::Vibrate(HapticType::Rigid); // too soon: dropped, stamp kept
    // Had the dropped call renewed the stamp, the next one would come only 0.03 s after it and be
    // dropped too.
    Advance(0.03f);
    PeltaHaptic::Vibrate(HapticType::Light); // 0.06 s after the first
    EXPECT_EQ(Played(), (std::vector<HapticPreset>{HapticPreset::SoftImpact, HapticPreset::LightImpact}));
}

TEST_F(PeltaHapticTest, UnlimitedVibrationAlwaysPlaysAndLeavesTheStamp) {
    PeltaHaptic::Vibrate(HapticType::Soft);
    Advance(0.01f);
    PeltaHaptic::Vibrate(HapticType::Rigid, false);
    PeltaHaptic::Vibrate(HapticType::Rigid, false);
    Advance(0.045f);
    PeltaHaptic::Vibrate(HapticType::Light); // 0.055 s after the stamp, 0.045 s after the last play
    EXPECT_EQ(Played(), (std::vector<HapticPreset>{HapticPreset::SoftImpact, HapticPreset::RigidImpact,
                                                   HapticPreset::RigidImpact, HapticPreset::LightImpact}));
}

TEST_F(PeltaHapticTest, UnknownTypePlaysNothingButTakesTheStamp) {
    // No preset belongs to this value, yet the stamp is taken, so the valid call 0.03 s later is
    // dropped and the list stays empty.
    PeltaHaptic::Vibrate(static_cast<HapticType>(7));
    Advance(0.03f);
    PeltaHaptic::Vibrate(HapticType::Soft);
    EXPECT_TRUE(Played().empty());
}

TEST_F(PeltaHapticTest, HapticsOffPlaysNothingAndLeavesTheStamp) {
    Pelta::SaveController::SetHaptic(false);
    const std::function<void()> calls[] = {
        [] { PeltaHaptic::Vibrate(HapticType::Soft); },
        [] { PeltaHaptic::Vibrate(HapticType::Rigid, false); },
        [] { PeltaHaptic::Vibrate(HapticType::MultiFail); },
        [] { PeltaHaptic::Multi(HapticType::Light, 3, 25); },
        [] { PeltaHaptic::Selection(); },
        [] { PeltaHaptic::Success(); },
        [] { PeltaHaptic::Warning(); },
        [] { PeltaHaptic::Failure(); },
        [] { PeltaHaptic::Light(); },
        [] { PeltaHaptic::Medium(); },
        [] { PeltaHaptic::Heavy(); },
        [] { PeltaHaptic::Rigid(); },
        [] { PeltaHaptic::Soft(); },
    };
    for (const auto& call : calls) {
        call();
        // nor does the view shake that stands in for a vibration on the desktop
        EXPECT_EQ(Haptics::ShakeOffset().x, 0.f);
        EXPECT_EQ(Haptics::ShakeOffset().y, 0.f);
    }
    // Lets 0.1 s pass, so that a delayed pulse from MultiFail or Multi would show up before the
    // list is checked.
    runtime.Steps(10, 0.01f);
    EXPECT_TRUE(Played().empty());

    Pelta::SaveController::SetHaptic(true);
    PeltaHaptic::Vibrate(HapticType::Soft); // the calls above took no stamp
    EXPECT_EQ(Played(), std::vector<HapticPreset>{HapticPreset::SoftImpact});
    EXPECT_NE(Haptics::ShakeOffset().y, 0.f); // on again: the desktop shows it
}

TEST_F(PeltaHapticTest, DirectPresetsIgnoreTheSpacing) {
    const struct {
        void (*call)();
        HapticPreset preset;
    } cases[] = {
        {PeltaHaptic::Selection, HapticPreset::Selection}, {PeltaHaptic::Success, HapticPreset::Success},
        {PeltaHaptic::Warning, HapticPreset::Warning},     {PeltaHaptic::Failure, HapticPreset::Failure},
        {PeltaHaptic::Light, HapticPreset::LightImpact},   {PeltaHaptic::Medium, HapticPreset::MediumImpact},
        {PeltaHaptic::Heavy, HapticPreset::HeavyImpact},   {PeltaHaptic::Rigid, HapticPreset::RigidImpact},
        {PeltaHaptic::Soft, HapticPreset::SoftImpact},
    };
    PeltaHaptic::Vibrate(HapticType::Soft); // a fresh stamp the presets must not care about
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(engine::ToString(c.preset)));
        Haptics::ClearPlayed();
        // Zero seconds have passed since the stamp, so a preset that went through the spacing
        // check would be missing.
        c.call();
        EXPECT_EQ(Played(), std::vector<HapticPreset>{c.preset});
    }
}

TEST_F(PeltaHapticTest, MultiFailPlaysThreeSpacedLightPulses) {
    PeltaHaptic::Vibrate(HapticType::MultiFail);
    runtime.Steps(10, 0.01f);
    ASSERT_EQ(Played(), std::vector<HapticPreset>(3, HapticPreset::LightImpact));
    const auto& plays = Haptics::Played();
    // Pulses fall on 0.01 s frames, so a gap may be longer than 0.025 s; only the lower bound is
    // checked, and 1e-6 absorbs rounding.
    for (size_t i = 1; i < plays.size(); ++i)
        EXPECT_GE(plays[i].realtime - plays[i - 1].realtime, 0.025 - 1e-6) << i;
}

TEST_F(PeltaHapticTest, TurningHapticsOffStopsTheRemainingPulses) {
    PeltaHaptic::Multi(HapticType::Rigid, 3, 25);
    // The first pulse plays inside the call, before a frame has passed; the other two wait for
    // later frames and must look at the setting again.
    EXPECT_EQ(Played().size(), 1u);
    Pelta::SaveController::SetHaptic(false);
    runtime.Steps(10, 0.01f);
    EXPECT_EQ(Played().size(), 1u);
}

} // namespace
