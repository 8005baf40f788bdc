/*
 * OnClick saves the flipped setting before UpdateImages reads it back, so the pictures follow the
 * saved value and no copy is kept here.
 */
#include "shell/ui/frame/audio_frame.h"

#include "engine/audio/audio_listener.h"
#include "framework/save/save_controller.h"

namespace Pelta {

void AudioFrame::Initialize() {
    FrameBase::Initialize();
    UpdateImages();
}

void AudioFrame::OnClick() {
    const bool sound = !SaveController::Sound();
    SaveController::SetSound(sound);
    engine::AudioListener::SetVolume(sound ? 1.f : 0.f);
    UpdateImages();
}

void AudioFrame::UpdateImages() {
    const bool sound = SaveController::Sound();
    off->SetEnabled(!sound);
    on->SetEnabled(sound);
}

} // namespace Pelta
