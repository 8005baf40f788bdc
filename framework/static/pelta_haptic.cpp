/*
 * Turns haptic requests into engine presets along two routes, both silent while the player's
 * setting is off. Vibrate maps a type to a preset and shares one timestamp among its time-limited
 * callers; the named presets go straight to the engine and neither read nor move that timestamp.
 * Multi runs a detached loop that comes back through Vibrate for each pulse.
 */
#include "framework/static/pelta_haptic.h"

#include "engine/haptics.h"
#include "engine/time.h"
#include "framework/save/save_controller.h"

namespace Pelta {

using engine::HapticPreset;
using engine::Haptics;

void PeltaHaptic::Vibrate(HapticType type, bool checkTimeLimit) {
    if (!SaveController::Haptic()) return;
    if (checkTimeLimit) {
        float now = engine::Time::unscaledTime();
        // A dropped call leaves the stored time alone, so steady requests still get through: after
        // one at 10.00, 10.03 is dropped and 10.06 plays.
        if (now < lastExecutedTime + NeededTime) return;
        lastExecutedTime = now; // taken even when the type turns out to play nothing
    }
    switch (type) {
    case HapticType::Default:
        Haptics::Play(HapticPreset::Selection);
        break;
    case HapticType::Light:
        Haptics::Play(HapticPreset::LightImpact);
        break;
    case HapticType::Soft:
        Haptics::Play(HapticPreset::SoftImpact);
        break;
    case HapticType::Rigid:
        Haptics::Play(HapticPreset::RigidImpact);
        break;
    case HapticType::Success:
        Haptics::Play(HapticPreset::Success);
        break;
    case HapticType::Fail:
        Haptics::Play(HapticPreset::Failure);
        break;
    case HapticType::MultiFail:
        Multi(HapticType::Light, 3, MultiFailDelay);
        break;
    }
}

void PeltaHaptic::Multi(HapticType hapticType, int loops, int loopDelay) {
    MultiLoop(hapticType, loops, loopDelay).Forget();
}

engine::Task<> PeltaHaptic::MultiLoop(HapticType hapticType, int loops, int loopDelay) {
    if (!SaveController::Haptic()) co_return;
    for (int i = 0; i < loops; ++i) {
        // Pulses 25 ms apart would fall inside the 0.05 s limit, hence the false.
        Vibrate(hapticType, false); // tests the setting again, so turning haptics off stops the rest
        // The wait also follows the last pulse, so three loops of 25 ms last about 75 ms.
        co_await engine::Delay(loopDelay, engine::TimeKind::Realtime);
    }
}

namespace {
void PlayIfOn(HapticPreset preset) {
    if (SaveController::Haptic()) Haptics::Play(preset);
}
} // namespace

void PeltaHaptic::Selection() {
    PlayIfOn(HapticPreset::Selection);
}
void PeltaHaptic::Success() {
    PlayIfOn(HapticPreset::Success);
}
void PeltaHaptic::Warning() {
    PlayIfOn(HapticPreset::Warning);
}
void PeltaHaptic::Failure() {
    PlayIfOn(HapticPreset::Failure);
}
void PeltaHaptic::Light() {
    PlayIfOn(HapticPreset::LightImpact);
}
void PeltaHaptic::Medium() {
    PlayIfOn(HapticPreset::MediumImpact);
}
void PeltaHaptic::Heavy() {
    PlayIfOn(HapticPreset::HeavyImpact);
}
void PeltaHaptic::Rigid() {
    PlayIfOn(HapticPreset::RigidImpact);
}
void PeltaHaptic::Soft() {
    PlayIfOn(HapticPreset::SoftImpact);
}

} // namespace Pelta
