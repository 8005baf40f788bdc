/*
 * Moves a piece between stacks and animates the hop. The bookkeeping comes first: Move lists the
 * piece on the target through AddItem, then works out its slot from the stack size that already
 * includes it, and only then starts the tweens.
 */
#include "game/objects/normal_item.h"

#include "engine/game_object.h"
#include "engine/quaternion.h"
#include "engine/tween.h"
#include "game/objects/grid_item.h"
#include "game/tween_extensions.h"
#include "game/tween_settings.h"

using engine::Quaternion;
using engine::Vector3;

void NormalItem::AddItem(GridItem* gridItem, bool setParent) {
    if (_cancellationToken.IsCancellationRequested()) return;
    // Leaves the old stack before joining the new one, so the two cells never both list the piece.
    if (_assignedGridItem) _assignedGridItem->RemoveItem(this);
    _assignedGridItem = engine::Ref<GridItem>(gridItem);
    gridItem->AddItem(this);
    grids.push_back(_assignedGridItem);
    if (setParent) transform().SetParent(&gridItem->transform(), engine::WorldPositionStays::Yes);
}

Vector3 NormalItem::GetLocalTargetPosition(GridItem* gridItem) {
    return GetLocalTargetPosition(static_cast<int>(gridItem->items.size()));
}

Vector3 NormalItem::GetLocalTargetPosition(int count) {
    // A count of 3 gives 0.39 and 1 gives 0; an empty cell's 0 would give one slot below the cell.
    return Vector3::up() * (Offset * static_cast<float>(count - 1));
}

engine::Task<> NormalItem::Move(GridItem* gridItem, bool addItem, float durationMultiplier, bool fromPuppet) {
    if (_cancellationToken.IsCancellationRequested()) co_return;
    engine::Ref<GridItem> cell(gridItem);
    const float d = moveDuration * durationMultiplier;

    if (addItem) {
        AddItem(gridItem, false); // the piece is on the target's stack from the start of the hop
        cell->Animating += 1;
    }
    // Keeps the world position, so the hop starts where the piece is while the target is in the
    // cell's space.
    transform().SetParent(&cell->transform(), engine::WorldPositionStays::Yes);
    const Vector3 target = GetLocalTargetPosition(gridItem) + Vector3::up() * Offset;

    Vector3 towards = cell->transform().position() - transform().position();
    towards.y = 0.f;
    // A piece straight above the cell has no horizontal direction; the threshold avoids dividing
    // by nearly zero.
    const Vector3 dir = towards.magnitude() > 0.00001f ? towards / towards.magnitude() : Vector3::zero();
    transform().SetRotation(Quaternion::LookRotation(dir, Vector3::up()));

    if (flipPivot)
        engine::Tween::LocalRotate(*flipPivot, {180.f, 0.f, 0.f}, 0.75f * d)
            .SetRelative()
            .SetEase(TweenSettings::FlipJumpEase);
    co_await TweenExtensions::DOFlipJump(transform(), target, Vector3::up(), jumpHeight, d)
        .AwaitWith(_cancellationToken);
    // destroyed with its board: the cell keeps its Animating unit and goes too
    if (_cancellationToken.IsCancellationRequested() || !cell) co_return;

    // The flip is relative, so a fixed pose here keeps turns from adding up over hops.
    if (flipPivot) flipPivot->SetLocalRotation(Quaternion::Euler(-90.f, 0.f, 0.f));
    transform().SetLocalPosition(target - Vector3::up() * Offset);
    if (addItem)
        transform().SetLocalRotation(Quaternion::identity());
    else
        transform().SetRotation(Quaternion::LookRotation(dir, Vector3::up()));

    // Lowered before the match check, which does nothing on a busy cell.
    if (addItem) cell->Animating -= 1;
    if (fromPuppet) cell->CheckMatch(true).Forget();
}
