// game/ui/lighting_frame.h
// The booster meter, a frame of the in-game interface. From the third level on (saved level
// index 2 and above) it counts the pieces that merges clear; at the current target it fires the
// lightning booster, pulses with every strike and empties when the strikes are over. The targets
// are the steps of GameParameters::lightingTargetCounters: each firing moves one step on (staying
// on the last), a level end goes back to step 0, and the step is kept in the preferences entry
// "LightingTargetIndex", brought into the list's range when read. Hidden (alpha 0) on the first
// two levels. It does not call the base Initialize, so registering it does not activate it.
// The scene owns the frame and sets its parts; it listens to the level events for the scene's
// life, so it must be initialised after the event hub woke and once the booster exists.
//   meter->Initialize();   // by the UI registry, once
#pragma once

#include <memory>

#include "engine/object.h"
#include "engine/render/particle_system.h"
#include "engine/task.h"
#include "engine/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_particle_system.h"
#include "framework/ui/internal/frame_base.h"
#include "game/params/game_parameters.h"

class LightingBooster;

class LightingFrame : public Pelta::FrameBase {
public:
    // --- scene ---------------------------------------------------------------------------------
    engine::Ref<engine::CanvasGroup> canvasGroup;
    std::shared_ptr<GameParameters> gameParameters; // lightingTargetCounters
    int currentCollectCount = 0;                    // pieces counted toward the next firing
    int targetCollectCount = 10;                    // pieces needed to fire
    engine::Ref<engine::Transform> scalePivot;      // the part that pulses
    engine::Ref<engine::UIParticleSystem> particle; // plays when the meter fires
    engine::Ref<engine::Transform> firePoint;       // where the bolts start; placed by Initialize
    engine::Ref<engine::Image> fillImage;

    void Initialize() override;
    // The end of a strike sequence: empty again and ready to count.
    void BoosterEnd();

    // The preferences entry of the step reached.
    static constexpr const char* TargetIndexKey = "LightingTargetIndex";

private:
    void LevelStart();
    void LevelEnd(bool win);
    void AnyItemExploded(bool normalDestroy);
    engine::Task<> LightUp();
    void OnFireAny();
    void UpdateUI();

    // The stored step, within the target list (0 for an empty list).
    int CurrentTargetIndex() const;
    void SetCurrentTargetIndex(int value);
    // The target of step `index`; keeps the current one when the list is empty.
    int TargetAt(int index) const;

    engine::Ref<LightingBooster> _lightingBooster;
    bool _isWorking = false; // from a firing until its strikes are over
    engine::Ref<engine::Canvas> _canvas;
};
