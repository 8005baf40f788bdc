#include "framework/pool/pool.h"

#include <algorithm>
#include <cassert>

#include "framework/static/extensions/list_extensions.h"

namespace Pelta::Pool {

void Pool::CheckToCreateBullet(const engine::Prefab& itemTemplate, int defaultPoolLength) {
    this->itemTemplate = itemTemplate;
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
    DropDestroyed();
    IPoolItemBase* item = nullptr;
    if (itemCount <= 0) {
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
    DropDestroyed();
    // A copy: each release takes its item off usingItems.
    std::vector<engine::Ref<IPoolItemBase>> inUse = usingItems;
    for (const engine::Ref<IPoolItemBase>& item : inUse)
        item->Disable(true);
    usingItems.clear();
}

void Pool::DropDestroyed() {
    auto gone = [](const engine::Ref<IPoolItemBase>& item) { return !item; };
    std::erase_if(usingItems, gone);
    std::erase_if(items, gone);
    itemCount = static_cast<int>(items.size());
}

} // namespace Pelta::Pool
