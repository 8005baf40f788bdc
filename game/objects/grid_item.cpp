/*
 * Builds one board cell from its level record, keeps its stack of pieces and starts merge chains
 * from it. The stack runs bottom to top, and its value normally follows the top piece, with -1 for
 * an empty cell; locked, puppet and box cells carry a marker value over an empty stack instead.
 * CheckMatch hands the cell to MatchHandler, which comes back for neighbours, the top run and
 * removals while the chain runs. Each cell remembers the level round it was made in, so checks and
 * chains that outlive their board stop without touching the next level.
 */
#include "game/objects/grid_item.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/physics/physics.h"
#include "engine/tween.h"
#include "game/level_event_handler.h"
#include "game/level_manager.h"
#include "game/match_handler.h"
#include "game/objects/box_grid_item.h"
#include "game/objects/i_item_base.h"
#include "game/objects/locked_grid_item.h"
#include "game/objects/puppet_grid_item.h"
#include "game/params/item_parameters.h"

using engine::Ease;
using engine::Tween;
using engine::Vector3;

namespace {

constexpr float NeighbourRadius = 1.1f; // meets neighbours at 1, not the second ring at sqrt(3)

} // namespace

// --- building ---------------------------------------------------------------------------------

void GridItem::Awake() {
    // Taken once and not refreshed here: when the round moves on, this cell stays on its old
    // number and InCurrentRound turns false.
    _levelRound = LevelManager::LevelRound();
}

bool GridItem::InCurrentRound() const {
    return LevelManager::IsCurrentRound(_levelRound);
}

// The record and the callback are taken by value, so the coroutine keeps its own copies across the
// waits in Build.
engine::Task<> GridItem::Create(int _shapeIndex, int index_, GridData gridData, float delay,
                                std::function<void()> end) {
    isBorder = gridData.isBorder;
    if (selectableObject) selectableObject->gameObject().SetActive(false);
    shapeIndex = _shapeIndex;
    index = index_;
    gameObject().name = fmt::format("Grid_{0}_{1}", shapeIndex, index);

    IsClosed = gridData.isClosed;
    // A closed cell keeps its name and index but is switched off and gets no content; end runs at
    // once, and GetNeighbours passes over the cell.
    if (IsClosed) {
        gameObject().SetActive(false);
        if (end) end();
        co_return;
    }

    try {
        co_await Build(std::move(gridData), delay);
    } catch (const engine::OperationCanceled&) {
        // torn down with its board: nothing to report
    } catch (const std::exception& e) {
        engine::Log::Error(fmt::format("Cell Grid_{}_{} could not be built: {}. It stays as far as it got.", shapeIndex,
                                       index, e.what()));
    }
    // also after a failure: the board build waits for every cell
    if (end) end();
}

// The record's contents are tested in a fixed order: pieces, locked, puppet, box. The first that
// applies wins, so a record with pieces ignores the other three flags.
engine::Task<> GridItem::Build(GridData gridData, float delay) {
    LevelManager* level = LevelManager::Instance();
    if (!level || !level->itemParameters)
        throw std::runtime_error("the scene has no LevelManager with an item factory");
    const std::shared_ptr<ItemParameters> factory = level->itemParameters;
    const engine::CancellationToken token = destroyCancellationToken();

    // The delay is applied only to this opening tween; a cell without the object goes straight to
    // its contents.
    if (openningObject) {
        openningObject->SetLocalScale(Vector3::zero());
        co_await Tween::Scale(*openningObject, Vector3::one(), 0.15f)
            .SetEase(Ease::OutBack)
            .SetDelay(delay)
            .AwaitWith(token);
    }

    if (!gridData.items.empty()) {
        std::vector<Tween> scaleIns;
        for (size_t i = 0; i < gridData.items.size(); ++i) {
            // Piece codes in the record start at 1 and the factory is asked for code - 1, so code
            // 2 requests 1.
            IItemBase* piece = factory->GetNormalItem(gridData.items[i] - 1);
            // The piece joins the stack before its place is asked for, the same order
            // BoxGridItem::Release keeps.
            AddItem(piece);
            piece->transform().SetParent(&transform(), engine::WorldPositionStays::No);
            piece->transform().SetLocalPosition(piece->GetLocalTargetPosition(this));
            piece->transform().SetLocalScale(Vector3::zero());
            scaleIns.push_back(Tween::Scale(piece->transform(), Vector3::one(), 0.2f)
                                   .SetEase(Ease::Linear)
                                   .SetDelay(0.1f * static_cast<float>(i)));
        }
        // Waiting starts only after the loop, so the whole stack is in place, at scale zero,
        // before the first wait. Three pieces get delays of 0, 0.1 and 0.2 s.
        for (const Tween& scaleIn : scaleIns)
            co_await scaleIn.AwaitWith(token);
    } else if (gridData.isLockedObject) {
        LockedGridItem* locked = factory->GetLockedItem();
        _lockedGridItem = engine::Ref<LockedGridItem>(locked);
        locked->Init(this, gridData.lockedObjectValue);
        // A marker, as are 201 and 301 below: no piece is added, so RefreshValue would overwrite
        // it with -1. Both RemoveItem overloads that take pieces refresh even when they remove
        // nothing.
        GetItemValue = 101;
        locked->transform().SetLocalScale(Vector3::zero());
        co_await Tween::Scale(locked->transform(), Vector3::one(), 0.2f).SetEase(Ease::OutBack).AwaitWith(token);
    } else if (gridData.isPuppet) {
        PuppetGridItem* puppet = factory->GetPuppetItem();
        _puppetGridItem = engine::Ref<PuppetGridItem>(puppet);
        puppet->Init(this, gridData.puppetObjectValue).Forget(); // a copy: a replay starts full
        GetItemValue = 201;
        puppet->transform().SetLocalScale(Vector3::zero());
        co_await Tween::Scale(puppet->transform(), Vector3::one(), 0.15f).SetEase(Ease::Linear).AwaitWith(token);
        // The puppet may have gone during the wait above, so its Ref is tested again.
        if (_puppetGridItem) _puppetGridItem->Check().Forget();
    } else if (gridData.isBox) {
        BoxGridItem* box = factory->GetBoxItem();
        _boxGridItem = engine::Ref<BoxGridItem>(box);
        box->Init(this, gridData.boxHealth, gridData.boxObjectValue);
        GetItemValue = 301;
        box->transform().SetLocalScale(Vector3::zero());
        co_await Tween::Scale(box->transform(), Vector3::one(), 0.15f).SetEase(Ease::OutBack).AwaitWith(token);
    }
}

// --- the match check --------------------------------------------------------------------------

engine::Task<> GridItem::CheckMatch(bool canSendActionEvent) {
    if (IsBusy() || !InCurrentRound()) co_return; // declined, not queued: no event either
    // An empty cell has nothing to match, but the action still counts as ended.
    if (GetItemValue == -1) {
        if (canSendActionEvent) LevelEventHandler::OnActionEnd.Invoke();
        co_return;
    }
    // A marker value over an empty stack ends up here. A box therefore resets the value to -1 and
    // adds its pieces before it calls CheckMatch.
    if (items.empty())
        throw std::logic_error(
            fmt::format("CheckMatch on {} with value {} and no pieces", gameObject().name, GetItemValue));

    // With -1 the joker takes its colour from the surroundings; if no colour is found, the chain
    // starts with the jokers unchanged.
    if (items.back()->itemType == ItemType::Joker) MatchHandler::JokerConvert(this, -1);
    co_await MatchHandler::Match(this); // the whole chain, nested chains included
    // a chain that outlived its level must not start the next level's fail check or puppet feed
    if (canSendActionEvent && InCurrentRound()) LevelEventHandler::OnActionEnd.Invoke();
}

// --- neighbours -------------------------------------------------------------------------------

std::vector<GridItem*> GridItem::GetNeighbours(bool checkForSame, bool checkLocked, bool jokerConvert,
                                               bool checkBlockMatch) {
    // Cells come back in the order of the physics query. A caller that needs a ranking sorts them
    // itself, as the joker's choice of value does by stack size.
    std::vector<GridItem*> neighbours;
    for (engine::Collider* collider : engine::Physics::OverlapSphere(transform().position(), NeighbourRadius)) {
        if (&collider->gameObject() == &gameObject()) continue;
        GridItem* cell = collider->GetComponent<GridItem>();
        // only cells carry colliders near the board; anything else is not a neighbour
        if (!cell || cell == this || cell->IsClosed) continue;
        if (checkBlockMatch && cell->BlockMatch) continue;
        if (checkLocked && (cell->IsLocked || cell->IsPuppet || cell->IsBox)) continue;
        // This changes the neighbour during a query. If this cell's value is 3, a neighbour at 9
        // has its jokers turned to 3 and then passes the same-value test. The block and lock
        // filters come first, so cells they reject are not converted.
        if (jokerConvert && cell->GetItemValue == 9) MatchHandler::JokerConvert(cell, GetItemValue);
        // A neighbour still at 9 passes as a match for whatever value this cell has.
        if (checkForSame && cell->GetItemValue != GetItemValue && cell->GetItemValue != 9) continue;
        neighbours.push_back(cell);
    }
    return neighbours;
}

// --- the stack --------------------------------------------------------------------------------

void GridItem::RefreshValue() {
    GetItemValue = items.empty() ? -1 : items.back()->Value;
}

// Changes the stack and value only; the caller parents and places the piece. The piece must not be
// null, since its value is read.
void GridItem::AddItem(IItemBase* item) {
    items.emplace_back(item);
    GetItemValue = item->Value;
}

IItemBase* GridItem::RemoveItem() {
    if (items.empty()) throw std::logic_error(fmt::format("RemoveItem on the empty stack of {}", gameObject().name));
    IItemBase* top = items.back().get();
    items.pop_back();
    RefreshValue();
    return top;
}

// Takes the piece from any depth, and returns it even when it was not on the stack.
IItemBase* GridItem::RemoveItem(IItemBase* item) {
    auto found = std::find_if(items.begin(), items.end(), [item](const auto& piece) { return piece.Is(item); });
    if (found != items.end()) items.erase(found);
    RefreshValue();
    return item;
}

// The remaining pieces keep their order. Taking both 5s from 2, 2, 5, 5 leaves the value at 2;
// taking the whole stack, as a lightning strike does, leaves -1.
void GridItem::RemoveItem(const std::vector<IItemBase*>& item) {
    std::erase_if(
        items, [&item](const auto& piece) { return std::find(item.begin(), item.end(), piece.get()) != item.end(); });
    RefreshValue();
}

// Fills the list topmost first, so 2, 5, 5 gives the two 5s with the lower one last; MatchHandler
// relies on that to send the lowest piece to the goal. The comparison uses the cell's value, so a
// marker cell yields an empty list.
void GridItem::GetSameTopItems(std::vector<IItemBase*>& sameItems) const {
    sameItems.clear();
    const int value = GetItemValue;
    for (auto piece = items.rbegin(); piece != items.rend() && (*piece)->Value == value; ++piece)
        sameItems.push_back(piece->get());
}

// Stops by the same rule as GetSameTopItems, so the count equals the size of that run.
int GridItem::GetSameItemCount() const {
    if (items.empty()) return 0;
    const int value = GetItemValue;
    int count = 0;
    for (auto piece = items.rbegin(); piece != items.rend() && (*piece)->Value == value; ++piece)
        ++count;
    return count;
}

// --- look -------------------------------------------------------------------------------------

void GridItem::SetSelectable(bool value) {
    if (!selectableObject) return;
    selectableObject->gameObject().SetActive(value);
}

void GridItem::SetMaterial(bool locked) {
    // Replaces the renderer's whole material list, not a single slot.
    if (renderer) renderer->sharedMaterials = locked ? lockedMaterials : normalMaterials;
}
