#include "game/lighting_booster.h"

#include "engine/game_object.h"
#include "engine/runtime.h"
#include "engine/tween.h"
#include "game/level_manager.h"
#include "game/objects/grid_item.h"
#include "game/objects/i_item_base.h"
#include "game/tween_settings.h"
#include "game/ui/lighting_frame.h"
#include "game/ui/target/target_gui_controller.h"

using engine::Ref;
using engine::Vector3;

namespace {

constexpr int StrikeInterval = 400;   // ms from one strike to the next
constexpr int EndPause = 500;         // ms after the last strike's interval
constexpr float BoltDuration = 0.6f;  // seconds from the fire point to the stack
constexpr float BoltLift = 0.3f;      // world units above the top piece
constexpr int ImpactPause = 250;      // ms the bolt stays on the stack
constexpr float CrashLifetime = 1.5f; // seconds
constexpr float ShrinkTotal = 1.5f;   // seconds shared by a struck stack's pieces

bool IsTarget(const GridItem& cell) {
    return cell.Animating <= 0 && !cell.Throwing && !cell.items.empty();
}

} // namespace

// --- choosing ---------------------------------------------------------------------------------

std::vector<GridItem*> LightingBooster::SelectGrids() const {
    std::vector<GridItem*> selected;
    LevelManager* level = LevelManager::Instance();
    if (!level) return selected;
    const int limit = gameParameters ? gameParameters->lightingMaxTargetCount : 0;
    for (const Ref<GridItem>& cell : level->Grids()) {
        if (!cell || !IsTarget(*cell)) continue;
        selected.push_back(cell.get());
        if (static_cast<int>(selected.size()) >= limit) break; // tested after the take: 0 still takes one
    }
    return selected;
}

bool LightingBooster::CanUse() const {
    return !SelectGrids().empty();
}

// --- the sequence -----------------------------------------------------------------------------

engine::Task<> LightingBooster::Use(Ref<engine::Transform> firePoint, std::function<void()> onEnd,
                                    std::function<void()> onPartitialEnd) {
    IsWorking = true;
    const engine::CancellationToken token = destroyCancellationToken();
    const int round = LevelManager::LevelRound();
    // the level this firing belongs to is over, or another one began meanwhile
    auto levelOver = [round] { return LevelManager::IsEnd || !LevelManager::IsCurrentRound(round); };

    if (!firePoint)
        if (LightingFrame* meter = engine::FindObjectOfType<LightingFrame>(true)) firePoint = meter->firePoint;

    std::vector<Ref<GridItem>> selected;
    for (GridItem* cell : SelectGrids()) {
        cell->BlockMatch = true;
        selected.emplace_back(cell);
    }

    for (const Ref<GridItem>& cell : selected) {
        Destroy(cell, firePoint).Forget();
        if (onPartitialEnd) onPartitialEnd();
        co_await engine::Delay(StrikeInterval, token);
        if (levelOver()) break; // the cells not struck keep their block until the board goes
    }
    if (!levelOver()) co_await engine::Delay(EndPause, token);

    if (onEnd) onEnd();
    IsWorking = false;
}

// --- one strike -------------------------------------------------------------------------------

engine::Task<> LightingBooster::Destroy(Ref<GridItem> item, Ref<engine::Transform> firePoint) {
    const engine::CancellationToken token = destroyCancellationToken();
    const int round = LevelManager::LevelRound();
    if (!item) co_return;
    if (item->items.empty()) { // emptied since it was chosen: nothing to strike
        item->BlockMatch = false;
        co_return;
    }

    // without a meter in the scene the bolt comes straight down from above the cell
    const Vector3 from = firePoint ? firePoint->position() : item->transform().position() + Vector3::up() * 5.f;
    Ref<engine::Transform> bolt(GetLighting());
    bolt->SetPosition(from);
    const Vector3 top = item->items.back()->transform().position() + Vector3::up() * BoltLift;

    std::vector<Ref<IItemBase>> pieces(item->items.begin(), item->items.end());
    std::vector<IItemBase*> struck;
    for (const Ref<IItemBase>& piece : pieces)
        struck.push_back(piece.get());
    item->RemoveItem(struck); // the cell is empty from now on; the pieces stay until they shrink

    std::vector<Vector3> path{top}; // from the fire point, where the bolt stands
    co_await engine::Tween::Path(*bolt, std::move(path), BoltDuration)
        .SetEase(TweenSettings::LightingPathEase)
        .AwaitWith(token);
    if (bolt) {
        engine::GameObject* crash =
            engine::Instantiate(crashParticle, bolt->position(), engine::Quaternion::identity());
        engine::Destroy(crash, CrashLifetime);
    }
    co_await engine::Delay(ImpactPause, token);
    if (bolt) engine::Destroy(&bolt->gameObject());

    co_await DestroyTask(std::move(pieces), round);
    if (item) item->BlockMatch = false;
}

engine::Task<> LightingBooster::DestroyTask(std::vector<Ref<IItemBase>> items, int round) {
    const engine::CancellationToken token = destroyCancellationToken();
    const size_t n = items.size();
    if (n == 0) co_return;
    const float shrink = ShrinkTotal / static_cast<float>(n);
    for (size_t i = n - 1; i >= 1; --i) {
        if (!items[i]) continue; // gone with its board
        const float pause = items[i]->DestroySelf(shrink, false);
        co_await engine::Delay(static_cast<int>(pause * 1000.f), token); // whole milliseconds, truncated
    }
    // the stack counts only for the level it was struck in
    if (!items[0] || !LevelManager::IsCurrentRound(round)) co_return;
    if (TargetGUIController* goal = TargetGUIController::Instance()) goal->Collect(static_cast<int>(n), items[0].get());
}

engine::Transform* LightingBooster::GetLighting() {
    return &engine::Instantiate(lightingTemplate)->transform();
}
