#include "game/match_handler.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/log.h"
#include "game/grid_helper.h"
#include "game/level_manager.h"
#include "game/objects/grid_item.h"
#include "game/objects/i_item_base.h"
#include "game/objects/joker_item.h"
#include "game/tween_extensions.h"
#include "game/ui/target/target_gui_controller.h"

using engine::Ref;

namespace {

bool IsJoker(const Ref<IItemBase>& piece) {
    return piece->itemType == ItemType::Joker;
}

// The value a joker takes from its surroundings: the topmost colour of the fullest neighbour
// that holds one, else the lowest colour of its own cell; -1 when there is none.
int ChooseJokerValue(GridItem& target) {
    std::vector<GridItem*> candidates;
    for (GridItem* neighbour : target.GetNeighbours(false, true, false, true))
        if (std::any_of(neighbour->items.begin(), neighbour->items.end(), [](const auto& p) { return !IsJoker(p); }))
            candidates.push_back(neighbour);
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const GridItem* a, const GridItem* b) { return a->items.size() > b->items.size(); });
    if (!candidates.empty()) {
        const auto& stack = candidates.front()->items;
        return (*std::find_if(stack.rbegin(), stack.rend(), [](const auto& p) { return !IsJoker(p); }))->Value;
    }
    const auto own = std::find_if(target.items.begin(), target.items.end(), [](const auto& p) { return !IsJoker(p); });
    return own != target.items.end() ? (*own)->Value : -1;
}

// A chain goes on only while play is allowed and its cells' level lasts.
bool Playing(const Ref<GridItem>& cell) {
    return LevelManager::CanPlay && cell && cell->InCurrentRound();
}

} // namespace

engine::Task<> MatchHandler::Match(GridItem* target) {
    // its level has ended: nothing more moves on its board
    if (!target->InCurrentRound()) co_return;
    if (target->Animating > 0 || target->Throwing) co_return; // a struck cell is not refused here
    if (target->GetItemValue == 9) JokerConvert(target, -1);
    // a slow search waits here over frames while the board goes on; each step below re-reads its
    // cells, as it does for cells another chain has changed
    const std::vector<Ref<GridItem>> route = co_await GridHelper::GetAllMatchAsync(target);
    if (route.size() < 2) co_return;

    for (size_t i = 0; i + 1 < route.size(); ++i) {
        co_await SendGridItemsToMatch(route[i].get(), route[i + 1].get());
        const Ref<GridItem>& next = route[i + 1];
        if (!Playing(next) || next->IsBusy()) break;
        co_await engine::NextFrame();
    }
    // the last cell gets its clear test also when the chain stopped early
    co_await SendGridItemsToMatch(route.back().get(), nullptr);
}

engine::Task<> MatchHandler::SendGridItemsToMatch(GridItem* currentGrid, GridItem* nextGrid) {
    const bool isLastStep = nextGrid == nullptr;
    const Ref<GridItem> current(currentGrid);
    const Ref<GridItem> next(nextGrid);
    auto idle = [](const Ref<GridItem>& cell) { return [cell] { return !cell || !cell->IsBusy(); }; };

    co_await engine::NextFrame();
    if (!Playing(current)) co_return;
    if (current->IsBusy()) {
        co_await engine::WaitUntil(idle(current));
        co_await engine::NextFrame();
        if (current) co_await Match(current.get());
        co_return;
    }

    std::vector<IItemBase*> run;
    current->GetSameTopItems(run);
    if (!isLastStep) {
        if (!next) co_return;
        if (next->IsBusy()) {
            co_await engine::WaitUntil(idle(next));
            if (current) co_await Match(current.get());
            co_return;
        }
        // another chain may have emptied the cell since the route was found: nothing moves then
        if (!run.empty()) {
            current->RemoveItem(run);
            if (current->GetItemValue == 9)
                JokerConvert(current.get(), next->GetItemValue == 9 ? -1 : next->GetItemValue);
            else if (next->GetItemValue == 9)
                JokerConvert(next.get(), run.front()->Value);
            for (const Ref<IItemBase>& piece : next->items)
                if (auto* joker = dynamic_cast<JokerItem*>(piece.get())) joker->Convert().Forget();
            co_await TweenExtensions::DOJump(run, next.get(), false);
        }
    } else if (static_cast<int>(run.size()) >= ClearCount) {
        current->RemoveItem(run);
        GridHelper::DamageToNearBoxes(current.get());
        DestroyTask(std::vector<Ref<IItemBase>>(run.begin(), run.end())).Forget();
        co_await engine::Delay(1000);
    }

    if (!current) co_return;
    // what is left below the run has another value: it may start a chain of its own
    if (!current->IsEmpty() && !current->Throwing && current->Animating == 0) {
        co_await engine::NextFrame();
        if (current) co_await Match(current.get());
    }
}

engine::Task<> MatchHandler::DestroyTask(std::vector<Ref<IItemBase>> items) {
    const int round = LevelManager::LevelRound();
    const int n = static_cast<int>(items.size());
    const float total = 1.5f; // seconds for the whole run, whatever its size
    for (int i = 0; i + 1 < n; ++i) {
        if (!items[i]) continue; // gone with its board
        if (items[i]->JokerConverting) co_await engine::Delay(250);
        if (!items[i]) continue;
        // the next piece starts shrinking when this one is half gone
        const float pause = items[i]->DestroySelf(total / static_cast<float>(n), true);
        co_await engine::Delay(static_cast<int>(pause * 1000.f));
    }
    // the lowest piece does not shrink: it flies to the goal and counts for the whole run, but
    // not for a level that ended (or one that began) while the run was shrinking
    if (!items[n - 1] || !LevelManager::IsCurrentRound(round)) co_return;
    TargetGUIController* goal = TargetGUIController::Instance();
    if (!goal) throw std::logic_error("a cleared run needs the scene's TargetGUIController");
    goal->Collect(n, items[n - 1].get());
}

void MatchHandler::JokerConvert(GridItem* target, int targetValue) {
    engine::Log::Info(fmt::format("JokerConvert target value is {0}", targetValue));
    if (targetValue == -1) {
        targetValue = ChooseJokerValue(*target);
        if (targetValue == -1) return; // only jokers, and nothing around to copy: they stay jokers
    }
    for (const Ref<IItemBase>& piece : target->items) {
        if (!IsJoker(piece)) continue;
        piece->itemType = ItemType::Normal;
        piece->Value = targetValue;
        target->GetItemValue = targetValue;
    }
}
