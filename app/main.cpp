// The hexstack program: the window and the frame loop around the game's scenes.
#include "app/scenes/scenes.h"
#include "engine/backend/sdl_gl/sdl_gl_app.h"
#include "engine/scene_manager.h"

int main(int, char** argv) {
    engine::SceneManager::SetBuildList(Scenes::BuildList());
    return engine::RunWindowed({.title = "hexstack", .program = argv[0]});
}
