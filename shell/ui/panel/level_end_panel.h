// shell/ui/panel/level_end_panel.h
// What the win and lose panels share: a continue button that acts once per showing, and only
// after the show animation has ended. It starts the panel's hide without waiting and at once
// loads the next level, so the hide and the next level's in-game panel run side by side (after
// a loss the same level again, since only a win advances the saved level). An animation event
// of the show (or a button) calls OnOpened, which pulses the button. The scene owns the button.
//   continueButton->Bind(panel, &WinPanel::OnContinueButtonClick);
//   AnimationEvents::Bind(*panel, "OnOpened", [panel] { panel->OnOpened(); });
#pragma once

#include "engine/object.h"
#include "engine/transform.h"
#include "framework/ui/internal/panel_base.h"

namespace Pelta {

class LevelEndPanel : public PanelBase {
public:
    engine::Ref<engine::Transform> button; // the continue button, pulsed once the panel is up

    void OnContinueButtonClick() override;
    void OnOpened();

protected:
    bool _clicked = false; // the continue button acted since the last show
};

} // namespace Pelta
