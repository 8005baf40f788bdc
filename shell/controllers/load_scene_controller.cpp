#include "shell/controllers/load_scene_controller.h"

#include <fmt/format.h>

#include "engine/analytics.h"
#include "engine/cancellation.h"
#include "engine/log.h"
#include "engine/time.h"
#include "framework/save/save_controller.h"
#include "shell/static/scene_loader.h"

namespace Pelta {

void LoadSceneController::Start() {
    StartUp().Forget();
}

engine::Task<> LoadSceneController::StartUp() {
    const double startedAt = engine::Time::unscaledTimeAsDouble();
    // The SDK keeps the callback for good: it must not reach a controller that is gone.
    engine::Analytics::SubscribeInitFinished([self = engine::Ref<LoadSceneController>(this)](bool, bool) {
        if (LoadSceneController* controller = self.get()) controller->_loaded = true;
    });
    SaveController::SetDevelopment(isDevelopment);
    if (loadOnStart) {
        if (!sheetLoader) throw engine::MissingReferenceError("LoadSceneController: no SheetLoader is set");
        co_await RefreshWithin(startedAt, sheetLoader->StartUpDeadlineSeconds());
    }
    co_await engine::WaitUntil([this] { return _loaded; });
    co_await SceneLoader::LoadScene();
}

engine::Task<> LoadSceneController::RefreshWithin(double startedAt, float seconds) {
    engine::CancellationTokenSource giveUp;
    engine::Task<> refresh = sheetLoader->Load(giveUp.Token());
    auto doneOrLate = [&refresh, deadline = startedAt + seconds] {
        return refresh.IsCompleted() || engine::Time::unscaledTimeAsDouble() >= deadline;
    };
    if (!doneOrLate()) co_await engine::WaitUntil(doneOrLate);
    if (refresh.IsCompleted()) {
        co_await refresh; // a refresh that threw ends start-up here
        co_return;
    }
    // Dropping the requests now keeps a reply that comes later from being read or logged.
    giveUp.Cancel();
    engine::Log::Error(fmt::format("Spreadsheet refresh: no answer within {:g} s of start-up; its requests are "
                                   "dropped and the game starts on the level table and the tuning it has",
                                   seconds));
}

} // namespace Pelta
