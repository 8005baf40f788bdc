// A test aid: the window backend around the showcase scene, which has no game rules, so the
// window test can check drawing and input on a scene that never changes under it.
#include "app/scenes/test_scene.h"
#include "engine/backend/sdl_gl/sdl_gl_app.h"
#include "engine/scene_manager.h"

int main(int, char** argv) {
    engine::SceneManager::SetBuildList({{"Showcase", [] { TestScene::Compose(); }}});
    return engine::RunWindowed({.title = "hexstack showcase", .program = argv[0]});
}
