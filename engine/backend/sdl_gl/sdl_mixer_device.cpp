#include "engine/backend/sdl_gl/sdl_mixer_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {
namespace {

constexpr int ChannelCount = 32;
constexpr int MixerRate = 44100; // the synthesiser's rate: its clips need no conversion

void Quiet(const char*, int, const char*, int, const char*, ...) {}

// ALSA prints its own lines to stderr when the machine has no sound card, before SDL can fall
// back; the failure still reaches us through SDL's error, which the caller logs once. The library
// stays loaded, so SDL's own load of it finds the quiet handler in place.
void QuietAlsa() {
    static bool done = false;
    if (std::exchange(done, true)) return;
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!alsa) return; // no ALSA, no noise
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    if (auto setHandler = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler")))
        setHandler(Quiet);
}

} // namespace

std::unique_ptr<SdlMixerDevice> SdlMixerDevice::Open(std::string* why) {
    QuietAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (why) *why = SDL_GetError();
        return nullptr;
    }
    // No format changes allowed: SDL converts to the card's, and the mixer stays in ours.
    if (Mix_OpenAudioDevice(MixerRate, AUDIO_F32SYS, 1, 1024, nullptr, 0) != 0) {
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
    if (c.chunk) return c.chunk;
    c.clip = clip;
    if (clip->frequency == _rate && clip->channels == _channels) {
        c.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(const_cast<float*>(clip->samples.data())),
                                    static_cast<Uint32>(clip->samples.size() * sizeof(float)));
        return c.chunk;
    }
    // Linear resampling to the mixer's rate, the channels mixed down to its one.
    const int frames = clip->samplesPerChannel();
    const double ratio = static_cast<double>(clip->frequency) / _rate;
    const int outFrames = std::max(1, static_cast<int>(frames / ratio));
    c.pcm.assign(static_cast<size_t>(outFrames), 0.f);
    for (int i = 0; i < outFrames; ++i) {
        double at = i * ratio;
        int i0 = std::min(static_cast<int>(at), frames - 1), i1 = std::min(i0 + 1, frames - 1);
        float t = static_cast<float>(at - i0);
        float sum = 0.f;
        for (int ch = 0; ch < clip->channels; ++ch) {
            float a = clip->samples[static_cast<size_t>(i0) * clip->channels + ch];
            float b = clip->samples[static_cast<size_t>(i1) * clip->channels + ch];
            sum += a + (b - a) * t;
        }
        c.pcm[static_cast<size_t>(i)] = std::clamp(sum / clip->channels, -1.f, 1.f);
    }
    c.chunk =
        Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(c.pcm.data()), static_cast<Uint32>(c.pcm.size() * sizeof(float)));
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
