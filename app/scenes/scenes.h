// app/scenes/scenes.h
// The build list: scene 0 loads the game, scene 1 is the game. Hand it to the scene manager
// before the first scene is loaded.
//   SceneManager::SetBuildList(Scenes::BuildList());
//   runtime.LoadFirstScene();
#pragma once

#include <vector>

#include "engine/scene_manager.h"

namespace Scenes {

constexpr int Loading = 0;
constexpr int Game = 1;

std::vector<engine::SceneEntry> BuildList();

} // namespace Scenes
