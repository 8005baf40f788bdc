// The hexstack program: the window and the frame loop around the game's scenes.
#include <cstdio>

#include "app/scenes/scenes.h"
#include "engine/backend/sdl_gl/sdl_gl_app.h"
#include "engine/instance_lock.h"
#include "engine/paths.h"
#include "engine/scene_manager.h"

int main(int, char** argv) {
    // Before anything reads or writes the saves: a second copy would overwrite the first one's.
    std::filesystem::path data = engine::Paths::DataDir();
    if (engine::InstanceLock::Acquire(data) == engine::InstanceLock::State::HeldElsewhere) {
        std::fprintf(stderr, "hexstack: another hexstack is already running on the data folder %s; this one exits\n",
                     data.c_str());
        return 1;
    }
    engine::SceneManager::SetBuildList(Scenes::BuildList());
    return engine::RunWindowed({.title = "hexstack", .program = argv[0]});
}
