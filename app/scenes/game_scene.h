// app/scenes/game_scene.h
// The game scene (build index 1): the map of the game. It composes, in this order, the event hub
// (first: it re-creates the events every subscriber below joins), the motion curves, the view,
// the table with the board's pivot, the level cycle and the services it calls, the throw queue,
// and the interface (the registry last, once every element below it exists). Each section of
// game_scene.cpp adds one part of the game; the scene owns everything it creates.
//   SceneManager::SetBuildList(Scenes::BuildList());   // scene 1 is this one
#pragma once

namespace GameScene {

void Compose();

} // namespace GameScene
