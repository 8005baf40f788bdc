// framework/pool/pool_items/particle_pool_item.h
// A pooled particle effect that plays once and returns itself: Enable activates the item, plays
// the effect (cleared first when asked), waits `particleDuration` of scaled time and a frame, then
// disables it back into its pool. Enable returns at its first wait. An item destroyed meanwhile
// just ends. The scene sets the effect and the flags. Main thread only.
//   auto* hit = static_cast<ParticlePoolItem*>(PoolController::Instance()->GetPoolItem(hitPrefab));
//   hit->transform().SetPosition(point);
//   hit->Enable();
#pragma once

#include "engine/object.h"
#include "engine/render/particle_system.h"
#include "engine/task.h"
#include "framework/pool/i_pool_item_base.h"

namespace Pelta::Pool {

class ParticlePoolItem : public IPoolItemBase {
public:
    engine::Ref<engine::ParticleSystem> particleItem;
    bool clearOnPlay = false;
    bool stopOnDisable = false;
    float particleDuration = 1.f; // seconds of scaled time before the item returns itself

    void Enable() override;
    void Disable(bool release = true) override;

private:
    engine::Task<> PlayOnce();
};

} // namespace Pelta::Pool
