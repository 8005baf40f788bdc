/*
 * Turns cleared pieces into booster runs. AnyItemExploded counts, LightUp spends a full count and
 * hands over to the booster, and BoosterEnd reopens the meter; _isWorking blocks counting in
 * between. The step reached lives only in the preferences and is read back through
 * CurrentTargetIndex, while targetCollectCount is a working copy of that step's target and has to
 * be reloaded by hand.
 */
#include "game/ui/lighting_frame.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/preferences.h"
#include "engine/tween.h"
#include "framework/save/save_controller.h"
#include "framework/static/sdk_event_handler.h"
#include "game/level_event_handler.h"
#include "game/level_manager.h"
#include "game/lighting_booster.h"

using engine::Ref;
using engine::Tween;
using engine::Vector3;
using Pelta::SaveController;

namespace {

constexpr int FirstCountingLevel = 2; // saved level index from which the meter counts
constexpr float FireHeight = 3.f;     // world height the fire point is brought toward

} // namespace

// --- set-up -----------------------------------------------------------------------------------

void LightingFrame::Initialize() {
    // The handlers added below are not removed here, so each one tests this reference and does
    // nothing once the frame is gone.
    Ref<LightingFrame> self(this);
    LevelEventHandler::OnItemExlode.Add([self](bool normalDestroy) {
        if (self) self->AnyItemExploded(normalDestroy);
    });
    _lightingBooster = Ref<LightingBooster>(LightingBooster::Instance());
    _canvas = Ref<engine::Canvas>(GetComponentInParent<engine::Canvas>());
    _isWorking = false;

    const int stored = engine::Preferences::GetInt(TargetIndexKey, 0);
    // The two differ only when the stored value lies outside the list: with 5 targets a stored 7
    // is used as 4 and logged.
    if (stored != CurrentTargetIndex())
        engine::Log::Info(fmt::format("{} {} is outside the {} booster targets: step {} is used", TargetIndexKey,
                                      stored, gameParameters ? gameParameters->lightingTargetCounters.size() : 0,
                                      CurrentTargetIndex()));
    targetCollectCount = TargetAt(CurrentTargetIndex());

    // back along the view toward the board: on screen the bolts leave from the meter itself
    if (firePoint) {
        const Vector3 at = transform().position();
        // With the meter at height 13 and a view straight down, the factor is 3 - 13 = -10, which
        // moves the point 10 units forward to height 3. A tilted view covers less height for the
        // same distance.
        firePoint->SetPosition(at - transform().forward() * (FireHeight - at.y));
    }
    UpdateUI();

    LevelEventHandler::OnLevelStart.Add([self] {
        if (self) self->LevelStart();
    });
    LevelEventHandler::OnLevelEnd.Add([self](bool win) {
        if (self) self->LevelEnd(win);
    });
    // Above 1 is the same threshold as FirstCountingLevel. A frame hidden here is faded in by
    // LevelStart once the saved level gets there.
    if (canvasGroup) canvasGroup->alpha = SaveController::Level() > 1 ? 1.f : 0.f;
}

// --- level events -----------------------------------------------------------------------------

void LightingFrame::LevelStart() {
    // On the early levels the stored step, the count and the frame's alpha are left as they are.
    if (SaveController::Level() < FirstCountingLevel) return;
    currentCollectCount = 0;
    SetCurrentTargetIndex(0);
    UpdateUI();
    _isWorking = false;
    if (canvasGroup) Tween::Fade(*canvasGroup, 1.f, 0.5f);
}

void LightingFrame::LevelEnd(bool) {
    currentCollectCount = 0;
    SetCurrentTargetIndex(0);
    UpdateUI();
}

void LightingFrame::AnyItemExploded(bool normalDestroy) {
    // booster strikes give false: they never charge the meter
    if (!normalDestroy || SaveController::Level() < FirstCountingLevel || _isWorking) return;
    // With a target of 10 the ninth piece draws a fill of 0.9; the tenth goes to LightUp, which
    // draws the full bar itself.
    currentCollectCount += 1;
    if (currentCollectCount < targetCollectCount)
        UpdateUI();
    else
        LightUp().Forget();
}

// --- firing -----------------------------------------------------------------------------------

engine::Task<> LightingFrame::LightUp() {
    // every filled cell busy: the count stays full and the next counted piece tries again
    if (!_lightingBooster || !_lightingBooster->CanUse()) co_return;
    const engine::CancellationToken token = destroyCancellationToken();
    // Remembered before the first wait, to tell afterwards whether the same level is still
    // running.
    const int round = LevelManager::LevelRound();

    // Sent before the step advances, so the event carries the target that was just met, not the
    // next one.
    Pelta::SDKEventHandler::SendEvent("LightingBooster", targetCollectCount);
    if (fillImage) fillImage->SetFillAmount(1.f);
    if (particle) particle->Play();
    _isWorking = true;

    // With targets 10, 20 and 30, the first firing makes 20 the next target, and the third and
    // later ones stay at 30. The step must be stored before TargetAt reads it back.
    SetCurrentTargetIndex(CurrentTargetIndex() + 1); // stays on the last step
    currentCollectCount = 0;
    targetCollectCount = TargetAt(CurrentTargetIndex());
    // Raised before the wind-up, so the flag already covers the 0.25 s swell and the 1 s pause
    // ahead of the strikes.
    LightingBooster::IsWorking = true;

    if (scalePivot)
        co_await Tween::Scale(*scalePivot, Vector3::one() * 1.2f, 0.25f)
            .SetEase(engine::Ease::OutBack)
            .AwaitWith(token);
    if (particle) particle->Play();
    co_await engine::WaitForSeconds(1.f, token);

    // the level this charge was for is over: no strike on what comes next
    if (!LevelManager::IsCurrentRound(round) || !_lightingBooster) {
        // Use is not called on this path, so its end callback cannot reset anything: the flag and
        // the meter are put back here.
        LightingBooster::IsWorking = false;
        BoosterEnd();
        co_return;
    }
    Ref<LightingFrame> self(this);
    // The first callback ends the run and the second pulses the meter. Both may come long after
    // LightUp has returned, hence the reference to self.
    _lightingBooster
        ->Use(
            firePoint,
            [self] {
                if (self) self->BoosterEnd();
            },
            [self] {
                if (self) self->OnFireAny();
            })
        .Forget();
    UpdateUI();
}

void LightingFrame::OnFireAny() {
    if (!scalePivot) return;
    // Strikes can follow faster than a pulse lasts; the running scale tween is stopped so that two
    // do not drive the same scale.
    engine::KillTweens(scalePivot.get());
    scalePivot->SetLocalScale(Vector3::one() * 1.2f);
    // Two yoyo loops go from 1.2 down to 1 and back to 1.2 in 0.4 s, so the part stays enlarged
    // between strikes until BoosterEnd shrinks it.
    Tween::Scale(*scalePivot, Vector3::one(), 0.2f).SetLoops(2, engine::LoopType::Yoyo);
}

void LightingFrame::BoosterEnd() {
    currentCollectCount = 0;
    _isWorking = false;
    UpdateUI();
    if (scalePivot) Tween::Scale(*scalePivot, Vector3::one(), 0.4f).SetEase(engine::Ease::InBack);
}

// --- display and the stored step --------------------------------------------------------------

void LightingFrame::UpdateUI() {
    if (!fillImage) return;
    // a target of 0 is always charged: no division by it
    const float fill =
        targetCollectCount > 0 ? static_cast<float>(currentCollectCount) / static_cast<float>(targetCollectCount) : 1.f;
    fillImage->SetFillAmount(fill);
}

int LightingFrame::CurrentTargetIndex() const {
    // An empty or absent list gives count 0. The upper bound is then raised from -1 to 0, since
    // std::clamp needs its low bound not to exceed its high one.
    const int count = gameParameters ? static_cast<int>(gameParameters->lightingTargetCounters.size()) : 0;
    // a refreshed, shorter list may leave the stored step past its end
    return std::clamp(engine::Preferences::GetInt(TargetIndexKey, 0), 0, std::max(count - 1, 0));
}

void LightingFrame::SetCurrentTargetIndex(int value) {
    const int count = gameParameters ? static_cast<int>(gameParameters->lightingTargetCounters.size()) : 0;
    engine::Preferences::SetInt(TargetIndexKey, std::clamp(value, 0, std::max(count - 1, 0)));
}

// The list is read with at(), which throws on an index outside it; the callers pass
// CurrentTargetIndex(), which is already in range.
int LightingFrame::TargetAt(int index) const {
    if (!gameParameters || gameParameters->lightingTargetCounters.empty()) {
        engine::Log::Error(
            fmt::format("The booster has no target list; the meter keeps its target of {}", targetCollectCount));
        return targetCollectCount;
    }
    return gameParameters->lightingTargetCounters.at(static_cast<size_t>(index));
}
