/*
 * Counts OnItemExlode events down and opens the cell at zero. Init subscribes and Damage runs once
 * per event; both the opening and OnDestroy end in StopListening, where the zeroed id makes a
 * second call do nothing.
 */
#include "game/objects/locked_grid_item.h"

#include <string>

#include "engine/game_object.h"
#include "engine/transform.h"
#include "framework/static/pelta_haptic.h"
#include "game/level_event_handler.h"
#include "game/objects/grid_item.h"

namespace {

constexpr float EffectLifetime = 3.f; // seconds the detached opening effect stays

} // namespace

void LockedGridItem::Init(GridItem* item, int value) {
    item->SetMaterial(true);
    _gridItem = engine::Ref<GridItem>(item);
    item->IsLocked = true;

    Value = value;
    if (text) text->text = std::to_string(Value);

    engine::Ref<LockedGridItem> self(this);
    // The closure tests a Ref, so an event arriving after this object is destroyed is ignored.
    _listener = LevelEventHandler::OnItemExlode.Add([self](bool normalDestroy) {
        if (self) self->Damage(normalDestroy);
    });
    _listenerGeneration = LevelEventHandler::EventsGeneration();

    transform().SetParent(&item->transform(), engine::WorldPositionStays::No);
    transform().SetLocalPosition(engine::Vector3::zero());
}

void LockedGridItem::Damage(bool) {
    if (_listener == 0) return; // opened already; a snapshot of the listeners may still call
    Value -= 1;
    if (text) text->text = std::to_string(Value);
    // A count of 1 opens on this event; so does a starting count of 0 or less.
    if (Value > 0) return;

    if (explosionParticle) {
        // Detached first, so the effect outlives this object's destruction below.
        explosionParticle->transform().SetParent(nullptr, engine::WorldPositionStays::Yes);
        explosionParticle->Play();
        engine::Destroy(&explosionParticle->gameObject(), EffectLifetime);
    }
    Pelta::PeltaHaptic::Vibrate(Pelta::HapticType::Soft, true);

    if (_gridItem) {
        _gridItem->IsLocked = false;
        _gridItem->GetItemValue = -1;
        _gridItem->SetMaterial(false);
    }
    // Clears the id right away, which the guard at the top needs to turn down further events.
    StopListening();
    engine::Destroy(&gameObject());
}

void LockedGridItem::OnDestroy() {
    StopListening();
}

void LockedGridItem::StopListening() {
    // ids start again on re-created events: an old id could name someone else's listener
    if (_listener != 0 && _listenerGeneration == LevelEventHandler::EventsGeneration())
        LevelEventHandler::OnItemExlode.Remove(_listener);
    _listener = 0;
}
