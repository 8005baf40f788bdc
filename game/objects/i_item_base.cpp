#include "game/objects/i_item_base.h"

#include "engine/game_object.h"
#include "engine/tween.h"
#include "framework/static/pelta_haptic.h"
#include "game/level_event_handler.h"
#include "game/level_manager.h"
#include "game/objects/grid_item.h"
#include "game/tween_settings.h"

void IItemBase::Awake() {
    _cancellationToken = destroyCancellationToken();
    _levelRound = LevelManager::LevelRound();
}

engine::Task<> IItemBase::Move(GridItem*, bool, float, bool) {
    co_return;
}

void IItemBase::AddItem(GridItem*, bool) {}

engine::Vector3 IItemBase::GetLocalTargetPosition(GridItem* gridItem) {
    return gridItem->transform().position();
}

engine::Vector3 IItemBase::GetLocalTargetPosition(int) {
    return engine::Vector3::zero();
}

float IItemBase::DestroySelf(float time, bool normalDestroy) {
    engine::Ref<IItemBase> self(this);
    const int round = _levelRound;
    engine::Tween::Scale(transform(), engine::Vector3::zero(), time)
        .SetEase(TweenSettings::ItemDestroyEase)
        .OnComplete([self, normalDestroy, round] {
            // a piece destroyed meanwhile (its board torn down) has its tween killed: no event;
            // one that ends after its level did opens no lock and charges no meter
            if (LevelManager::IsCurrentRound(round)) LevelEventHandler::OnItemExlode.Invoke(normalDestroy);
            Pelta::PeltaHaptic::Vibrate(Pelta::HapticType::Rigid, true);
            if (self) engine::Destroy(&self->gameObject());
        });
    return time * 0.5f;
}
