// shell/ui/panel/lose_panel.h
// The panel of a lost level, tagged "LosePanel" in the scene; its continue button replays the
// level. The emoji pivots are what the scene shows on it; no code reads them.
//   UIController::Instance()->Open("LosePanel").Forget();
#pragma once

#include <vector>

#include "engine/game_object.h"
#include "shell/ui/panel/level_end_panel.h"

namespace Pelta {

class LosePanel : public LevelEndPanel {
public:
    std::vector<engine::Ref<engine::GameObject>> emojiPivots;
    int emojiIndex = 0;

    engine::Task<> Show() override;
    engine::Task<> Hide() override;
};

} // namespace Pelta
