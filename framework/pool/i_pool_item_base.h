// framework/pool/i_pool_item_base.h
// The component a pooled object carries: it knows the pool that made it and goes back there when
// disabled. Enable activates the object; derived items (a particle effect) may do more. The pool
// owns nothing beyond its lists; the scene owns the objects (children of the pool). Main thread only.
//   auto* item = pool->GetItem();            // inactive: place it first
//   item->transform().SetPosition(hit);
//   item->Enable();
//   ...
//   item->Disable();                          // back to its pool, inactive
#pragma once

#include "engine/component.h"
#include "engine/object.h"
#include "engine/transform.h"

namespace Pelta::Pool {

class Pool;

class IPoolItemBase : public engine::Component {
public:
    virtual void AssignPool(Pool* pool);
    virtual void Enable();
    // With `release`, returns the item to its pool first; then deactivates it.
    virtual void Disable(bool release = true);

protected:
    void Awake() override;

    engine::Ref<Pool> _assignedPool;
    engine::Transform* _transform = nullptr; // its own, cached at creation
};

} // namespace Pelta::Pool
