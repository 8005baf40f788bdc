// app/prefabs/board_prefabs.h
// The templates of the board: the cell, the eight colour pieces and the joker (the special cells'
// children are in box_lock_puppet_prefabs.h). A cell's origin is its top face, so slot 1 of its
// stack sits at its origin; a piece's flip pivot is the middle of its tile, so a hop turns it
// over in place.
//   GridItem* cell = Instantiate<GridItem>(BoardPrefabs::Cell(), position, Quaternion::identity());
//   IItemBase* red = Instantiate<IItemBase>(BoardPrefabs::Piece(1));
#pragma once

#include "engine/prefab.h"

class BoardPrefabs {
public:
    BoardPrefabs() = delete;

    static const engine::Prefab& Cell();
    // Colour `value`, 1 to 8.
    static const engine::Prefab& Piece(int value);
    static const engine::Prefab& Joker();
};
