// game/tween_extensions.h
// The hop of one piece (an arc one slot above its landing slot) and the hop sequence that moves
// a whole run onto another cell: highest piece first, the next 100 ms later, each landing on the
// next free slot in launch order, so a moved run arrives upside down. A run of n pieces takes
// about 0.1 * (n - 1) + 0.5 s. Static, no state.
//   co_await TweenExtensions::DOJump(run, nextCell, false);
//   Tween hop = TweenExtensions::DOFlipJump(piece, slot, Vector3::up(), 0.75f, 0.5f);
#pragma once

#include <vector>

#include "engine/task.h"
#include "engine/transform.h"
#include "engine/tween.h"
#include "engine/vector3.h"

class GridItem;
class IItemBase;

class TweenExtensions {
public:
    TweenExtensions() = delete;

    // Moves the transform's local position along the arc from where it is to `endValue` over
    // `duration` seconds, eased by TweenSettings::FlipJumpEase. Plays at once.
    static engine::Tween DOFlipJump(engine::Transform& transform, engine::Vector3 endValue, engine::Vector3 upVector,
                                    float jumpHeight, float duration);
    // Hops every piece into `targetGrid`; `isFirst` makes each hop 1.5 times as long.
    static engine::Task<> DOJump(const std::vector<IItemBase*>& gridItems, GridItem* targetGrid, bool isFirst);

    // The arc at normalised time t: the straight line plus a lift of jumpHeight * (4t - 4t^2)
    // along the normalised up vector. t is not clamped: an overshooting ease dips past `to`.
    static engine::Vector3 CalcJumpVector(engine::Vector3 from, engine::Vector3 to, float t, engine::Vector3 upVector,
                                          float jumpHeight);

private:
    static engine::Task<> TweenWaiter(engine::Ref<IItemBase> item, engine::Task<> tween);
};
