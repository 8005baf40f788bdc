#include "shell/controllers/load_scene_controller.h"

#include "engine/analytics.h"
#include "framework/save/save_controller.h"
#include "shell/static/scene_loader.h"

namespace Pelta {

void LoadSceneController::Start() {
    StartUp().Forget();
}

engine::Task<> LoadSceneController::StartUp() {
    // The SDK keeps the callback for good: it must not reach a controller that is gone.
    engine::Analytics::SubscribeInitFinished([self = engine::Ref<LoadSceneController>(this)](bool, bool) {
        if (LoadSceneController* controller = self.get()) controller->_loaded = true;
    });
    SaveController::SetDevelopment(isDevelopment);
    if (loadOnStart) {
        if (!sheetLoader) throw engine::MissingReferenceError("LoadSceneController: no SheetLoader is set");
        co_await sheetLoader->Load();
    }
    co_await engine::WaitUntil([this] { return _loaded; });
    co_await SceneLoader::LoadScene();
}

} // namespace Pelta
