/*
 * Finds or builds pools by key and passes item requests on to them. Lookups by index or by
 * template all end in GetOrCreatePool, which returns the remembered pool or else finds or creates
 * its scene object, fills it and records it in _pools. Awake or Start takes the same path for the
 * configured templates, depending on initializeMethod.
 */
#include "framework/pool/pool_controller.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/scene_manager.h"
#include "framework/static/extensions/object_extensions.h"

namespace Pelta::Pool {

void PoolController::Awake() {
    // A duplicate still makes its pools before its object goes at the end of the frame.
    MonoSingleton::Awake();
    engine::DontDestroyOnLoad(&gameObject());
    if (initializeMethod == PoolInitializeEnum::WhenCreated) CreateAllAssignedPools();
}

void PoolController::Start() {
    if (initializeMethod == PoolInitializeEnum::WhenStarted) CreateAllAssignedPools();
}

void PoolController::CreateAllAssignedPools() {
    for (const engine::Prefab& itemTemplate : PoolItems)
        GetOrCreatePool("", itemTemplate);
}

Pool* PoolController::GetPool(int index) {
    // A negative index becomes a huge size_t, so at() rejects it too.
    return GetOrCreatePool("", PoolItems.at(static_cast<size_t>(index)));
}
Pool* PoolController::GetPool(const engine::Prefab& itemTemplate) {
    return GetOrCreatePool("", itemTemplate);
}
IPoolItemBase* PoolController::GetPoolItem(int index) {
    return GetPool(index)->GetItem();
}
IPoolItemBase* PoolController::GetPoolItem(const engine::Prefab& itemTemplate) {
    return GetPool(itemTemplate)->GetItem();
}

void PoolController::ReleaseAllItemsInPools() {
    for (auto& [key, pool] : _pools)
        if (pool) pool->ReleaseAllItems();
}

Pool* PoolController::GetOrCreatePool(const std::string& poolName, const engine::Prefab& itemTemplate) {
    const std::string key = "Pool_" + poolName + "_" + itemTemplate.name;
    auto known = std::find_if(_pools.begin(), _pools.end(), [&](const auto& entry) { return entry.first == key; });
    // A known key whose pool was destroyed falls through, and its entry is refilled below, so a
    // key never gets a second entry.
    if (known != _pools.end() && known->second) return known->second.get();

    // An object the scene placed under that name stays where it is.
    engine::GameObject* holder = engine::GameObject::Find(key);
    if (!holder) holder = engine::GameObject::Create(key, &transform());
    // One placed without a Pool gets one rather than failing.
    Pool* pool = ObjectExtensions::GetOrAddComponent<Pool>(holder);
    // A found pool that already has free copies is only topped up: 3 free with a length of 10
    // makes 7 more.
    pool->CheckToCreateBullet(itemTemplate, defaultPoolLength);
    if (known != _pools.end())
        known->second = engine::Ref<Pool>(pool);
    else
        _pools.emplace_back(key, engine::Ref<Pool>(pool));
    return pool;
}

} // namespace Pelta::Pool
