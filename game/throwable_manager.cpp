/*
 * Keeps a short queue of stacks and runs each throw as a coroutine. The rotate events steer it:
 * begin and fail only scale the background, while end starts Throw. Throw refreshes the selector's
 * path, takes the front stack out of the queue, lets FixThrows close the gap, awaits the flight in
 * Throw_Path and then asks the landing cell to check its match. TableInitialized has to run before
 * the selector's own table handler, which builds its ray from the position set here.
 */
#include "game/throwable_manager.h"

#include <fmt/format.h>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/tween.h"
#include "framework/save/save_controller.h"
#include "framework/static/pelta_haptic.h"
#include "game/level_event_handler.h"
#include "game/level_manager.h"
#include "game/objects/grid_item.h"
#include "game/table_rotater.h"
#include "game/throwable_selector.h"
#include "game/tween_settings.h"

using engine::Ref;
using engine::Tween;
using engine::Vector3;
using Pelta::HapticType;
using Pelta::PeltaHaptic;

void ThrowableManager::Awake() {
    Ref<ThrowableManager> self(this);
    LevelEventHandler::OnTableRotateFail.Add([self] {
        if (self) self->RotateFail();
    });
    LevelEventHandler::OnTableRotateBegin.Add([self] {
        if (self) self->RotateBegin();
    });
    LevelEventHandler::OnTableRotateEnd.Add([self] {
        if (self) self->Throw().Forget();
    });
    LevelEventHandler::OnLevelEnd.Add([self](bool) {
        if (self) self->LevelEnded();
    });
}

// --- the queue ---------------------------------------------------------------------------------

void ThrowableManager::TableInitialized() {
    _levelData = LevelManager::Instance()->LevelData();
    Vector3 position = transform().position();
    // Only z comes from the level; x and y keep the values they had.
    position.z = _levelData.throwableOffset;
    transform().SetPosition(position);
    if (selector)
        if (TableRotater* table = TableRotater::Instance())
            selector->transform().SetPosition(table->transform().position());

    // a level started again without ending (a start button) still has its queue: it goes
    LevelEnded();
    if (_levelData.throwDatas.empty()) {
        engine::Log::Error(fmt::format("Level {} has no throws: the queue stays empty and nothing can be thrown",
                                       Pelta::SaveController::LevelTotal()));
        return;
    }
    // Each call appends one stack, so these fill slots 0, 1 and 2. throwableObjectPositions needs
    // at least three entries, as at() throws std::out_of_range past its end.
    for (int i = 0; i < 3; ++i)
        Create();
}

void ThrowableManager::Create() {
    if (_levelData.throwDatas.empty()) return;
    auto* stack = engine::Instantiate<ThrowableObject>(throwableTemplate);
    throwableObjects.emplace_back(stack);
    const int slot = static_cast<int>(throwableObjects.size()) - 1;

    // With two entries in the throw list, the three opening stacks take entries 0, 1 and 0, and
    // the index is left at 1 for the next one.
    const ThrowData& data = _levelData.throwDatas[static_cast<size_t>(_currentThrowIndex)];
    // the list repeats for as long as the level lasts
    if (++_currentThrowIndex == static_cast<int>(_levelData.throwDatas.size())) _currentThrowIndex = 0;
    stack->Init(data, *throwableObjectPositions.at(static_cast<size_t>(slot)), slot);
}

// Expects the thrown stack to be erased already, because a stack's index in the vector is its new
// slot. With two left, they move to slots 0 and 1 while Create fills slot 2 at once. One call adds
// at most one stack.
void ThrowableManager::FixThrows() {
    for (size_t i = 0; i < throwableObjects.size(); ++i)
        if (throwableObjects[i])
            throwableObjects[i]->Move(*throwableObjectPositions.at(i), static_cast<int>(i)).Forget();
    if (throwableObjects.size() <= 2) Create();
}

void ThrowableManager::LevelEnded() {
    // Shared by the level end and by TableInitialized; the reset makes the next board begin with
    // the first entry of its throw list.
    _currentThrowIndex = 0;
    // stacks in flight are no longer queued: their pieces belong to their cells
    for (const Ref<ThrowableObject>& stack : throwableObjects)
        if (stack) stack->DestroySelf();
    throwableObjects.clear();
}

// --- feedback ----------------------------------------------------------------------------------

void ThrowableManager::RotateBegin() {
    if (bigBg) Tween::Scale(*bigBg, 1.1f, 0.1f).SetEase(engine::Ease::Linear);
}

void ThrowableManager::RotateFail() {
    ShrinkBackground();
}

// RotateBegin has left the background at 1.1, so each refusal in Throw comes through here as well
// to bring it back to 1.
void ThrowableManager::ShrinkBackground() {
    if (bigBg) Tween::Scale(*bigBg, 1.f, 0.1f).SetEase(engine::Ease::Linear);
}

// --- the throw ---------------------------------------------------------------------------------

engine::Task<> ThrowableManager::Throw() {
    // The refusals before OnActionStart just return. The one after it also raises OnActionEnd, to
    // close the action it has opened.
    if (!LevelManager::CanPlay) {
        ShrinkBackground();
        PeltaHaptic::Vibrate(HapticType::Light, true);
        co_return;
    }
    if (!selector || selector->output.empty()) {
        ShrinkBackground();
        co_return;
    }
    // an empty queue (a level without throws) has no ready stack either
    if (throwableObjects.empty() || !throwableObjects.front() || !throwableObjects.front()->CanThrow) {
        ShrinkBackground();
        PeltaHaptic::Vibrate(HapticType::Light, true);
        co_return;
    }

    _isCanPlay = false;
    LevelEventHandler::OnActionStart.Invoke();
    // The output tested above dates from the selector's last pass, and the table may have turned
    // since. This pass finds the cells under the ray now and may come back empty, hence the second
    // test.
    selector->UpdateList();
    // A copy, because the selector goes on rewriting its output while this coroutine waits for the
    // flight.
    const std::vector<Ref<GridItem>> path = selector->output;
    if (path.empty()) {
        ShrinkBackground();
        LevelEventHandler::OnActionEnd.Invoke();
        PeltaHaptic::Vibrate(HapticType::Light, true);
        co_return;
    }

    if (bigBg) {
        Ref<engine::Transform> background = bigBg;
        Tween::Scale(*bigBg, 1.2f, 0.2f).OnComplete([background] {
            if (background) Tween::Scale(*background, 1.f, 0.2f).SetEase(engine::Ease::Linear);
        });
    }
    const Ref<GridItem> target = path.back();
    // The selector's IsBlocked tests both marks, so passes made during the flight end their path
    // before this cell and a second throw cannot pick it.
    target->Throwing = true;
    target->Animating += 1; // busy until the match check: off every path and every merge

    // All of this happens before the first co_await, so a release during the flight already finds
    // the next stack at the front.
    const Ref<ThrowableObject> head = throwableObjects.front();
    throwableObjects.erase(throwableObjects.begin());
    FixThrows();
    PeltaHaptic::Vibrate(HapticType::Rigid, true);

    co_await Throw_Path(head, path);
    PeltaHaptic::Vibrate(HapticType::Rigid, true);
    // A delay below 1, or no gameParameters, skips the wait and goes straight to the match check.
    if (gameParameters && gameParameters->throwMatchDelay >= 1) co_await engine::Delay(gameParameters->throwMatchDelay);

    // after a level end the cell stays marked: it goes with its board
    if (LevelManager::CanPlay && target && target->InCurrentRound()) {
        // Undoes the two marks set before the flight. Animating is a count and is lowered by one,
        // not zeroed, so what other work has added to it is kept.
        target->Throwing = false;
        target->Animating -= 1;
        target->CheckMatch(true).Forget();
    }
}

// The parameters are taken by value so that they live in the coroutine's frame across its waits.
// The list must hold at least one cell, since its last one is the target.
engine::Task<> ThrowableManager::Throw_Path(Ref<ThrowableObject> throwObject, std::vector<Ref<GridItem>> list) {
    const size_t n = list.size();
    const Ref<GridItem> target = list.back();
    const engine::AnimationCurve& ease = TweenSettings::ThrowPathCurve;

    std::vector<Tween> flights;
    for (const Ref<NormalItem>& piece : throwObject->items) {
        if (!piece) continue;
        // on the cell's stack from the moment it takes off
        piece->transform().SetParent(&target->transform(), engine::WorldPositionStays::Yes);
        target->AddItem(piece.get());

        // through every path cell at the piece's own height, lifted more the farther from the
        // landing, which has no lift
        std::vector<Vector3> waypoints;
        const float height = piece->transform().position().y;
        for (size_t k = 0; k < n; ++k) {
            Vector3 point = list[k]->transform().position();
            point.y = height;
            // For a path of four cells the lifts are 0.70, 0.55, 0.40 and 0. A path of one cell
            // has no lift at all.
            if (k + 1 < n) point.y += static_cast<float>(n - 1 - k) * 0.15f + 0.25f;
            // Waypoints are in the landing cell's space, as the piece is now its child; if the
            // cell moves during the flight, the whole path moves with it.
            waypoints.push_back(target->transform().InverseTransformPoint(point));
        }
        // Zero is the cell's own orientation, so the piece lands aligned with it. The turn takes a
        // fixed 0.5 s, while the flight's time follows from its length: 6 units at 8 a second take
        // 0.75 s.
        flights.push_back(Tween::LocalRotate(piece->transform(), Vector3::zero(), 0.5f).SetEase(ease));
        flights.push_back(
            Tween::LocalPath(piece->transform(), std::move(waypoints), FlightSpeed).SetSpeedBased().SetEase(ease));
    }
    throwObject->DestroySelf(); // its pieces are no longer its children

    // The flights run side by side, so waiting for them in turn ends when the slowest has landed.
    for (const Tween& flight : flights)
        co_await flight;
}
