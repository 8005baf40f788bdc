// engine/audio/audio_device.h
// What plays sounds: voices that play a clip once or looped at a volume, and a master volume.
// The null device (the default: headless, tests, a machine without sound) keeps the same
// bookkeeping on the clock, so a voice is "playing" for its clip's length; the window backend
// installs the SDL2_mixer device when the machine has audio. Main thread only.
//   int voice = AudioDevice::Current().Play(clip, 0.8f, AudioLoop::No);
//   AudioDevice::Current().Stop(voice);
#pragma once

#include <memory>

#include "engine/audio/audio_clip.h"

namespace engine {

enum class AudioLoop { No, Yes };

class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    // A voice id above 0, or 0 when nothing could play (no clip, no free voice).
    virtual int Play(const std::shared_ptr<const AudioClip>& clip, float volume, AudioLoop loop) = 0;
    virtual void Stop(int voice) = 0;
    virtual void SetVolume(int voice, float volume) = 0;
    virtual bool IsPlaying(int voice) const = 0;
    virtual void SetMasterVolume(float volume) = 0;
    // True when nothing reaches a loudspeaker.
    virtual bool IsSilent() const = 0;

    static AudioDevice& Current();
    // Installs a device (the previous one is dropped, its voices with it); null restores the null
    // device.
    static void Install(std::unique_ptr<AudioDevice> device);
};

} // namespace engine
