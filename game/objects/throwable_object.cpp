/*
 * Builds a stack of pieces under its pivot and slides it from slot to slot, with the slot index
 * alone deciding its size and whether it may be thrown. Init puts everything in place at once,
 * while Move tweens towards the new slot and keeps CanThrow false until it arrives. Both make the
 * slot's transform the parent, so a local position of zero means standing on the slot.
 */
#include "game/objects/throwable_object.h"

#include <stdexcept>

#include <fmt/format.h>

#include "engine/game_object.h"
#include "engine/quaternion.h"
#include "engine/tween.h"
#include "game/level_manager.h"
#include "game/params/item_parameters.h"
#include "game/tween_settings.h"

using engine::Vector3;

float ThrowableObject::Scale(int index) {
    if (index == 0) return 1.f;
    if (index == 1) return 0.65f;
    return 0.f; // the third stack exists but is not seen
}

void ThrowableObject::Init(const ThrowData& throwData, engine::Transform& point, int index) {
    transform().SetParent(&point, engine::WorldPositionStays::Yes);
    transform().SetLocalPosition(Vector3::zero());
    if (minimalBackground) minimalBackground->gameObject().SetActive(index != 0);
    if (normalBackground) normalBackground->gameObject().SetActive(index == 0);

    ItemParameters& factory = *LevelManager::Instance()->itemParameters;
    items.clear();
    // Piece codes start at 1 and factory types at 0, so code 3 asks for type 2. Entry 0 lies at
    // height 0 and entry 2 at twice NormalItem::Offset.
    for (size_t k = 0; k < throwData.items.size(); ++k) {
        IItemBase* made = factory.GetNormalItem(throwData.items[k] - 1);
        auto* piece = dynamic_cast<NormalItem*>(made);
        if (!piece)
            throw std::logic_error(fmt::format("piece code {} does not make a stackable piece", throwData.items[k]));
        piece->transform().SetParent(pivot.get(), engine::WorldPositionStays::Yes);
        piece->transform().SetLocalPosition({0.f, NormalItem::Offset * static_cast<float>(k), 0.f});
        piece->transform().SetLocalRotation(engine::Quaternion::identity());
        items.emplace_back(piece);
    }
    transform().SetLocalScale(Vector3::one() * Scale(index));
    CanThrow = index == 0;
}

engine::Task<> ThrowableObject::Move(engine::Transform& point, int index) {
    const engine::AnimationCurve& ease = TweenSettings::ThrowPathCurve;
    if (index == 0) {
        if (normalBackground) {
            normalBackground->gameObject().SetActive(true);
            normalBackground->SetLocalScale(Vector3::one() * 0.6f);
            engine::Tween::Scale(*normalBackground, 1.f, MoveSeconds).SetEase(ease);
        }
        if (minimalBackground) engine::Tween::Scale(*minimalBackground, 0.f, MoveSeconds).SetEase(ease);
    }
    // Cleared before the wait and set again after it, so a stack sliding to the front cannot be
    // thrown on its way.
    CanThrow = false;
    // Keeping the world position lets the slide start where the stack stands now; the tween to
    // local zero then covers the whole distance.
    transform().SetParent(&point, engine::WorldPositionStays::Yes);
    engine::Tween::Scale(transform(), Scale(index), MoveSeconds).SetEase(ease);
    co_await engine::Tween::LocalMove(transform(), Vector3::zero(), MoveSeconds).SetEase(ease);
    CanThrow = index == 0;
}

void ThrowableObject::DestroySelf() {
    engine::Destroy(&gameObject());
}
