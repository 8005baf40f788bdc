// app/prefabs/lighting_prefabs.h
// The lightning booster's look: the bolt (a white-hot head with a yellow trail and sparks), the
// impact burst, and the booster meter of the in-game interface. The meter stands on its own
// canvas in front of the game camera (not the overlay), so its fire point is a place in the world
// between the camera and the board, on the meter's spot of the screen; it is a round gauge with
// a clockwise fill around a bolt. The caller registers the meter with the UI registry.
//   booster->lightingTemplate = LightingPrefabs::Bolt();
//   LightingFrame& meter = LightingPrefabs::AddMeter(*camera, GameAssets::Tuning());
#pragma once

#include <memory>

#include "engine/prefab.h"
#include "engine/render/camera.h"
#include "game/params/game_parameters.h"
#include "game/ui/lighting_frame.h"

class LightingPrefabs {
public:
    LightingPrefabs() = delete;

    static const engine::Prefab& Bolt();
    static const engine::Prefab& Crash();
    // A new root canvas on `camera` carrying the meter, in the top right corner of the screen.
    static LightingFrame& AddMeter(engine::Camera& camera, std::shared_ptr<GameParameters> tuning);
};
