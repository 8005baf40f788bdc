// game/objects/normal_item.h
// A colour piece (and the base of the joker): its place in a stack and its hop. Stack slot k,
// counted from 1 at the bottom, sits 0.195 * (k - 1) above the cell. A hop flips the piece over
// its flip pivot while it arcs one slot above its landing slot, then settles into the slot; it
// counts itself into the target cell's Animating until it lands, so the cell stays busy.
// Destroying the piece mid-hop ends the hop at once (cancelled), unsettled.
//   co_await piece->Move(cell, true, 1.5f, false);   // 0.75 s hop, 0.5625 s flip
#pragma once

#include <vector>

#include "engine/object.h"
#include "engine/transform.h"
#include "game/objects/i_item_base.h"

class NormalItem : public IItemBase {
public:
    float moveDuration = 0.5f;                // seconds a hop lasts before the multiplier
    float jumpHeight = 0.75f;                 // world units of the hop's arc
    engine::Ref<engine::Transform> flipPivot; // template: carries the visible piece
    std::vector<engine::Ref<GridItem>> grids; // every cell the piece added itself to

    // The height of one stack slot.
    static constexpr float Offset = 0.195f;

    engine::Task<> Move(GridItem* gridItem, bool addItem, float durationMultiplier, bool fromPuppet) override;
    void AddItem(GridItem* gridItem, bool setParent) override;
    // The cell's top slot: the slot of the piece that was just added to it.
    engine::Vector3 GetLocalTargetPosition(GridItem* gridItem) override;
    engine::Vector3 GetLocalTargetPosition(int count) override;

private:
    engine::Ref<GridItem> _assignedGridItem;
};
