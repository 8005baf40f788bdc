/*
 * Ties a pooled object to its pool and switches its game object on and off.
 */
#include "framework/pool/i_pool_item_base.h"

#include "engine/game_object.h"
#include "framework/pool/pool.h"

namespace Pelta::Pool {

void IPoolItemBase::Awake() {
    _transform = &transform();
}

void IPoolItemBase::AssignPool(Pool* pool) {
    _assignedPool = engine::Ref<Pool>(pool);
}

void IPoolItemBase::Enable() {
    gameObject().SetActive(true);
}

void IPoolItemBase::Disable(bool release) {
    // InstantiateBullet passes false to deactivate a new copy without listing it.
    if (release) _assignedPool->ReleaseBullet(this);
    gameObject().SetActive(false);
}

} // namespace Pelta::Pool
