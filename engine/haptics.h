// engine/haptics.h
// Plays haptic presets through a HapticPlayer. The desktop has no motor, so the default player
// logs each preset at debug level and shows it instead: a short shake of the view, harder and
// longer for the stronger presets (ShakeOffset, which cameras with shakesWithHaptics add to the
// picture only; no transform moves). A device backend installs its own player, and then nothing
// shakes. Every play is also recorded (preset and real time), so tests can read what would have
// been felt. Nothing is read back from the player. It does not gate or space plays: the
// framework's facade does, so a preset the player switched off never shakes. Main thread only.
//   Haptics::Play(HapticPreset::SoftImpact);
//   EXPECT_EQ(Haptics::Played().back().preset, HapticPreset::SoftImpact);
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/vector2.h"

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

// How the desktop stand-in shows a preset: the shake's size, in fractions of the view's half
// height, and how long it takes to die away.
struct HapticShake {
    float strength = 0.f;
    float seconds = 0.f; // unscaled
};
HapticShake ShakeFor(HapticPreset preset);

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
    // Forgets the plays and stops the shake.
    static void ClearPlayed();

    // The stand-in's shake now (unscaled time), in fractions of the view's half height; zero
    // when none runs. A new shake takes over from a weaker one that is dying away.
    static Vector2 ShakeOffset();
    static void StartShake(HapticShake shake);
    static void StopShake();
};

} // namespace engine
