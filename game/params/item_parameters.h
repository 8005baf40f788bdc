// game/params/item_parameters.h
// The factory of everything placed on the board: cells, the eight colour pieces, the joker and
// the locked, puppet and box children, each made from its template. Piece code c of the level
// data becomes a piece through GetNormalItem(c - 1): 0 to 7 the colours, 8 the joker. Every new
// object is a root with no parent: the caller places it. The templates are set by the scene data
// (app/prefabs); the asset is shared.
//   GridItem* cell = items->GetGrid({x, 0, z}, nullptr);
//   IItemBase* piece = items->GetNormalItem(code - 1);
#pragma once

#include <vector>

#include "engine/prefab.h"
#include "engine/transform.h"
#include "engine/vector3.h"

class GridItem;
class IItemBase;
class JokerItem;
class LockedGridItem;
class PuppetGridItem;
class BoxGridItem;

class ItemParameters {
public:
    engine::Prefab gridTemplate;
    std::vector<engine::Prefab> normalItems; // entry k: the piece of colour k + 1
    engine::Prefab lockedGridItem;
    engine::Prefab puppetGridItem;
    engine::Prefab boxGridItem;
    engine::Prefab jokerItem;

    // At `position` in world space, unrotated; `parent` has no effect.
    GridItem* GetGrid(engine::Vector3 position, engine::Transform* parent);
    // 8: the joker; 0 to 7: a colour. Anything else throws std::out_of_range (the level check
    // keeps such codes out of the table).
    IItemBase* GetNormalItem(int type);
    // A colour piece picked at random.
    IItemBase* GetNormalItem();
    JokerItem* GetJokerItem();
    LockedGridItem* GetLockedItem();
    PuppetGridItem* GetPuppetItem();
    BoxGridItem* GetBoxItem();
};
