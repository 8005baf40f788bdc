// game/lighting_booster.h
// The lightning booster: once its meter is charged it strikes the board. It picks the first
// filled, idle cells in board order (up to lightingMaxTargetCount), blocks them, and strikes
// them one after another, 0.4 s apart: a bolt flies from the fire point to the top of the
// stack, the whole stack leaves its cell at once, its pieces shrink away top first and the
// bottom one flies to the goal counter counting for all of them. Struck pieces raise
// OnItemExlode(false), so they open locked cells but never charge the meter. A firing belongs to
// the level it started in: it stops between strikes when that level ends, and a stack struck
// then counts for nothing.
// One per game scene, found through Instance; it owns its bolts and impact effects.
// Units: seconds and world units.
//   if (booster->CanUse()) booster->Use(firePoint, [] { /* reset */ }, [] { /* pulse */ }).Forget();
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/object.h"
#include "engine/prefab.h"
#include "engine/task.h"
#include "engine/transform.h"
#include "framework/general/lazy_singleton.h"
#include "game/params/game_parameters.h"

class GridItem;
class IItemBase;

class LightingBooster : public Pelta::LazySingleton<LightingBooster> {
public:
    // Set while the booster charges up or strikes; every level load clears it. Nothing reads it.
    static inline bool IsWorking = false;

    // --- scene ---------------------------------------------------------------------------------
    std::shared_ptr<GameParameters> gameParameters; // lightingMaxTargetCount
    engine::Prefab lightingTemplate;                // the bolt
    engine::Prefab crashParticle;                   // the impact effect, gone 1.5 s after it starts

    // True when at least one cell could be struck now.
    bool CanUse() const;
    // One strike sequence. A missing fire point falls back to the meter's. onPartitialEnd runs
    // as each strike starts, onEnd when the sequence is over (also when the level ended).
    engine::Task<> Use(engine::Ref<engine::Transform> firePoint, std::function<void()> onEnd,
                       std::function<void()> onPartitialEnd);

private:
    // The cells the next sequence strikes, in board order.
    std::vector<GridItem*> SelectGrids() const;
    engine::Task<> Destroy(engine::Ref<GridItem> item, engine::Ref<engine::Transform> firePoint);
    // The struck pieces, bottom first: they shrink away top first, then the bottom one flies to
    // the goal, unless the level of `round` has ended meanwhile.
    engine::Task<> DestroyTask(std::vector<engine::Ref<IItemBase>> items, int round);
    engine::Transform* GetLighting();
};
