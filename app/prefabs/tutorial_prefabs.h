// app/prefabs/tutorial_prefabs.h
// The first level's two hints: the drag hint on the game canvas (a finger that swipes over the
// board, with a caption) and the arrow hint, a world object the arrow tutorial moves onto a cell,
// facing the camera and bobbing above it. Each animated object has an Animator with the states
// the hints trigger: "Play" (a loop) and "Stop" (a short fade or shrink); the arrow starts hidden.
// Add after the LevelEventHandler: the hints listen when they are created. The scene owns all.
//   TutorialPrefabs::Add(*canvasRect, *camera);
#pragma once

#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "game/tutorial/arrow_tutorial.h"
#include "game/tutorial/drag_tutorial.h"

struct TutorialPrefabs {
    engine::Ref<DragTutorial> drag;
    engine::Ref<ArrowTutorial> arrow;

    static TutorialPrefabs Add(engine::RectTransform& canvas, const engine::Camera& camera);
};
