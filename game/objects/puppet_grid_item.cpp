#include "game/objects/puppet_grid_item.h"

#include <string>

#include <fmt/format.h>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/tween.h"
#include "framework/static/pelta_haptic.h"
#include "game/level_event_handler.h"
#include "game/level_manager.h"
#include "game/objects/grid_item.h"
#include "game/objects/i_item_base.h"
#include "game/params/item_parameters.h"

using engine::Quaternion;
using engine::Tween;
using engine::Vector3;

engine::Task<> PuppetGridItem::Init(GridItem* item, std::vector<int> value) {
    const engine::CancellationToken token = destroyCancellationToken();
    _gridItem = engine::Ref<GridItem>(item);
    item->IsPuppet = true;
    Value = std::move(value);
    if (text) text->text = std::to_string(Value.size());

    transform().SetParent(&item->transform(), engine::WorldPositionStays::No);
    transform().SetLocalPosition(Vector3::zero());

    co_await engine::NextFrame(token); // the cell build writes 201 meanwhile
    engine::Ref<GridItem> cell = _gridItem;
    if (!cell) co_return;

    for (GridItem* neighbour : cell->GetNeighbours(false, false, false, true))
        _neighbours.emplace_back(neighbour);
    if (_neighbours.empty()) {
        engine::Log::Error(fmt::format("Puppet cell {} has no open neighbour to feed; it stays closed for this level",
                                       cell->gameObject().name));
        co_return;
    }
    _selectedNeighbour =
        _neighbours[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(_neighbours.size())))];

    if (pipePivot) {
        const Vector3 towards = _selectedNeighbour->transform().position() - transform().position();
        if (towards.magnitude() > 0.00001f) pipePivot->SetRotation(Quaternion::LookRotation(towards, Vector3::up()));
    }

    engine::Ref<PuppetGridItem> self(this);
    _listener = LevelEventHandler::OnActionEnd.Add([self] {
        if (self) self->Check().Forget();
    });
    _listenerGeneration = LevelEventHandler::EventsGeneration();
}

engine::Task<> PuppetGridItem::Check() {
    if (Value.empty() || _dispensing) co_return;
    // a neighbour built later in the board still reads empty: the first feed comes with the
    // build's own action end
    if (LevelManager* level = LevelManager::Instance(); level && level->IsBuildingBoard()) co_return;
    if (!_gridItem || !_gridItem->InCurrentRound()) co_return; // its level has ended
    engine::Ref<GridItem> neighbour = _selectedNeighbour;
    if (!neighbour || neighbour->GetItemValue != -1) co_return; // holds pieces, or is special
    const engine::CancellationToken token = destroyCancellationToken();

    // held until the piece is on the neighbour's stack: an overlapping attempt would still read -1
    _dispensing = true;
    const int code = Value.front();
    Value.erase(Value.begin());

    co_await Tween::Scale(transform(), Vector3::one() * 1.1f, 0.2f).SetEase(engine::Ease::InBack).AwaitWith(token);
    if (!neighbour || !neighbour->InCurrentRound()) co_return; // its level ended during the pulse

    IItemBase* piece = LevelManager::Instance()->itemParameters->GetNormalItem(code - 1);
    piece->transform().SetPosition(instantiatePoint ? instantiatePoint->position() : transform().position());
    piece->transform().SetRotation(Quaternion::identity());
    piece->Move(neighbour.get(), true, 1.f, true).Forget(); // joins the neighbour's stack at once
    _dispensing = false;

    co_await Tween::Scale(transform(), Vector3::one(), 0.15f).SetEase(engine::Ease::Linear).AwaitWith(token);
    if (text) text->text = std::to_string(Value.size());

    if (Value.empty()) {
        Pelta::PeltaHaptic::Vibrate(Pelta::HapticType::Soft, true);
        if (_gridItem) {
            _gridItem->IsPuppet = false;
            _gridItem->GetItemValue = -1;
        }
        StopListening();
        engine::Destroy(&gameObject());
        co_return;
    }
    Check().Forget(); // ends at once while the neighbour holds the piece just given
}

void PuppetGridItem::OnDestroy() {
    StopListening();
}

void PuppetGridItem::StopListening() {
    // ids start again on re-created events: an old id could name someone else's listener
    if (_listener != 0 && _listenerGeneration == LevelEventHandler::EventsGeneration())
        LevelEventHandler::OnActionEnd.Remove(_listener);
    _listener = 0;
}
