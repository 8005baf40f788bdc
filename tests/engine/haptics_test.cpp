#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/haptics.h"
#include "engine/log.h"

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

} // namespace
} // namespace engine::test
