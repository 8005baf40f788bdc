/*
 * Keeps each source's device voices in step with its fields. Enabled sources sit in one shared
 * list, and a hook at the end of each frame walks it to push volumes and forget finished voices.
 * Voice id 0 stands for no voice.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_listener.h"
#include "engine/frame_hooks.h"
#include "engine/mathf.h"
#include "engine/render/component_list.h"

namespace engine {
namespace {

ComponentList<AudioSource>& Sources() {
    static ComponentList<AudioSource> list;
    return list;
}

void EnsureHook() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    FrameHooks::Add(FramePhase::EndOfFrame, [] { AudioSource::UpdateAll(); });
}

} // namespace

void AudioListener::SetVolume(float volume) {
    _volume = Mathf::Clamp01(volume);
    AudioDevice::Current().SetMasterVolume(_volume);
}

// Only `volume` is clamped, not `scale`: volume 1.5 with scale 0.5 gives 0.5. Mute gives 0 but
// lets the voice run on.
float AudioSource::EffectiveVolume(float scale) const {
    return mute ? 0.f : Mathf::Clamp01(volume) * scale;
}

void AudioSource::OnEnable() {
    EnsureHook();
    Sources().Add(this);
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
    for (const Voice& v : _oneShots)
        AudioDevice::Current().Stop(v.id);
    _oneShots.clear();
    Sources().Remove(this);
}

void AudioSource::Play() {
    ThrowIfDestroyed();
    AudioDevice& device = AudioDevice::Current();
    if (_main) device.Stop(_main);
    // Cleared before the checks, so a call without a clip or on an inactive source still ends the
    // old sound and leaves no stale id.
    _main = 0;
    if (!clip || !isActiveAndEnabled()) return;
    _main = device.Play(clip, EffectiveVolume(1.f), loop ? AudioLoop::Yes : AudioLoop::No);
}

void AudioSource::Stop() {
    if (_main) AudioDevice::Current().Stop(_main);
    _main = 0;
}

void AudioSource::PlayOneShot(const std::shared_ptr<const AudioClip>& oneShot, float volumeScale) {
    ThrowIfDestroyed();
    if (!oneShot || !isActiveAndEnabled()) return;
    int id = AudioDevice::Current().Play(oneShot, EffectiveVolume(volumeScale), AudioLoop::No);
    // The scale is kept because UpdateAll works out the volume anew each frame.
    if (id) _oneShots.push_back({id, volumeScale});
}

bool AudioSource::isPlaying() const {
    const AudioDevice& device = AudioDevice::Current();
    if (_main && device.IsPlaying(_main)) return true;
    return std::any_of(_oneShots.begin(), _oneShots.end(), [&](const Voice& v) { return device.IsPlaying(v.id); });
}

void AudioSource::UpdateAll() {
    AudioDevice& device = AudioDevice::Current();
    for (AudioSource* source : Sources().items()) {
        if (source->IsDestroyed()) continue;
        if (source->_main) {
            if (device.IsPlaying(source->_main))
                device.SetVolume(source->_main, source->EffectiveVolume(1.f));
            else
                source->_main = 0;
        }
        // Finished voices go first, so the loop below sets volumes on living ids only.
        std::erase_if(source->_oneShots, [&](const Voice& v) { return !device.IsPlaying(v.id); });
        for (const Voice& v : source->_oneShots)
            device.SetVolume(v.id, source->EffectiveVolume(v.scale));
    }
}

} // namespace engine
