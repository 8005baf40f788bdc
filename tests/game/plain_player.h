// A scripted plain player on the real game scene: it turns the table to the landing cell that best
// joins the front stack's colour (or to any angle it is told), and throws the front stack as a
// release on the board does. It steps the frame loop itself, so a test reads like a session.
// Make it once the game scene is composed: it listens to that scene's events.
//   PlainPlayer player(*runtime, Dt);
//   player.StepUntil([&] { return player.IsBuilt(); }, 5.f);
//   while (!LevelManager::IsEnd && player.WaitUntilSettled() && player.AimBest()) player.Throw();
#pragma once

#include <algorithm>
#include <functional>
#include <memory>

#include "engine/game_object.h"
#include "engine/quaternion.h"
#include "engine/runtime.h"
#include "game/level_event_handler.h"
#include "game/level_manager.h"
#include "game/objects/grid_item.h"
#include "game/objects/throwable_object.h"
#include "game/table_rotater.h"
#include "game/throwable_manager.h"
#include "game/throwable_selector.h"

namespace game_test {

class PlainPlayer {
public:
    PlainPlayer(engine::Runtime& runtime, float dt)
        : _runtime(runtime), _dt(dt), _selector(engine::FindObjectOfType<ThrowableSelector>()) {
        // shared with the listeners, which outlive the player in the scene's events
        auto state = _state;
        LevelEventHandler::OnActionStart.Add([state] {
            ++state->pendingActions;
            ++state->actionsStarted;
        });
        LevelEventHandler::OnActionEnd.Add([state] { state->pendingActions = std::max(0, state->pendingActions - 1); });
        LevelEventHandler::OnTableInitialized.Add([state] { state->built = true; });
        LevelEventHandler::OnLevelStart.Add([state] {
            state->built = false;
            state->pendingActions = 0;
        });
    }

    void Step(int frames = 1) { _runtime.Steps(frames, _dt); }
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds / _dt + 0.5f)); }
    // Steps until `done` holds (tested before each frame); false when `maxSeconds` ran out first.
    bool StepUntil(const std::function<bool()>& done, float maxSeconds) {
        for (int frame = 0; frame < static_cast<int>(maxSeconds / _dt); ++frame) {
            if (done()) return true;
            Step();
        }
        return done();
    }

    // The running level's board has been built (since its start).
    bool IsBuilt() const { return _state->built; }
    // Throws that started (raised OnActionStart) since the player was made.
    int Throws() const { return _state->actionsStarted; }

    // The front stack can be thrown now.
    static bool FrontReady() {
        const ThrowableManager& queue = *ThrowableManager::Instance();
        return !queue.throwableObjects.empty() && queue.throwableObjects.front() &&
               queue.throwableObjects.front()->CanThrow;
    }
    // Until the front stack is ready, or the level ended; false when `maxSeconds` ran out.
    bool WaitUntilReady(float maxSeconds = 10.f) {
        return StepUntil([] { return LevelManager::IsEnd || FrontReady(); }, maxSeconds);
    }
    // As WaitUntilReady, and no action is under way: the board has settled.
    bool WaitUntilSettled(float maxSeconds = 10.f) {
        return StepUntil([this] { return LevelManager::IsEnd || (_state->pendingActions == 0 && FrontReady()); },
                         maxSeconds);
    }

    // How good a landing on `cell` is for a stack whose top piece is `top`: next to the same
    // colour (the taller the better), away from the rim while the inside has room.
    static float Score(GridItem& cell, int top) {
        float score = 0.f;
        for (GridItem* next : cell.GetNeighbours(false, true, false, false)) {
            const int value = next->GetItemValue;
            if (value == top || value == 9 || top == 9)
                score += 2.f + 0.3f * next->GetSameItemCount();
            else if (value != -1)
                score -= 0.4f;
        }
        if (cell.isBorder) score -= 1.f;
        return score;
    }

    // Turns the table to `degrees` and refreshes the landing path; true when there is one.
    bool Turn(float degrees) {
        TableRotater::Instance()->transform().SetRotation(engine::Quaternion::Euler(0.f, degrees, 0.f));
        _selector->UpdateList();
        return !_selector->output.empty();
    }
    // Turns the table to the best landing for the front stack; false when no angle has one.
    bool AimBest() {
        const int top = ThrowableManager::Instance()->throwableObjects.front()->items.back()->Value;
        float bestScore = -1e9f, bestAngle = 0.f;
        for (float angle = 0.f; angle < 360.f; angle += 10.f) {
            if (!Turn(angle)) continue;
            const float score = Score(*_selector->output.back(), top);
            if (score > bestScore) bestScore = score, bestAngle = angle;
        }
        return Turn(bestAngle);
    }
    // Throws the front stack, as the release of a drag on the board does, and steps a frame.
    void Throw() {
        ThrowableManager::Instance()->Throw().Forget();
        Step();
    }

private:
    struct State {
        int pendingActions = 0;
        int actionsStarted = 0;
        bool built = false;
    };

    engine::Runtime& _runtime;
    float _dt;
    ThrowableSelector* _selector; // the scene's, for the player's life
    std::shared_ptr<State> _state = std::make_shared<State>();
};

} // namespace game_test
