#include "game/objects/box_grid_item.h"

#include "engine/transform.h"
#include "game/objects/grid_item.h"

void BoxGridItem::Init(GridItem* item, int value, std::vector<int>) {
    boxHealth = value;
    _gridItem = engine::Ref<GridItem>(item);
    item->IsBox = true;
    transform().SetParent(&item->transform(), engine::WorldPositionStays::No);
    transform().SetLocalPosition(engine::Vector3::zero());
}

engine::Task<> BoxGridItem::Damage() {
    co_return;
}
