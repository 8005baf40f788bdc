#include "shell/controllers/game_controller.h"

#include <cmath>

#include "engine/application.h"
#include "engine/scene_manager.h"
#include "framework/controllers/ui/canvas_event_controller.h"
#include "framework/controllers/ui/ui_controller.h"
#include "framework/pool/pool_controller.h"
#include "framework/save/save_controller.h"
#include "framework/static/debug_handler.h"
#include "framework/static/sdk_event_handler.h"
#include "shell/controllers/camera_controller.h"
#include "shell/static/scene_loader.h"

namespace Pelta {
namespace {

// A missing singleton ends the caller as a null reference would; the lookups have logged.
template <class T> T& Required(T* instance, const char* what) {
    if (!instance) throw engine::MissingReferenceError(std::string("GameController: no ") + what + " in the scene");
    return *instance;
}

UIController& Interface() {
    return Required(UIController::Instance(), "UIController");
}

} // namespace

void GameController::Awake() {
    MonoSingleton::Awake(); // a duplicate goes on with the steps below
    engine::Application::SetTargetFrameRate(targetFrameRate);
    _isGamePlaying = false;
    DebugHandler::DebugMode = isDebugMode;
}

void GameController::GameStarted() {
    if (_isGamePlaying) return;
    _isGamePlaying = true;
    SDKEventHandler::Start(SaveController::LevelTotal());
    Required(CameraController::Instance(), "CameraController").SetCamera("Game");
}

void GameController::GameEnded(bool win) {
    EndGame(win).Forget();
}

engine::Task<> GameController::EndGame(bool win) {
    if (!_isGamePlaying) co_return;
    _isGamePlaying = false;
    Required(Pool::PoolController::Instance(), "PoolController").ReleaseAllItemsInPools();
    co_await engine::WaitForSeconds(static_cast<float>(endPanelCallDelay));
    if (win) {
        SDKEventHandler::Win(SaveController::LevelTotal());
        SaveController::SetLevelTotal(SaveController::LevelTotal() + 1);
        SaveController::SetLevel(SaveController::Level() + 1);
        // One level per scene: past the last scene the template starts again at scene 1.
        if (SaveController::Level() > engine::SceneManager::sceneCountInBuildSettings() - 1)
            SaveController::SetLevel(1);
        Interface().Open("Win").Forget();
    } else {
        SDKEventHandler::Lose(SaveController::LevelTotal());
        Interface().Open("Lose").Forget();
    }
}

void GameController::Restart() {
    SDKEventHandler::Restart(SaveController::LevelTotal());
    ReloadScene().Forget();
}

engine::Task<> GameController::ReloadScene() {
    // The load has completed when the call returns (the new scene comes at the frame's end), so
    // these steps still reach the current scene's interface.
    co_await SceneLoader::LoadScene();
    Required(GameController::Instance(), "GameController").NewSceneLoaded();
    Interface().Open("PreGame").Forget();
    Interface().Open("InGame").Forget();
}

void GameController::NewSceneLoaded() {
    Interface().ReAssign();
}

void GameController::AddGold(float amount) {
    // nearbyint follows the default rounding mode: to nearest, halves to even
    SaveController::SetMoney(SaveController::Money() + static_cast<int>(std::nearbyint(amount)));
    if (CanvasEventController::onGoldChanged.HasListeners())
        CanvasEventController::onGoldChanged.Invoke(SaveController::Money());
}

} // namespace Pelta
