// framework/pool/pool.h
// Ready-made inactive copies of one template, as children of the pool's object. GetItem hands out
// the oldest free copy (or makes a new one when none is free, so a pool grows and never shrinks);
// the item comes back through its Disable. `itemCount` is the number of free items. A copy that
// was destroyed behind the pool's back is never handed out or released. Main thread only.
//   pool->CheckToCreateBullet(sparkPrefab, 10);   // ten free copies
//   IPoolItemBase* spark = pool->GetItem();
#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/prefab.h"
#include "framework/pool/i_pool_item_base.h"

namespace Pelta::Pool {

class Pool : public engine::Component {
public:
    // Keeps the template and makes free copies until there are `defaultPoolLength`.
    void CheckToCreateBullet(const engine::Prefab& itemTemplate, int defaultPoolLength);
    // The item is still inactive: the caller places it and calls its Enable.
    IPoolItemBase* GetItem();
    // Counted once however often it is released; a second release changes nothing here.
    void ReleaseBullet(IPoolItemBase* item);
    // Disables every item in use, which returns each to the free list.
    void ReleaseAllItems();

    // For inspection.
    const std::vector<engine::Ref<IPoolItemBase>>& Items() const { return items; }
    const std::vector<engine::Ref<IPoolItemBase>>& UsingItems() const { return usingItems; }
    int ItemCount() const { return itemCount; }
    const engine::Prefab& ItemTemplate() const { return itemTemplate; }

private:
    IPoolItemBase* InstantiateBullet(bool addToPool = true);

    engine::Prefab itemTemplate;
    std::vector<engine::Ref<IPoolItemBase>> items;      // free, inactive, oldest first
    std::vector<engine::Ref<IPoolItemBase>> usingItems; // handed out, not yet returned
    int itemCount = 0;                                  // kept equal to items.size()
};

} // namespace Pelta::Pool
