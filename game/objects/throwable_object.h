// game/objects/throwable_object.h
// One stack of the throw queue beside the board: its pieces (bottom first) stand on a pivot, with
// a small background while it waits and a full one at the front. Its slot fixes its size: full at
// the front, 0.65 next, invisible in the third slot. It can be thrown once it is at the front and
// its move there is over. The queue owns the stack's object; the pieces are its children until
// they fly, when they belong to their landing cell.
//   stack->Init(level.throwDatas[0], *slots[0], 0);
//   stack->Move(*slots[0], 0).Forget();   // throwable again 0.5 s later
#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/task.h"
#include "engine/transform.h"
#include "game/objects/normal_item.h"
#include "game/params/throw_data.h"

class ThrowableObject : public engine::Component {
public:
    static constexpr float MoveSeconds = 0.5f; // a move into the next slot

    engine::Ref<engine::Transform> pivot;             // template: parent of the pieces
    engine::Ref<engine::Transform> minimalBackground; // template: shown while waiting
    engine::Ref<engine::Transform> normalBackground;  // template: shown at the front
    std::vector<engine::Ref<NormalItem>> items;       // bottom first
    bool CanThrow = false;

    // Stands the stack in slot `index` at `point` with the pieces of `throwData`.
    void Init(const ThrowData& throwData, engine::Transform& point, int index);
    // Moves the stack into slot `index` at `point`.
    engine::Task<> Move(engine::Transform& point, int index);
    // Destroys the stack with the pieces it still holds.
    void DestroySelf();

    // The stack's size in a slot: 1 at the front, 0.65 next, 0 behind.
    static float Scale(int index);
};
