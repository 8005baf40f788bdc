// framework/ui/internal/popup_base.h
// A popup shown and hidden with an optional animation; see AnimatedUIBase for how show and hide
// run. Its button hides it, through the virtual Hide so a derived popup's own hide runs, but only
// once the running show or hide has ended. Main thread only.
//   closeButton->Bind(popup, &ExamplePopup::OnButtonClick);   // bound in the scene
#pragma once

#include "framework/ui/internal/animated_ui_base.h"

namespace Pelta {

class PopupBase : public AnimatedUIBase {
public:
    // Starts the hide without waiting for it.
    virtual void OnButtonClick() {
        if (isAnimationEnded) Hide().Forget();
    }
};

} // namespace Pelta
