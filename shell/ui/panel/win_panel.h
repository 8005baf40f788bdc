// shell/ui/panel/win_panel.h
// The panel of a won level, tagged "WinPanel" in the scene: while it is up its ribbon pulses and
// its glow turns, endlessly (the next show restarts them); its continue button plays the next
// level. The scene owns the ribbon, the glow and the button.
//   UIController::Instance()->Open("WinPanel").Forget();
#pragma once

#include "shell/ui/panel/level_end_panel.h"

namespace Pelta {

class WinPanel : public LevelEndPanel {
public:
    engine::Ref<engine::Transform> ribbon;
    engine::Ref<engine::Transform> glow;

    engine::Task<> Show() override;
    engine::Task<> Hide() override;
};

} // namespace Pelta
