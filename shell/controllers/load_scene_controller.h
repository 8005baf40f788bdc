// shell/controllers/load_scene_controller.h
// The loading scene's start-up: when it starts it subscribes to the analytics SDK's
// init-finished callback, stores the build's developer flag (save key "Cheat"), awaits a
// spreadsheet refresh when `loadOnStart` is set, waits until the SDK has reported, then loads the
// game scene. The refresh is bounded by the connector settings' `startUpDeadlineSeconds` (8 when
// absent), counted on the unscaled frame clock from the controller's start: at the deadline its
// requests are dropped, one error is logged, and start-up goes on with the tables it has, as after
// any failed refresh. It offers nothing to other code. If the refresh throws, start-up ends there
// (the error is logged) and the app stays in the loading scene; an SDK that never reports keeps it
// there too, without a message. The scene owns it; it is not kept across loads.
//   auto* start = go->AddComponent<Pelta::LoadSceneController>();
//   start->isDevelopment = false; start->loadOnStart = true; start->sheetLoader = loader;
#pragma once

#include "engine/component.h"
#include "engine/object.h"
#include "engine/task.h"
#include "shell/sheet_loader/sheet_loader.h"

namespace Pelta {

class LoadSceneController : public engine::Component {
public:
    bool isDevelopment = false; // copied into the saved developer flag at every start
    bool loadOnStart = false;   // await sheetLoader->Load() before the scene change
    engine::Ref<SheetLoader> sheetLoader;

protected:
    void Start() override;

private:
    engine::Task<> StartUp();
    // The loader's refresh, given up `seconds` of unscaled time after `startedAt`.
    engine::Task<> RefreshWithin(double startedAt, float seconds);

    bool _loaded = false; // the SDK has reported that its initialisation finished
};

} // namespace Pelta
