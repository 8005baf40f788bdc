// game/objects/puppet_grid_item.h
// The special child of a puppet cell, which feeds its queue of pieces into one neighbour. For
// now only what the cell build calls: it marks the cell and sits on it; the dispensing comes with
// the special-cells work.
//   puppet->Init(cell, {7, 8, 9}).Forget();
//   puppet->Check().Forget();
#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/task.h"

class GridItem;

class PuppetGridItem : public engine::Component {
public:
    engine::Task<> Init(GridItem* item, std::vector<int> value);
    // One dispensing attempt.
    engine::Task<> Check();

private:
    engine::Ref<GridItem> _gridItem;
    std::vector<int> Value; // piece codes, entry 0 dispensed next
};
