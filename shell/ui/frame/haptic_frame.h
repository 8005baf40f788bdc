// shell/ui/frame/haptic_frame.h
// The haptics toggle. A press flips the saved haptics setting, which the haptics facade reads
// before every vibration. Exactly one of the two pictures is enabled: `on` while haptics are on,
// `off` while they are off. The scene owns the pictures and binds the frame's button to OnClick.
// Main thread only.
//   button->Bind(hapticFrame, &Pelta::HapticFrame::OnClick);
#pragma once

#include "engine/object.h"
#include "engine/ui/image.h"
#include "framework/ui/internal/frame_base.h"

namespace Pelta {

class HapticFrame : public FrameBase {
public:
    // --- scene ---------------------------------------------------------------------------------
    engine::Ref<engine::Image> off; // shown while haptics are off
    engine::Ref<engine::Image> on;  // shown while haptics are on

    void Initialize() override;
    void OnClick() override;

private:
    void UpdateImages();
};

} // namespace Pelta
