/*
 * Requests the game scene by build index and completes without suspending.
 */
#include "shell/static/scene_loader.h"

#include "engine/scene_manager.h"

namespace Pelta {

engine::Task<> SceneLoader::LoadScene() {
    engine::SceneManager::LoadScene(GameSceneBuildIndex);
    co_return;
}

} // namespace Pelta
