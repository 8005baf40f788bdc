// game/objects/locked_grid_item.h
// The special child of a locked cell, which opens after a number of piece explosions anywhere
// on the board. For now only what the cell build calls: it marks the cell locked and sits on it;
// the count and the opening come with the special-cells work.
//   locked->Init(cell, 12);
#pragma once

#include "engine/component.h"
#include "engine/object.h"

class GridItem;

class LockedGridItem : public engine::Component {
public:
    void Init(GridItem* item, int value);

private:
    engine::Ref<GridItem> _gridItem;
    int Value = 0; // explosions still needed
};
