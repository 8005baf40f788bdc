#include "game/objects/locked_grid_item.h"

#include "engine/transform.h"
#include "game/objects/grid_item.h"

void LockedGridItem::Init(GridItem* item, int value) {
    item->SetMaterial(true);
    _gridItem = engine::Ref<GridItem>(item);
    item->IsLocked = true;
    Value = value;
    transform().SetParent(&item->transform(), engine::WorldPositionStays::No);
    transform().SetLocalPosition(engine::Vector3::zero());
}
