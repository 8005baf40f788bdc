// app/prefabs/play_prefabs.h
// The templates of play: a stack of the throw queue (its pieces stand on a pivot above a small
// waiting background or the full front one) and the carrier of a goal flight (a spark with a
// trail that takes the flying piece's colours). Made once per process; each call instantiates.
//   auto* stack = Instantiate<ThrowableObject>(PlayPrefabs::Throwable());
//   controller->targetParticleTemplate = PlayPrefabs::GoalCarrier();
#pragma once

#include "engine/prefab.h"
#include "engine/transform.h"

class PlayPrefabs {
public:
    PlayPrefabs() = delete;

    static const engine::Prefab& Throwable();
    static const engine::Prefab& GoalCarrier();
    // The mark over a blocked line's first cell: a no-entry sign that nothing on the board hides.
    // A scene object, hidden; the throw selection shows and moves it.
    static engine::Transform& AddBlockedMark();
};
