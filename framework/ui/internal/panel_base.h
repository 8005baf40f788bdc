// framework/ui/internal/panel_base.h
// A full view (in-game, win, lose, pre-game) shown and hidden with an optional animation; see
// AnimatedUIBase for how show and hide run. OnContinueButtonClick is the target of a continue
// button; the win and lose panels override it. Main thread only.
//   class WinPanel : public Pelta::PanelBase {
//       void OnContinueButtonClick() override { if (isAnimationEnded) ... }
//   };
#pragma once

#include "framework/ui/internal/animated_ui_base.h"

namespace Pelta {

class PanelBase : public AnimatedUIBase {
public:
    virtual void OnContinueButtonClick() {}
};

} // namespace Pelta
