// engine/haptics.h
// Plays haptic presets through a HapticPlayer. The desktop has no motor, so the default player
// only logs each preset at debug level; a device backend installs its own player. Every play is
// also recorded (preset and real time), so tests can read what would have been felt. Nothing is
// read back from the player. It does not gate or space plays: the framework's facade does.
// Main thread only.
//   Haptics::Play(HapticPreset::SoftImpact);
//   EXPECT_EQ(Haptics::Played().back().preset, HapticPreset::SoftImpact);
#pragma once

#include <memory>
#include <string_view>
#include <vector>

namespace engine {

enum class HapticPreset {
    Selection,
    LightImpact,
    MediumImpact,
    HeavyImpact,
    SoftImpact,
    RigidImpact,
    Success,
    Warning,
    Failure
};

std::string_view ToString(HapticPreset preset);

class HapticPlayer {
public:
    virtual ~HapticPlayer() = default;
    virtual void Play(HapticPreset preset) = 0;
};

struct HapticPlay {
    HapticPreset preset;
    double realtime; // seconds, Time::realtimeAsDouble() when it played
};

class Haptics {
public:
    static void Play(HapticPreset preset);

    // Null puts the desktop player back.
    static void SetPlayer(std::unique_ptr<HapticPlayer> player);

    static const std::vector<HapticPlay>& Played();
    static void ClearPlayed();
};

} // namespace engine
