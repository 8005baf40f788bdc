// shell/ui/settings_popup.h
// The settings panel that a button opens and closes. It always starts closed (its panel object
// is switched off when the component is created). ChangeStatus flips it and plays the click
// sound, on opening and on closing alike; Open and Close switch it without a sound. The toggles
// inside the panel are frames of their own. The scene owns the panel and the sound asset.
// Main thread only.
//   settingsButton->Bind(settings, &SettingsPopup::ChangeStatus);
#pragma once

#include <memory>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui/rect_transform.h"
#include "shell/audio/sound_data.h"

class SettingsPopup : public engine::Component {
public:
    // --- scene ---------------------------------------------------------------------------------
    engine::Ref<engine::RectTransform> rectTransform; // the panel switched on and off
    std::shared_ptr<SoundData> soundData;             // the click; none plays nothing

    void ChangeStatus();
    void Open();
    void Close();

protected:
    void Awake() override;

private:
    bool _active = false;
};
