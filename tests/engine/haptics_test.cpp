#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/haptics.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/time.h"

namespace engine::test {
namespace {

class CountingPlayer : public HapticPlayer {
public:
    explicit CountingPlayer(std::vector<HapticPreset>& played) : _played(played) {}
    void Play(HapticPreset preset) override { _played.push_back(preset); }

private:
    std::vector<HapticPreset>& _played;
};

TEST(HapticsTest, PlaysAreRecordedAndReachTheInstalledPlayer) {
    Haptics::ClearPlayed();
    LogCapture log;
    Haptics::Play(HapticPreset::SoftImpact);
    EXPECT_TRUE(log.Contains("haptic: SoftImpact"));
    EXPECT_EQ(log.lines[0].level, LogLevel::Debug);

    std::vector<HapticPreset> device;
    Haptics::SetPlayer(std::make_unique<CountingPlayer>(device));
    Haptics::Play(HapticPreset::Failure);
    Haptics::SetPlayer(nullptr);
    Haptics::Play(HapticPreset::Selection);

    EXPECT_EQ(device, std::vector<HapticPreset>{HapticPreset::Failure});
    ASSERT_EQ(Haptics::Played().size(), 3u);
    EXPECT_EQ(Haptics::Played()[1].preset, HapticPreset::Failure);
    EXPECT_EQ(log.Count("haptic: "), 2);
    Haptics::ClearPlayed();
    EXPECT_TRUE(Haptics::Played().empty());
}

// The desktop has no motor: each preset shows as a short shake of the view, bigger and longer
// for the stronger presets, gone once it has died away; a device player shakes nothing.
TEST(HapticsTest, TheDesktopShowsEachPresetAsAShakeThatDiesAway) {
    Runtime runtime;
    auto peak = [&](HapticPreset preset, float& lasted) {
        Haptics::ClearPlayed();
        Haptics::Play(preset);
        float most = 0.f;
        lasted = 0.f;
        for (int frame = 0; frame < 120; ++frame) {
            const Vector2 offset = Haptics::ShakeOffset();
            const float size = std::max(std::fabs(offset.x), std::fabs(offset.y));
            most = std::max(most, size);
            if (size > 0.f) lasted = (frame + 1) / 240.f;
            runtime.Step(1.f / 240.f);
        }
        return most;
    };
    float lightLasted = 0.f, heavyLasted = 0.f, failureLasted = 0.f;
    const float light = peak(HapticPreset::LightImpact, lightLasted);
    const float heavy = peak(HapticPreset::HeavyImpact, heavyLasted);
    const float failure = peak(HapticPreset::Failure, failureLasted);
    EXPECT_GT(light, 0.f);
    EXPECT_GT(heavy, light);
    EXPECT_GT(heavyLasted, lightLasted);
    EXPECT_GT(failureLasted, heavyLasted);
    EXPECT_LT(failure, 0.05f); // a nudge, a few pixels: never a jump of the board
    EXPECT_LT(failureLasted, 0.5f);
    EXPECT_EQ(Haptics::ShakeOffset().x, 0.f); // over by now
    EXPECT_EQ(Haptics::ShakeOffset().y, 0.f);

    std::vector<HapticPreset> device;
    Haptics::SetPlayer(std::make_unique<CountingPlayer>(device));
    Haptics::Play(HapticPreset::HeavyImpact);
    runtime.Step(1.f / 60.f);
    EXPECT_EQ(Haptics::ShakeOffset().x, 0.f);
    Haptics::SetPlayer(nullptr);
    Haptics::ClearPlayed();
}

// A soft tap while a failure's shake is still strong does not cut it short.
TEST(HapticsTest, AWeakPresetDoesNotCutAStrongShakeShort) {
    Runtime runtime;
    Haptics::ClearPlayed();
    Haptics::Play(HapticPreset::Failure);
    runtime.Step(1.f / 60.f);
    Haptics::Play(HapticPreset::Selection);
    runtime.Steps(8, 1.f / 60.f); // past the selection's own shake
    float most = 0.f;
    for (int frame = 0; frame < 4; ++frame) {
        runtime.Step(1.f / 60.f);
        most = std::max({most, std::fabs(Haptics::ShakeOffset().x), std::fabs(Haptics::ShakeOffset().y)});
    }
    EXPECT_GT(most, 0.f);
    Haptics::ClearPlayed();
}

} // namespace
} // namespace engine::test
