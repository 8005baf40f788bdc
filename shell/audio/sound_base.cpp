/*
 * Every play call passes through MayPlay first, so with the setting off, or without a main source,
 * it returns before any lookup or error. Calls by name then resolve through Named, which turns
 * GetSoundData's null result into an exception. Awake must have run before a call can play, since
 * it fetches the main source.
 */
#include "shell/audio/sound_base.h"

#include "engine/scene_manager.h"
#include "framework/save/save_controller.h"

void SoundBase::Awake() {
    _audioSource = engine::Ref<engine::AudioSource>(GetComponent<engine::AudioSource>());
    SoundBase* kept = Instance();
    if (kept && kept != this)
        engine::Destroy(&gameObject());
    else
        engine::DontDestroyOnLoad(&gameObject());
}

bool SoundBase::MayPlay() const {
    return _audioSource && Pelta::SaveController::Sound();
}

void SoundBase::PlayOneShot(const std::shared_ptr<SoundData>& audioClip) {
    if (!MayPlay()) return;
    if (!audioClip) throw engine::MissingReferenceError("SoundBase: no sound to play");
    _audioSource->PlayOneShot(audioClip->soundClip);
}

void SoundBase::PlayOneShot(const std::string& audioClip) {
    if (!MayPlay()) return;
    _audioSource->PlayOneShot(Named(audioClip)->soundClip);
}

void SoundBase::PlayOneShotBooster(const std::string& audioClip) {
    if (!MayPlay()) return;
    // The name is resolved before boosterSource is checked, so an unknown name is the error
    // reported when both are wrong.
    std::shared_ptr<SoundData> sound = Named(audioClip);
    if (!boosterSource) throw engine::MissingReferenceError("SoundBase: no booster source is set");
    boosterSource->PlayOneShot(sound->soundClip);
}

std::shared_ptr<SoundData> SoundBase::GetSoundData(const std::string& name) const {
    // The first match wins: a name in both lists yields the ordinary sound, and an empty entry
    // throws only if the search reaches it.
    for (const auto* list : {&_soundDataArray, &boosterData})
        for (const auto& sound : *list) {
            if (!sound) throw engine::MissingReferenceError("SoundBase: an empty entry in a sound list");
            if (sound->soundName == name) return sound;
        }
    return nullptr;
}

std::shared_ptr<SoundData> SoundBase::Named(const std::string& name) const {
    std::shared_ptr<SoundData> sound = GetSoundData(name);
    if (!sound) throw engine::MissingReferenceError("SoundBase: no sound is named \"" + name + "\"");
    return sound;
}
