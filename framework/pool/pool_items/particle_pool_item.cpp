#include "framework/pool/pool_items/particle_pool_item.h"

#include "engine/game_object.h"

namespace Pelta::Pool {

void ParticlePoolItem::Enable() {
    PlayOnce().Forget();
}

engine::Task<> ParticlePoolItem::PlayOnce() {
    // Items leave their pool inactive, and an inactive effect shows nothing.
    gameObject().SetActive(true);
    if (clearOnPlay) particleItem->Clear();
    particleItem->Play();
    co_await engine::WaitForSeconds(particleDuration);
    co_await engine::NextFrame();
    if (IsDestroyQueued()) co_return;
    Disable(true);
}

void ParticlePoolItem::Disable(bool release) {
    if (stopOnDisable) particleItem->Stop();
    IPoolItemBase::Disable(release);
}

} // namespace Pelta::Pool
