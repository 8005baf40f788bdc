// game/objects/locked_grid_item.h
// The special child of a locked cell: closed to play until a number of pieces have been
// destroyed anywhere on the board (merge clears and booster strikes alike, one per finished
// shrink), then it opens as an open, empty cell with its open look. Opening raises no event and
// starts no match check. While locked its cell reads IsLocked and value 101 with an empty stack.
// The cell build makes and initialises it; it listens to OnItemExlode until it opens or is
// destroyed. The detached opening effect ends by itself.
//   locked->Init(cell, 12);   // opens after the twelfth destroyed piece
#pragma once

#include "engine/component.h"
#include "engine/object.h"
#include "engine/render/particle_system.h"
#include "engine/ui/text.h"

class GridItem;

class LockedGridItem : public engine::Component {
public:
    // --- template ------------------------------------------------------------------------------
    engine::Ref<engine::ParticleSystem> explosionParticle; // plays when the cell opens
    engine::Ref<engine::Text> text;                        // the count

    // Once, from the cell build: the cell and the count from the level data.
    void Init(GridItem* item, int value);
    // One destroyed piece; the flag (merge or booster) does not matter.
    void Damage(bool normalDestroy);

protected:
    void OnDestroy() override;

private:
    void StopListening();

    engine::Ref<GridItem> _gridItem;
    int Value = 0; // pieces still to be destroyed before the cell opens

    int _listener = 0;           // OnItemExlode id, 0 when not listening
    int _listenerGeneration = 0; // the event objects it was added to
};
