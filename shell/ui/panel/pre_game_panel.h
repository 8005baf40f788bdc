// shell/ui/panel/pre_game_panel.h
// A panel before a level: the level caption and the level's goal, and a start button that hides
// it, opens the in-game panel and starts the level. The start button has no guard of its own.
// The level flow never opens it; a template flow may. The scene owns the labels.
//   startButton->Bind(preGame, &PreGamePanel::OnClick);
#pragma once

#include "engine/object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/ui/internal/panel_base.h"

namespace Pelta {

class PreGamePanel : public PanelBase {
public:
    engine::Ref<engine::Image> goalImage;
    engine::Ref<engine::Text> goalCounterText; // the level's goal
    engine::Ref<engine::Text> levelTag;        // "Level {0}" with the saved level number

    engine::Task<> Show() override;
    void OnClick();

private:
    void SetLevelTag();
    void CreateGoalPanel();
};

} // namespace Pelta
