#include "game/objects/jelly_controller.h"

#include <algorithm>
#include <string>

#include "engine/game_object.h"
#include "game/objects/grid_item.h"
#include "game/objects/i_item_base.h"

void JellyController::Awake() {
    _gridItem = engine::Ref<GridItem>(GetComponent<GridItem>());
    jellyDataArray.clear();
}

void JellyController::Update() {
    if (_gridItem->Animating < 1 || _gridItem->Throwing) {
        CheckChildChange();
        CalculateVelocity();
        FixBottomPositions(false);
    } else {
        // pieces are hopping in: the speed of the last measurement goes on
        CheckChildChange();
        StepFilters();
        FixBottomPositions(true);
    }
}

void JellyController::LateUpdate() {
    StepFilters();
}

void JellyController::CheckChildChange() {
    const auto& items = _gridItem->items;
    const int count = static_cast<int>(items.size());
    if (count == _childCount) return;
    _childCount = count;
    jellyDataArray.clear(); // refilled in place: no allocation once the capacity is there
    for (int i = 1; i < count; ++i) {
        JellyData* jelly = items[i]->GetComponentInChildren<JellyData>(true);
        if (!jelly)
            throw engine::MissingReferenceError("JellyController: the piece at stack position " + std::to_string(i) +
                                                " of " + gameObject().name + " has no JellyData");
        jellyDataArray.emplace_back(jelly);
        jelly->Awake();
    }
    // the filter goes on from where each upper point is, so a rebuild does not jump
    for (auto& jelly : jellyDataArray)
        jelly->target = jelly->top->position();
}

void JellyController::CalculateVelocity() {
    const engine::Vector3 p = transform().position();
    const float speed = std::min(engine::Vector3::Distance(_pos, p), MaxSpeed);
    _pos = p;
    for (auto& jelly : jellyDataArray)
        if (jelly) jelly->SetVelocity(speed, _gridItem->Throwing);
}

void JellyController::FixBottomPositions(bool local) {
    if (jellyDataArray.empty()) return;
    if (jellyDataArray[0]) jellyDataArray[0]->bottom->SetLocalPosition(engine::Vector3::zero());
    for (size_t i = 1; i < jellyDataArray.size(); ++i) {
        JellyData* jelly = jellyDataArray[i].get();
        if (!jellyDataArray[i]) continue;
        if (local) {
            jelly->bottom->SetLocalPosition(engine::Vector3::zero());
            continue;
        }
        if (!jellyDataArray[i - 1]) continue;
        // under the trailing upper point of the piece below, at its own height
        const engine::Vector3 below = jellyDataArray[i - 1]->top->position();
        jelly->bottom->SetPosition({below.x, jelly->transform().position().y, below.z});
    }
}

void JellyController::StepFilters() {
    for (auto& jelly : jellyDataArray)
        if (jelly) jelly->ManualUpdate(1.f);
}
