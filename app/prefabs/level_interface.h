// app/prefabs/level_interface.h
// The interface of the level cycle: the in-game canvas (a camera canvas in front of the board)
// with the in-game panel and the goal counter at the top, whose middle is where goal flights end;
// and, on a canvas over everything, the win and lose panels with their show and hide clips and
// continue buttons. The panels carry the tags the level flow opens: "InGamePanel", "WinPanel",
// "LosePanel". The scene owns all of it; the caller registers the elements with its UIController.
//   LevelInterface ui = LevelInterface::Add(*camera);
//   registry->bases.emplace_back(ui.inGame);
#pragma once

#include "engine/object.h"
#include "engine/render/camera.h"
#include "engine/transform.h"
#include "game/ui/target/target_gui_item.h"
#include "shell/ui/panel/in_game_panel.h"
#include "shell/ui/panel/lose_panel.h"
#include "shell/ui/panel/win_panel.h"

struct LevelInterface {
    engine::Ref<Pelta::InGamePanel> inGame;
    engine::Ref<TargetGUIItem> goal;
    engine::Ref<engine::Transform> goalAim; // faces away from the camera, on the counter
    engine::Ref<Pelta::WinPanel> win;
    engine::Ref<Pelta::LosePanel> lose;

    static LevelInterface Add(engine::Camera& camera);
};
