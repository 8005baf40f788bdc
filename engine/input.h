// engine/input.h
// Pointer and touch input as the game reads it each frame: mouse buttons (down, held, up), the
// pointer position, the touches and the axes "Mouse X" and "Mouse Y". It does not talk to the
// machine: backends (and tests) feed raw events, which wait in a queue and are applied at the
// start of the next frame (FramePhase::Input), so every reader of a frame sees the same state.
// Each frame applies the queued events in order up to, not including, a second press or release
// (of any button or finger): a press and release fed together come out in two frames, and a
// button is never held in the frame it goes up.
// The first touch (the one that begins while no other is down) drives pointer button 0: its
// begin is a press, its end a release, its position the pointer position.
// Read it from Update on (FramePhase::Input hooks may run before the events are applied).
// Units: screen pixels, origin bottom-left (backends convert); the mouse axes are the pointer's
// motion in the frame, in pixels x 0.1. Main thread only.
//   Input::FeedPointerMove({120, 300});     // a backend, between frames
//   Input::FeedButtonDown(0);
//   if (Input::GetMouseButtonDown(0)) ...  // a component, in the next frame
#pragma once

#include <string_view>

#include "engine/vector2.h"
#include "engine/vector3.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
    int fingerId = 0;
    Vector2 position;      // pixels
    Vector2 deltaPosition; // pixels moved since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    static constexpr int ButtonCount = 3; // 0 left (or the first touch), 1 right, 2 middle; others are ignored
    static constexpr float MouseAxisScale = 0.1f;

    static bool GetMouseButtonDown(int button); // went down in this frame
    static bool GetMouseButton(int button);     // held; false in the frame it goes up
    static bool GetMouseButtonUp(int button);   // went up in this frame
    static Vector3 mousePosition();             // (x, y, 0)

    // Touches in the order they began; an ended touch is still counted in its Ended frame.
    static int touchCount();
    static Touch GetTouch(int index);

    // "Mouse X" or "Mouse Y".
    static float GetAxis(std::string_view axisName);

    // --- what backends and tests feed; applied at the start of the next frame ---
    static void FeedButtonDown(int button);
    static void FeedButtonUp(int button);
    static void FeedPointerMove(Vector2 position);
    static void FeedTouchBegin(int fingerId, Vector2 position);
    static void FeedTouchMove(int fingerId, Vector2 position);
    static void FeedTouchEnd(int fingerId, Vector2 position);

    // Forgets every state and queued event. Also runs when a runtime shuts down, so one test's
    // held button never leaks into the next.
    static void Reset();
};

} // namespace engine
