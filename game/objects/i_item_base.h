// game/objects/i_item_base.h
// One stacked piece: its value (1 to 8 a colour, 9 the joker), its kind, the trail gradient of
// its flight to the goal, and the operations every piece answers. The base moves nothing and
// knows no slots; NormalItem gives the hop and the slots, JokerItem the joker's look. Every piece
// shrinks away the same way (DestroySelf). The scene owns the piece's object; a cell or a stack
// only lists it.
//   float pause = piece->DestroySelf(0.3f, true);   // 0.15: the gap before the next shrink
//   co_await piece->Move(cell, true, 1.f, false);   // NormalItem: the hop into `cell`
#pragma once

#include "engine/cancellation.h"
#include "engine/component.h"
#include "engine/gradient.h"
#include "engine/task.h"
#include "engine/vector3.h"
#include "game/objects/item_type.h"

class GridItem;

class IItemBase : public engine::Component {
public:
    ItemType itemType = ItemType::None; // template
    engine::Gradient gradient;          // template: the trail to the goal counter
    int Value = 0;                      // template; only joker conversion changes it
    bool JokerConverting = false;       // a joker is showing its conversion

    // The hop into `gridItem`. The base completes at once and does nothing.
    virtual engine::Task<> Move(GridItem* gridItem, bool addItem, float durationMultiplier, bool fromPuppet);
    // Stack bookkeeping; the base does nothing.
    virtual void AddItem(GridItem* gridItem, bool setParent);
    // The base: the cell's world position.
    virtual engine::Vector3 GetLocalTargetPosition(GridItem* gridItem);
    // The base: zero.
    virtual engine::Vector3 GetLocalTargetPosition(int count);
    // Shrinks the piece to nothing over `time` seconds, then raises OnItemExlode(normalDestroy)
    // (unless the level it was made in has ended), plays a rigid haptic and destroys the piece.
    // Returns time / 2 at once: the caller's pause before the next shrink. Callers take the
    // piece off its stack first.
    virtual float DestroySelf(float time, bool normalDestroy);

protected:
    void Awake() override;

    engine::CancellationToken _cancellationToken; // fires when the piece is destroyed

private:
    int _levelRound = 0; // LevelManager::LevelRound() when the piece was made
};
