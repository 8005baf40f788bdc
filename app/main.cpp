// The hexstack program: the window and the frame loop around the scenes.
#include "app/scenes/test_scene.h"
#include "engine/backend/sdl_gl/sdl_gl_app.h"
#include "engine/scene_manager.h"

int main(int, char** argv) {
    engine::SceneManager::SetBuildList({{"Test", [] { TestScene::Compose(); }}});
    return engine::RunWindowed({.title = "hexstack", .program = argv[0]});
}
