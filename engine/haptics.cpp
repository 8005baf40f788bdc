/*
 * Routes each haptic preset to the installed player and keeps a bounded record of the plays. The
 * default player turns a preset into a shake by calling back into StartShake. There is a single
 * shake at a time, stored as its parameters and start time; nothing updates it per frame, and
 * ShakeOffset computes the current displacement from its age.
 */
#include "engine/haptics.h"

#include <cmath>
#include <fmt/format.h>

#include "engine/log.h"
#include "engine/time.h"

namespace engine {
namespace {

// No motor: the player sees the vibration as a shake of the view instead.
class DesktopHapticPlayer : public HapticPlayer {
public:
    void Play(HapticPreset preset) override {
        Log::Debug(fmt::format("haptic: {}", ToString(preset)));
        Haptics::StartShake(ShakeFor(preset));
    }
};

// The default value has zero seconds, which Envelope treats as no shake, so resetting to it is
// enough to stop.
struct RunningShake {
    HapticShake shake;
    double start = 0.0; // unscaled seconds
};

RunningShake& Shake() {
    static RunningShake running;
    return running;
}

// What is left of a shake after `age` seconds: it fades out with the square of the time left.
float Envelope(const HapticShake& shake, double age) {
    // A strength of 0.020 over 0.25 s is down to 0.005 at 0.125 s: half the time left, squared, is
    // a quarter. A negative age counts as no shake.
    if (shake.seconds <= 0.f || age < 0.0 || age >= shake.seconds) return 0.f;
    const float left = 1.f - static_cast<float>(age / shake.seconds);
    return shake.strength * left * left;
}

std::unique_ptr<HapticPlayer>& Player() {
    static std::unique_ptr<HapticPlayer> player = std::make_unique<DesktopHapticPlayer>();
    return player;
}

std::vector<HapticPlay>& Record() {
    static std::vector<HapticPlay> played;
    return played;
}

} // namespace

std::string_view ToString(HapticPreset preset) {
    switch (preset) {
    case HapticPreset::Selection:
        return "Selection";
    case HapticPreset::LightImpact:
        return "LightImpact";
    case HapticPreset::MediumImpact:
        return "MediumImpact";
    case HapticPreset::HeavyImpact:
        return "HeavyImpact";
    case HapticPreset::SoftImpact:
        return "SoftImpact";
    case HapticPreset::RigidImpact:
        return "RigidImpact";
    case HapticPreset::Success:
        return "Success";
    case HapticPreset::Warning:
        return "Warning";
    case HapticPreset::Failure:
        return "Failure";
    }
    return "Unknown";
}

HapticShake ShakeFor(HapticPreset preset) {
    switch (preset) {
    case HapticPreset::Selection:
        return {0.006f, 0.10f};
    case HapticPreset::LightImpact:
        return {0.010f, 0.16f};
    case HapticPreset::SoftImpact:
        return {0.008f, 0.20f};
    case HapticPreset::RigidImpact:
        return {0.012f, 0.14f};
    case HapticPreset::MediumImpact:
        return {0.014f, 0.20f};
    case HapticPreset::HeavyImpact:
        return {0.020f, 0.25f};
    case HapticPreset::Success:
        return {0.016f, 0.35f};
    case HapticPreset::Warning:
        return {0.016f, 0.30f};
    case HapticPreset::Failure:
        return {0.022f, 0.40f};
    }
    // Reached only by a value outside the enum; the empty shake moves nothing.
    return {};
}

// A long session keeps only the recent plays.
constexpr size_t RecordLimit = 4096;

void Haptics::Play(HapticPreset preset) {
    auto& record = Record();
    // Drops the oldest 2048 at once rather than one per play, so the shifting of the rest is rare.
    // References into Played() do not survive this.
    if (record.size() >= RecordLimit) record.erase(record.begin(), record.begin() + RecordLimit / 2);
    // Recorded before the player runs, so the entry is there whatever the player does.
    record.push_back({preset, Time::realtimeAsDouble()});
    Player()->Play(preset);
}

void Haptics::SetPlayer(std::unique_ptr<HapticPlayer> player) {
    // Assigning destroys the previous player. A shake it started is left to fade out.
    Player() = player ? std::move(player) : std::make_unique<DesktopHapticPlayer>();
}

const std::vector<HapticPlay>& Haptics::Played() {
    return Record();
}

void Haptics::ClearPlayed() {
    Record().clear();
    StopShake();
}

void Haptics::StartShake(HapticShake shake) {
    RunningShake& running = Shake();
    const double now = Time::unscaledTimeAsDouble();
    // Compares with what is left of the running shake, not its initial strength. 0.05 s into a
    // HeavyImpact 0.0128 remains, so a Selection (0.006) is ignored; at 0.125 s only 0.005 remains
    // and it takes over. A tie goes to the new shake.
    if (Envelope(running.shake, now - running.start) > shake.strength) return;
    running = {shake, now};
}

void Haptics::StopShake() {
    Shake() = {};
}

Vector2 Haptics::ShakeOffset() {
    const RunningShake& running = Shake();
    const double age = Time::unscaledTimeAsDouble() - running.start;
    const float size = Envelope(running.shake, age);
    if (size <= 0.f) return {};
    // a quick wobble, sideways more than up and down, the same every time
    const float turn = static_cast<float>(age) * 2.f * 3.14159265f;
    // The wobble runs at 23 cycles a second sideways and 31 vertically, so the path does not
    // simply retrace one line. Each axis stays within the envelope.
    return {size * std::sin(turn * 23.f), size * 0.6f * std::cos(turn * 31.f)};
}

} // namespace engine
