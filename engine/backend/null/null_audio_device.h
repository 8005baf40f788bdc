// engine/backend/null/null_audio_device.h
// The silent audio device: it plays nothing but keeps each voice for its clip's length on the
// real-time clock (which follows the steps headless), so sources report isPlaying as they would
// with a loudspeaker. The default device, and the fallback when the machine has no audio.
//   AudioDevice::Install(std::make_unique<NullAudioDevice>());
#pragma once

#include <vector>

#include "engine/audio/audio_device.h"

namespace engine {

class NullAudioDevice final : public AudioDevice {
public:
    int Play(const std::shared_ptr<const AudioClip>& clip, float volume, AudioLoop loop) override;
    void Stop(int voice) override;
    void SetVolume(int voice, float volume) override;
    bool IsPlaying(int voice) const override;
    void SetMasterVolume(float volume) override { masterVolume = volume; }
    bool IsSilent() const override { return true; }

    // What a test may look at.
    struct Voice {
        int id;
        std::shared_ptr<const AudioClip> clip;
        float volume;
        bool loop;
        double start; // seconds of real time
    };
    mutable std::vector<Voice> voices; // every voice still playing, oldest first (pruned on reads)
    float masterVolume = 1.f;
    int playCount = 0; // plays since the device was made

private:
    void Prune() const;
    int _nextId = 0;
};

} // namespace engine
