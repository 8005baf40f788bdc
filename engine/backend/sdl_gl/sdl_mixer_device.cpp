#include "engine/backend/sdl_gl/sdl_mixer_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr int ChannelCount = 32;

} // namespace

std::unique_ptr<SdlMixerDevice> SdlMixerDevice::Open(std::string* why) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (why) *why = SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        if (why) *why = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    auto device = std::unique_ptr<SdlMixerDevice>(new SdlMixerDevice());
    Uint16 format = 0;
    Mix_QuerySpec(&device->_rate, &format, &device->_channels);
    Mix_AllocateChannels(ChannelCount);
    device->_mixerChannels.resize(ChannelCount);
    return device;
}

SdlMixerDevice::~SdlMixerDevice() {
    Mix_HaltChannel(-1);
    for (auto& [clip, converted] : _chunks)
        if (converted.chunk) Mix_FreeChunk(converted.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlMixerDevice::ChunkFor(const std::shared_ptr<const AudioClip>& clip) {
    Converted& c = _chunks[clip.get()];
    if (c.chunk && !c.clip.expired()) return c.chunk;
    if (c.chunk) {
        Mix_FreeChunk(c.chunk); // a new clip at the address of a freed one
        c.chunk = nullptr;
    }
    // Linear resampling to the mixer's rate; mono spreads to both sides.
    const int frames = clip->samplesPerChannel();
    const double ratio = static_cast<double>(clip->frequency) / _rate;
    const int outFrames = std::max(1, static_cast<int>(frames / ratio));
    c.pcm.assign(static_cast<size_t>(outFrames) * _channels, 0);
    for (int i = 0; i < outFrames; ++i) {
        double at = i * ratio;
        int i0 = std::min(static_cast<int>(at), frames - 1), i1 = std::min(i0 + 1, frames - 1);
        float t = static_cast<float>(at - i0);
        for (int ch = 0; ch < _channels; ++ch) {
            int src = std::min(ch, clip->channels - 1);
            float a = clip->samples[static_cast<size_t>(i0) * clip->channels + src];
            float b = clip->samples[static_cast<size_t>(i1) * clip->channels + src];
            float v = std::clamp(a + (b - a) * t, -1.f, 1.f);
            c.pcm[static_cast<size_t>(i) * _channels + ch] = static_cast<int16_t>(std::lround(v * 32767.f));
        }
    }
    c.clip = clip;
    c.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(c.pcm.data()), static_cast<Uint32>(c.pcm.size() * 2));
    return c.chunk;
}

int SdlMixerDevice::ChannelOf(int voice) const {
    for (size_t i = 0; i < _mixerChannels.size(); ++i)
        if (_mixerChannels[i].voice == voice) return static_cast<int>(i);
    return -1;
}

void SdlMixerDevice::Apply(int channel) {
    float v = std::clamp(_mixerChannels[channel].volume * _master, 0.f, 1.f);
    Mix_Volume(channel, static_cast<int>(std::lround(v * MIX_MAX_VOLUME)));
}

int SdlMixerDevice::Play(const std::shared_ptr<const AudioClip>& clip, float volume, AudioLoop loop) {
    if (!clip || clip->samples.empty()) return 0;
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return 0;
    int channel = Mix_PlayChannel(-1, chunk, loop == AudioLoop::Yes ? -1 : 0);
    if (channel < 0 || channel >= static_cast<int>(_mixerChannels.size())) return 0; // every channel busy
    _mixerChannels[channel] = {++_nextVoice, volume};
    Apply(channel);
    return _nextVoice;
}

void SdlMixerDevice::Stop(int voice) {
    int channel = ChannelOf(voice);
    if (channel < 0) return;
    Mix_HaltChannel(channel);
    _mixerChannels[channel].voice = 0;
}

void SdlMixerDevice::SetVolume(int voice, float volume) {
    int channel = ChannelOf(voice);
    if (channel < 0) return;
    _mixerChannels[channel].volume = volume;
    Apply(channel);
}

bool SdlMixerDevice::IsPlaying(int voice) const {
    int channel = ChannelOf(voice);
    return channel >= 0 && Mix_Playing(channel) != 0;
}

void SdlMixerDevice::SetMasterVolume(float volume) {
    _master = std::clamp(volume, 0.f, 1.f);
    for (size_t i = 0; i < _mixerChannels.size(); ++i)
        Apply(static_cast<int>(i));
}

} // namespace engine
