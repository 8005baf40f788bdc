// shell/static/ads_controller.h
// The advertising placeholder: no ad service is called. A timer checks every few seconds of game
// time whether an interstitial is due (more than `interstitialDuration` since the last one) and,
// when it is, records the time and logs "Interstitial"; a rewarded video grants its reward at
// once. The first controller is kept across scene loads and runs the timer; a later one removes
// itself. Times are seconds of scaled game time since start-up, not saved. Main thread only.
//   ADSController::Instance();                                 // creates one if the scene has none
//   ADSController::ShowRewardedVideo("Revive", [](bool ok) { if (ok) Revive(); });
#pragma once

#include <functional>
#include <string>

#include "engine/task.h"
#include "framework/general/mono_creatable_singleton.h"

namespace Pelta {

class ADSController : public MonoCreatableSingleton<ADSController> {
public:
    float interstitialDuration = 45.f;     // seconds: least game time between two interstitials
    bool autoInterstitial = true;          // run the periodic check from start-up
    float autoInterstitialLoopDelay = 5.f; // seconds between two checks

    // Throws MissingReferenceError when no controller is registered.
    static void ShowInterstitial();
    // Calls result(true) at once; an empty callback throws std::bad_function_call.
    static void ShowRewardedVideo(const std::string& placement, const std::function<void(bool)>& result);

protected:
    void Start() override;

private:
    engine::Task<> AutoInterstitial();

    float _lastInterstitialTime = 0.f;
};

} // namespace Pelta
