// framework/pool/pool_controller.h
// Owns one Pool per template, keyed "Pool_" + pool name + "_" + the template's object name (so
// "Pool__Spark"): templates whose objects share a name share a pool. Pools are made for the
// configured templates when the controller is created or started, or on first request, each
// filled to `defaultPoolLength`. A pool object the scene already holds under the key is used where
// it lies. The controller keeps itself across scene loads; a later duplicate removes itself.
// Ownership: the pools and their items are children of the controller (or of the object found).
//   auto* spark = PoolController::Instance()->GetPoolItem(sparkPrefab);
//   PoolController::Instance()->ReleaseAllItemsInPools();   // when a game ends
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/object.h"
#include "engine/prefab.h"
#include "framework/general/mono_singleton.h"
#include "framework/pool/pool.h"
#include "framework/pool/pool_initialize_enum.h"

namespace Pelta::Pool {

class PoolController : public MonoSingleton<PoolController> {
public:
    PoolInitializeEnum initializeMethod = PoolInitializeEnum::WhenCreated;
    std::vector<engine::Prefab> PoolItems; // the configured templates; GetPool(int) indexes them
    int defaultPoolLength = 10;

    void CreateAllAssignedPools();
    // An index outside PoolItems throws std::out_of_range.
    Pool* GetPool(int index);
    Pool* GetPool(const engine::Prefab& itemTemplate);
    IPoolItemBase* GetPoolItem(int index);
    IPoolItemBase* GetPoolItem(const engine::Prefab& itemTemplate);
    void ReleaseAllItemsInPools();

protected:
    void Awake() override;
    void Start() override;

private:
    Pool* GetOrCreatePool(const std::string& poolName, const engine::Prefab& itemTemplate);

    std::vector<std::pair<std::string, engine::Ref<Pool>>> _pools; // by key, in creation order
};

} // namespace Pelta::Pool
