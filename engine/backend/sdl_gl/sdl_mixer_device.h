// engine/backend/sdl_gl/sdl_mixer_device.h
// The audio device on SDL2_mixer: the mixer runs in the clips' own format (mono floats at 44100
// Hz; SDL converts for the sound card), so a clip in that format plays from its own samples and
// only other clips are converted, once; each voice is a mixer channel. Open() fails (and the game
// stays on the silent device) when the machine has no audio output; the sound library's own
// complaints about a missing card stay off the terminal. Main thread only.
//   if (auto device = SdlMixerDevice::Open(&why)) AudioDevice::Install(std::move(device));
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_device.h"

struct Mix_Chunk;

namespace engine {

class SdlMixerDevice final : public AudioDevice {
public:
    // Null (with the reason in `why`) when no audio device opens.
    static std::unique_ptr<SdlMixerDevice> Open(std::string* why);
    ~SdlMixerDevice() override;

    int Play(const std::shared_ptr<const AudioClip>& clip, float volume, AudioLoop loop) override;
    void Stop(int voice) override;
    void SetVolume(int voice, float volume) override;
    bool IsPlaying(int voice) const override;
    void SetMasterVolume(float volume) override;
    bool IsSilent() const override { return false; }

private:
    SdlMixerDevice() = default;
    struct Converted {
        std::shared_ptr<const AudioClip> clip; // held: the mixer may be reading its samples
        std::vector<float> pcm;                // empty when the chunk plays the clip's own samples
        Mix_Chunk* chunk = nullptr;
    };
    struct Channel {
        int voice = 0; // the voice that last took the channel
        float volume = 1.f;
    };
    Mix_Chunk* ChunkFor(const std::shared_ptr<const AudioClip>& clip);
    int ChannelOf(int voice) const;
    void Apply(int channel);

    int _rate = 44100, _channels = 1;
    float _master = 1.f;
    int _nextVoice = 0;
    std::vector<Channel> _mixerChannels;
    std::unordered_map<const AudioClip*, Converted> _chunks;
};

} // namespace engine
