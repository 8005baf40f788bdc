// game/objects/box_grid_item.h
// The special child of a box cell, which keeps pieces behind glass until neighbouring clears
// break it. For now only what the cell build and the merge chain call: it marks the cell and sits
// on it; the pieces, the damage and the break come with the special-cells work.
//   box->Init(cell, 3, {2, 2, 5});
#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/task.h"

class GridItem;

class BoxGridItem : public engine::Component {
public:
    int boxHealth = 3;

    void Init(GridItem* item, int value, std::vector<int> itemsTypes);
    // One hit from a clear next to the box.
    engine::Task<> Damage();

private:
    engine::Ref<GridItem> _gridItem;
};
