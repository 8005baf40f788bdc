/*
 * OnClick stores the flipped value before UpdateImages reads it back, so the pictures show the
 * saved state, just as they do after Initialize.
 */
#include "shell/ui/frame/haptic_frame.h"

#include "framework/save/save_controller.h"

namespace Pelta {

void HapticFrame::Initialize() {
    FrameBase::Initialize();
    UpdateImages();
}

void HapticFrame::OnClick() {
    SaveController::SetHaptic(!SaveController::Haptic());
    UpdateImages();
}

void HapticFrame::UpdateImages() {
    const bool haptic = SaveController::Haptic();
    off->SetEnabled(!haptic);
    on->SetEnabled(haptic);
}

} // namespace Pelta
