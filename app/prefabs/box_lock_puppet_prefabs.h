// app/prefabs/box_lock_puppet_prefabs.h
// The templates of the three special cell children: the box (glass over its pieces, a crack that
// shows after the first survived hit, shard and break effects, the hit points), the lock (a steel
// plate with rivets, the count, an opening burst) and the puppet (a dispenser tower whose pipe
// turns to the neighbour it feeds, the spout a piece appears at, the pieces left). Each sits on
// its cell's top face, which is the child's origin. Numbers are world-space labels above the
// child that keep facing the game camera as the table turns.
//   assets.items->boxGridItem = SpecialCellPrefabs::Box();
#pragma once

#include "engine/prefab.h"

class SpecialCellPrefabs {
public:
    SpecialCellPrefabs() = delete;

    static const engine::Prefab& Box();
    static const engine::Prefab& Locked();
    static const engine::Prefab& Puppet();
};
