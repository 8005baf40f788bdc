/*
 * Moves items between two lists, the free ones and those in use, and changes itemCount together
 * with the free list. CheckToCreateBullet stocks the free list, GetItem takes from its front, and
 * an item's Disable brings it back through ReleaseBullet.
 */
#include "framework/pool/pool.h"

#include <cassert>

#include "framework/static/extensions/list_extensions.h"

namespace Pelta::Pool {

void Pool::CheckToCreateBullet(const engine::Prefab& itemTemplate, int defaultPoolLength) {
    this->itemTemplate = itemTemplate;
    // Only free copies count towards the length: with 4 free and 10 wanted, 6 are made, however
    // many are in use.
    for (int missing = defaultPoolLength - itemCount; missing > 0; --missing)
        InstantiateBullet(true);
}

IPoolItemBase* Pool::InstantiateBullet(bool addToPool) {
    engine::GameObject* copy = engine::Instantiate(itemTemplate, &transform());
    IPoolItemBase* item = copy->GetComponent<IPoolItemBase>();
    assert(item && "a pool template needs an IPoolItemBase on its root object");
    item->AssignPool(this);
    item->Disable(false);
    if (addToPool) {
        items.emplace_back(item);
        ++itemCount;
    }
    return item;
}

IPoolItemBase* Pool::GetItem() {
    // A free copy destroyed behind the pool's back is skipped when it comes up.
    while (itemCount > 0 && !items.front()) {
        items.erase(items.begin());
        --itemCount;
    }
    IPoolItemBase* item = nullptr;
    if (itemCount <= 0) {
        // Goes straight into use, so it skips the free list and its count.
        item = InstantiateBullet(false);
    } else {
        item = items.front().get();
        items.erase(items.begin());
        --itemCount;
    }
    usingItems.emplace_back(item);
    return item;
}

void Pool::ReleaseBullet(IPoolItemBase* item) {
    engine::Ref<IPoolItemBase> ref(item);
    bool added = ListExtensions::PeCheckAdd(items, ref);
    ListExtensions::PeRemove(usingItems, ref);
    if (added) ++itemCount;
}

void Pool::ReleaseAllItems() {
    // A copy: each release takes its item off usingItems. One destroyed while in use is gone.
    std::vector<engine::Ref<IPoolItemBase>> inUse = usingItems;
    for (const engine::Ref<IPoolItemBase>& item : inUse)
        if (item) item->Disable(true);
    // Drops the empty handles of items destroyed while in use, which no release took off.
    usingItems.clear();
}

} // namespace Pelta::Pool
