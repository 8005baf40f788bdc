/*
 * Keeps _active in step with the active state of the panel object, so that ChangeStatus can choose
 * between Open and Close from the flag alone.
 */
#include "shell/ui/settings_popup.h"

#include "engine/game_object.h"
#include "shell/audio/sound_base.h"

void SettingsPopup::Awake() {
    rectTransform->gameObject().SetActive(false);
    _active = false;
}

void SettingsPopup::ChangeStatus() {
    if (_active)
        Close();
    else
        Open();
    // The panel has already flipped here, so it stays flipped when the missing SoundBase throws.
    if (!soundData) return;
    SoundBase* sounds = SoundBase::Instance();
    if (!sounds) throw engine::MissingReferenceError("SettingsPopup: no SoundBase in the scene for the click sound");
    sounds->PlayOneShot(soundData);
}

void SettingsPopup::Open() {
    _active = true;
    rectTransform->gameObject().SetActive(true);
}

void SettingsPopup::Close() {
    _active = false;
    rectTransform->gameObject().SetActive(false);
}
