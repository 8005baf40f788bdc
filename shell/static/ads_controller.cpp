/*
 * One coroutine polls through the same static ShowInterstitial that outside callers use. Both
 * share the registered instance's timestamp, so a manual show also postpones the next timed one.
 */
#include "shell/static/ads_controller.h"

#include "engine/log.h"
#include "engine/scene_manager.h"
#include "engine/time.h"
#include "engine/transform.h"

namespace Pelta {

void ADSController::Start() {
    if (!_instance.Is(this)) return; // a later duplicate, already on its way out
    // Detached first, so that the object handed to DontDestroyOnLoad is a root.
    if (transform().parent()) transform().SetParent(nullptr);
    engine::DontDestroyOnLoad(&gameObject());
    if (autoInterstitial) AutoInterstitial().Forget();
}

engine::Task<> ADSController::AutoInterstitial() {
    engine::CancellationToken token = destroyCancellationToken();
    while (true) {
        ShowInterstitial();
        co_await engine::WaitForSeconds(autoInterstitialLoopDelay, token); // throws once destroyed
        if (token.IsCancellationRequested()) co_return;
    }
}

void ADSController::ShowInterstitial() {
    if (!_instance) throw engine::MissingReferenceError("ADSController: no controller is registered");
    ADSController& ads = *_instance;
    // The comparison is strict and the stamp starts at 0: by default nothing shows until the clock
    // has passed 45 s.
    if (engine::Time::time() > ads._lastInterstitialTime + ads.interstitialDuration) {
        ads._lastInterstitialTime = engine::Time::time();
        engine::Log::Info("Interstitial");
    }
}

void ADSController::ShowRewardedVideo(const std::string& placement, const std::function<void(bool)>& result) {
    // The callback runs before the log, so one that throws leaves no log line.
    result(true);
    engine::Log::Info("ShowRewardedVideo:" + placement);
}

} // namespace Pelta
