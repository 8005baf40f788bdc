#include "app/scenes/scenes.h"

#include "app/scenes/game_scene.h"
#include "engine/component.h"
#include "engine/game_object.h"

namespace {

// Stands in for the start-up of the loading scene until it has its own: straight to the game.
class LoadGameScene : public engine::Component {
protected:
    void Start() override { engine::SceneManager::LoadScene(Scenes::Game); }
};

void ComposeLoadingScene() {
    engine::GameObject::Create("LoadSceneController")->AddComponent<LoadGameScene>();
}

} // namespace

std::vector<engine::SceneEntry> Scenes::BuildList() {
    return {{"Loading", ComposeLoadingScene}, {"Game", GameScene::Compose}};
}
