#include "engine/haptics.h"

#include <fmt/format.h>

#include "engine/log.h"
#include "engine/time.h"

namespace engine {
namespace {

class DesktopHapticPlayer : public HapticPlayer {
public:
    void Play(HapticPreset preset) override { Log::Debug(fmt::format("haptic: {}", ToString(preset))); }
};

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

// A long session keeps only the recent plays.
constexpr size_t RecordLimit = 4096;

void Haptics::Play(HapticPreset preset) {
    auto& record = Record();
    if (record.size() >= RecordLimit) record.erase(record.begin(), record.begin() + RecordLimit / 2);
    record.push_back({preset, Time::realtimeAsDouble()});
    Player()->Play(preset);
}

void Haptics::SetPlayer(std::unique_ptr<HapticPlayer> player) {
    Player() = player ? std::move(player) : std::make_unique<DesktopHapticPlayer>();
}

const std::vector<HapticPlay>& Haptics::Played() {
    return Record();
}

void Haptics::ClearPlayed() {
    Record().clear();
}

} // namespace engine
