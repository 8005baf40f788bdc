// shell/static/scene_loader.h
// Replaces every loaded scene with the game scene (build index 1). It does not wait for the new
// scene: the engine composes it at the end of the frame, while the returned task has already
// completed when the call returns, so a caller's next steps still run on the current scene.
// No state. Main thread only.
//   co_await Pelta::SceneLoader::LoadScene();   // the loading scene's last step
#pragma once

#include "engine/task.h"

namespace Pelta {

class SceneLoader {
public:
    SceneLoader() = delete;

    static constexpr int GameSceneBuildIndex = 1;

    static engine::Task<> LoadScene();
};

} // namespace Pelta
