// shell/audio/sound_base.h
// Plays named one-shot sounds, overlapping freely, while the saved sound setting is on; with it
// off nothing is looked up or played. Names are searched in `_soundDataArray`, then in
// `boosterData` (exact, case-sensitive). The first one created is kept across scene loads; a
// later one removes its object. The main source is the AudioSource on its own object. The sound
// assets are shared scene data, not owned. A missing name or an empty entry throws
// MissingReferenceError. Main thread only.
//   SoundBase::Instance()->PlayOneShot(clickSound);
//   SoundBase::Instance()->PlayOneShot("Merge");
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/object.h"
#include "framework/general/lazy_singleton.h"
#include "shell/audio/sound_data.h"

class SoundBase : public Pelta::LazySingleton<SoundBase> {
public:
    // Scene data: the ordinary sounds, then the booster sounds.
    std::vector<std::shared_ptr<SoundData>> _soundDataArray;
    std::vector<std::shared_ptr<SoundData>> boosterData;
    engine::Ref<engine::AudioSource> boosterSource;
    engine::Ref<engine::AudioSource> popupOpen;
    engine::Ref<engine::AudioSource> popupClose;

    void PlayOneShot(const std::shared_ptr<SoundData>& audioClip);
    void PlayOneShot(const std::string& audioClip);
    // On `boosterSource`; the setting and the main source still decide whether it plays.
    void PlayOneShotBooster(const std::string& audioClip);

protected:
    void Awake() override;

private:
    bool MayPlay() const;
    std::shared_ptr<SoundData> GetSoundData(const std::string& name) const;
    std::shared_ptr<SoundData> Named(const std::string& name) const;

    engine::Ref<engine::AudioSource> _audioSource;
};
