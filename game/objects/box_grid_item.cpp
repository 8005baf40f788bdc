#include "game/objects/box_grid_item.h"

#include <string>

#include "engine/game_object.h"
#include "framework/static/pelta_haptic.h"
#include "game/level_manager.h"
#include "game/objects/grid_item.h"
#include "game/objects/i_item_base.h"
#include "game/params/item_parameters.h"

using engine::Vector3;

namespace {

constexpr float EffectLifetime = 5.f; // seconds a detached crack or break effect stays

} // namespace

void BoxGridItem::Init(GridItem* item, int value, std::vector<int> itemsTypes) {
    boxHealth = value;
    _gridItem = engine::Ref<GridItem>(item);
    item->IsBox = true;

    transform().SetParent(&item->transform(), engine::WorldPositionStays::No);
    transform().SetLocalPosition(Vector3::zero());
    if (text) text->text = std::to_string(boxHealth);

    ItemParameters& factory = *LevelManager::Instance()->itemParameters;
    for (size_t i = 0; i < itemsTypes.size(); ++i) {
        IItemBase* piece = factory.GetNormalItem(itemsTypes[i] - 1);
        piece->transform().SetParent(&transform(), engine::WorldPositionStays::No);
        piece->transform().SetLocalPosition(piece->GetLocalTargetPosition(static_cast<int>(i) + 1));
        items.emplace_back(piece);
    }
}

engine::Task<> BoxGridItem::Damage() {
    if (boxHealth <= 0) co_return; // a broken box takes no more hits
    const engine::CancellationToken token = destroyCancellationToken();

    boxHealth -= 1;
    // the crack shows on the first hit the box survives, and only once
    if (boxHealth > 0 && brokenGlassObject && !brokenGlassObject->gameObject().activeSelf()) {
        if (glassObject) glassObject->gameObject().SetActive(false);
        brokenGlassObject->gameObject().SetActive(true);
        PlayDetached(glassParticle.get());
    }
    if (text) text->text = std::to_string(boxHealth);

    // a clear that also broke the box lets the chain's pieces finish landing first
    engine::Ref<GridItem> cell = _gridItem;
    // named: this compiler releases a lambda's captures twice when it is a temporary of a co_await
    auto still = [cell] { return !cell || cell->Animating <= 0; };
    co_await engine::NextFrame(token);
    co_await engine::WaitUntil(still, token);

    if (boxHealth > 0 || _released || !cell) co_return;
    Release(*cell);
}

void BoxGridItem::Release(GridItem& cell) {
    _released = true;
    Pelta::PeltaHaptic::Vibrate(Pelta::HapticType::Soft, true);

    cell.IsBox = false;
    cell.GetItemValue = -1;
    for (const engine::Ref<IItemBase>& piece : items) {
        if (!piece) continue;
        piece->transform().SetParent(&cell.transform(), engine::WorldPositionStays::Yes);
        cell.AddItem(piece.get());
        piece->transform().SetLocalPosition(piece->GetLocalTargetPosition(&cell));
    }
    items.clear();

    cell.CheckMatch(false).Forget(); // the released stack may merge at once, silently
    PlayDetached(destroyParticle.get());
    engine::Destroy(&gameObject());
}

void BoxGridItem::PlayDetached(engine::ParticleSystem* effect) {
    if (!effect) return;
    effect->gameObject().SetActive(true);
    effect->transform().SetParent(nullptr, engine::WorldPositionStays::Yes);
    effect->Play();
    engine::Destroy(&effect->gameObject(), EffectLifetime);
}
