/*
 * Runs of OnGoldChanged share two fields: the target tells a run whether it is still the latest,
 * and the displayed value is where the next run starts. Initialize and ReAssign set both from the
 * save, without animation.
 */
#include "shell/ui/frame/gold_frame.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/time.h"
#include "framework/controllers/ui/canvas_event_controller.h"
#include "framework/save/save_controller.h"

namespace Pelta {

void GoldFrame::Initialize() {
    FrameBase::Initialize();
    SnapToSavedMoney();
    engine::Ref<GoldFrame> self(this);
    _listener = CanvasEventController::onGoldChanged.Add([self](int total) {
        if (self) self->OnGoldChanged(total).Forget();
    });
    _created = true;
}

void GoldFrame::ReAssign() {
    SnapToSavedMoney();
}

void GoldFrame::OnDestroy() {
    // Without a prior Initialize there is no handler to remove, and _listener is still its initial
    // 0.
    if (_created) CanvasEventController::onGoldChanged.Remove(_listener);
}

engine::Task<> GoldFrame::OnGoldChanged(int targetValue) {
    _targetGold = targetValue;
    const int target = targetValue;
    const int start = _currentGold;
    // A duration of 0 still enters the loop once and jumps straight to the target.
    float left = animationDuration;
    // A newer total takes over: this run stops without a last write.
    while (left >= 0.f && _targetGold == target) {
        left -= engine::Time::deltaTime();
        // Counting from 100 to 200 over 1 s, 0.25 s left gives t = 0.75 and shows 175. The step
        // that takes left below zero clamps to 1, so an undisturbed run ends exactly on the
        // target.
        const float t = animationDuration > 0.f ? std::clamp(1.f - left / animationDuration, 0.f, 1.f) : 1.f;
        // nearbyint under the default rounding mode takes halves to the even neighbour
        _currentGold = static_cast<int>(std::nearbyint(start + (static_cast<double>(target) - start) * t));
        ShowGold();
        co_await engine::NextFrame();
    }
}

void GoldFrame::SnapToSavedMoney() {
    _currentGold = _targetGold = SaveController::Money();
    ShowGold();
}

void GoldFrame::ShowGold() {
    goldText->text = std::to_string(_currentGold);
}

} // namespace Pelta
