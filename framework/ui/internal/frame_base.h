// framework/ui/internal/frame_base.h
// An always-visible UI element (toggle, counter, caption): Initialize switches its object on;
// it is never animated in or out, so Show and Hide complete at once and change nothing. OnClick
// is the target a button in the scene binds to. Main thread only.
//   class SoundFrame : public Pelta::FrameBase {
//       void OnClick() override { SaveController::SetSound(!SaveController::Sound()); }
//   };
#pragma once

#include "framework/ui/internal/ui_base.h"

namespace Pelta {

class FrameBase : public UIBase {
public:
    void Initialize() override;
    void ReAssign() override {}
    virtual void OnClick() {}
};

} // namespace Pelta
