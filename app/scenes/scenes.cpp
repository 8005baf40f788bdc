/*
 * Pairs scene names with composers; positions must match Scenes::Loading and Scenes::Game.
 */
#include "app/scenes/scenes.h"

#include "app/scenes/game_scene.h"
#include "app/scenes/loading_scene.h"

std::vector<engine::SceneEntry> Scenes::BuildList() {
    return {{"Loading", LoadingScene::Compose}, {"Game", GameScene::Compose}};
}
