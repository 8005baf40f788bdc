// shell/ui/frame/audio_frame.h
// The sound toggle. A press flips the saved sound setting and sets the global listener volume to
// match (1 on, 0 off); the press is the only place the volume is set, so at start the frame just
// shows the saved setting. Exactly one of the two pictures is enabled: `on` while sound is on,
// `off` while it is off. One-shot sounds read the setting themselves. The scene owns the pictures
// and binds the frame's button to OnClick. Main thread only.
//   button->Bind(audioFrame, &Pelta::AudioFrame::OnClick);
#pragma once

#include "engine/object.h"
#include "engine/ui/image.h"
#include "framework/ui/internal/frame_base.h"

namespace Pelta {

class AudioFrame : public FrameBase {
public:
    // --- scene ---------------------------------------------------------------------------------
    engine::Ref<engine::Image> off; // shown while sound is off
    engine::Ref<engine::Image> on;  // shown while sound is on

    void Initialize() override;
    void OnClick() override;

private:
    void UpdateImages();
};

} // namespace Pelta
