#include "game/objects/puppet_grid_item.h"

#include "engine/transform.h"
#include "game/objects/grid_item.h"

engine::Task<> PuppetGridItem::Init(GridItem* item, std::vector<int> value) {
    _gridItem = engine::Ref<GridItem>(item);
    item->IsPuppet = true;
    Value = std::move(value);
    transform().SetParent(&item->transform(), engine::WorldPositionStays::No);
    transform().SetLocalPosition(engine::Vector3::zero());
    co_return;
}

engine::Task<> PuppetGridItem::Check() {
    co_return;
}
