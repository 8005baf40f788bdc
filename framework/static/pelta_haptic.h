// framework/static/pelta_haptic.h
// The one door to haptic feedback. Vibrate drops everything while the player has haptics off
// (SaveController::Haptic) and, when time-limited, drops a vibration that comes less than 0.05 s
// of unscaled time after the last one let through; otherwise it plays the engine preset for the
// type. The presets themselves are the engine's. Main thread only.
//   PeltaHaptic::Vibrate(HapticType::Soft);          // every caller keeps the time limit
//   PeltaHaptic::Vibrate(HapticType::MultiFail);     // three light pulses, 25 ms apart
#pragma once

#include "engine/task.h"
#include "framework/static/haptic_type.h"

namespace Pelta {

class PeltaHaptic {
public:
    static void Vibrate(HapticType type, bool checkTimeLimit = true);
    // Plays `hapticType` `loops` times, `loopDelay` ms of real time apart, without the time
    // limit; returns at once.
    static void Multi(HapticType hapticType, int loops, int loopDelay);

    // Single presets, gated by the setting only.
    static void Selection();
    static void Success();
    static void Warning();
    static void Failure();
    static void Light();
    static void Medium();
    static void Heavy();
    static void Rigid();
    static void Soft();

    // Forgets the last time-limited vibration, as at app start.
    static void ResetForTests() { lastExecutedTime = 0.f; }

private:
    static engine::Task<> MultiLoop(HapticType hapticType, int loops, int loopDelay);

    static inline float lastExecutedTime = 0.f; // unscaled seconds
    static constexpr float NeededTime = 0.05f;  // seconds
    static constexpr int MultiFailDelay = 25;   // milliseconds
};

} // namespace Pelta
