/*
 * Arranges the hop of a whole run. DOJump sorts the pieces by world height, launches each one's
 * own Move at a fixed spacing and then waits for every launched hop. TweenWaiter wraps a Move so
 * that a joker starts converting when its own landing ends, not when the run has ended.
 * CalcJumpVector is the pure arc formula that DOFlipJump evaluates on every tween step.
 */
#include "game/tween_extensions.h"

#include <algorithm>

#include "engine/log.h"
#include "game/objects/grid_item.h"
#include "game/objects/i_item_base.h"
#include "game/objects/joker_item.h"
#include "game/tween_settings.h"

using engine::Vector3;

Vector3 TweenExtensions::CalcJumpVector(Vector3 from, Vector3 to, float t, Vector3 upVector, float jumpHeight) {
    // An up vector of almost no length gives no lift, and so a straight path, instead of a
    // division by zero.
    const Vector3 up = upVector.magnitude() > 0.00001f ? upVector / upVector.magnitude() : Vector3::zero();
    // The lift factor is 0 at t = 0 and t = 1 and peaks at 1 for t = 0.5: from y 0 to y 1 with
    // jumpHeight 0.75, the middle is at 0.5 + 0.75 = 1.25.
    return from + (to - from) * t + up * (jumpHeight * (4.f * t - 4.f * t * t));
}

engine::Tween TweenExtensions::DOFlipJump(engine::Transform& transform, Vector3 endValue, Vector3 upVector,
                                          float jumpHeight, float duration) {
    const Vector3 from = transform.localPosition();
    engine::Ref<engine::Transform> target(&transform);
    return engine::Tween::To([] { return 0.f; },
                             [=](float t) {
                                 // The transform can be destroyed while the tween still runs, so
                                 // the reference is tested at each step.
                                 if (target)
                                     target->SetLocalPosition(CalcJumpVector(from, endValue, t, upVector, jumpHeight));
                             },
                             1.f, duration)
        .SetEase(TweenSettings::FlipJumpEase)
        .SetTarget(&transform);
}

engine::Task<> TweenExtensions::DOJump(const std::vector<IItemBase*>& gridItems, GridItem* targetGrid, bool isFirst) {
    const float multiplier = isFirst ? 1.5f : 1.f;
    engine::Ref<GridItem> target(targetGrid);

    // highest first; pieces of one height keep their order
    std::vector<engine::Ref<IItemBase>> pieces(gridItems.begin(), gridItems.end());
    std::stable_sort(pieces.begin(), pieces.end(), [](const auto& a, const auto& b) {
        return a->transform().position().y > b->transform().position().y;
    });

    std::vector<engine::Task<>> hops;
    for (size_t i = 0; i < pieces.size(); ++i) {
        // A piece or the target may have gone during an earlier delay; that hop is left out and
        // the others go on.
        if (pieces[i] && target)
            hops.push_back(TweenWaiter(pieces[i], pieces[i]->Move(target.get(), true, multiplier, false)));
        if (i + 1 < pieces.size()) co_await engine::Delay(100);
    }
    co_await engine::WhenAll(std::move(hops));
}

engine::Task<> TweenExtensions::TweenWaiter(engine::Ref<IItemBase> item, engine::Task<> tween) {
    engine::Log::Info("?");
    co_await tween;
    // The conversion is started but not awaited, so it does not hold up DOJump.
    if (item)
        if (auto* joker = dynamic_cast<JokerItem*>(item.get())) joker->Convert().Forget();
    engine::Log::Info("?2");
}
