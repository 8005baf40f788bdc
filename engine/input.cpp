/*
 * Queues raw button, pointer and touch events as they are fed and turns them into per-frame state
 * that the getters read. Feeding changes nothing visible: BeginFrame, hooked to the Input phase,
 * clears last frame's edges and deltas and then applies the queue in order. It applies at most one
 * press or release per frame, so a quick tap is still seen as down and later up. The first finger
 * to land also drives the pointer and button 0, which lets mouse code work with touch.
 */
#include "engine/input.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <deque>
#include <vector>

#include "engine/frame_hooks.h"
#include "engine/runtime.h"

namespace engine {
namespace {

enum class Kind { ButtonDown, ButtonUp, PointerMove, TouchBegin, TouchMove, TouchEnd };

struct RawEvent {
    Kind kind;
    int id; // button or finger
    Vector2 position;
};

// held persists between frames, while down, up, pointerDelta and the touches' deltas describe the
// current frame only. An ended touch stays in the list, and in touchCount, until the next
// BeginFrame.
struct State {
    std::deque<RawEvent> queue;
    std::array<bool, Input::ButtonCount> held{}, down{}, up{};
    Vector2 pointer;
    Vector2 pointerDelta; // this frame
    std::vector<Touch> touches;
    int primaryFinger = -1; // the touch that drives button 0, or -1
};

State& S() {
    static State state;
    return state;
}

bool ValidButton(int button) {
    return button >= 0 && button < Input::ButtonCount;
}

// Ended touches are passed over, so further moves or ends for a lifted finger find nothing and are
// ignored.
Touch* FindActiveTouch(int fingerId) {
    for (Touch& t : S().touches)
        if (t.fingerId == fingerId && t.phase != TouchPhase::Ended) return &t;
    return nullptr;
}

bool AnyActiveTouch() {
    return std::any_of(S().touches.begin(), S().touches.end(),
                       [](const Touch& t) { return t.phase != TouchPhase::Ended; });
}

// A press or a release: only one of them is applied per frame.
bool IsTransition(const RawEvent& e) {
    State& s = S();
    switch (e.kind) {
    case Kind::ButtonDown:
        // Asked against the state as it is now: pressing a held button changes nothing, so it does
        // not use up the frame's one transition.
        return ValidButton(e.id) && !s.held[e.id];
    case Kind::ButtonUp:
        return ValidButton(e.id) && s.held[e.id];
    case Kind::TouchBegin:
        return FindActiveTouch(e.id) == nullptr;
    case Kind::TouchEnd:
        return FindActiveTouch(e.id) != nullptr;
    case Kind::PointerMove:
    case Kind::TouchMove:
        return false;
    }
    return false;
}

void Press(int button) {
    State& s = S();
    if (!ValidButton(button) || s.held[button]) return;
    s.held[button] = true;
    s.down[button] = true;
}

void Release(int button) {
    State& s = S();
    if (!ValidButton(button) || !s.held[button]) return;
    s.held[button] = false;
    s.up[button] = true;
}

void MovePointer(Vector2 position) {
    State& s = S();
    // Sums all moves of the frame: from x = 10 to 13 and then 18 gives a delta of 8.
    s.pointerDelta += position - s.pointer;
    s.pointer = position;
}

void MoveTouch(Touch& touch, Vector2 position) {
    if (position == touch.position) return;
    touch.deltaPosition += position - touch.position;
    touch.position = position;
    // Began outlasts moves in the same frame, so a reader does not miss the start of the touch.
    if (touch.phase != TouchPhase::Began) touch.phase = TouchPhase::Moved;
    if (touch.fingerId == S().primaryFinger) MovePointer(position);
}

void Apply(const RawEvent& e) {
    State& s = S();
    switch (e.kind) {
    case Kind::ButtonDown:
        Press(e.id);
        break;
    case Kind::ButtonUp:
        Release(e.id);
        break;
    case Kind::PointerMove:
        MovePointer(e.position);
        break;
    case Kind::TouchBegin: {
        if (FindActiveTouch(e.id)) break;
        // Must be asked before the push, or the new touch would count itself. A finger that lands
        // while another is down never becomes primary.
        bool first = !AnyActiveTouch();
        s.touches.push_back({e.id, e.position, {}, TouchPhase::Began});
        if (first) {
            s.primaryFinger = e.id;
            s.pointer = e.position; // the pointer jumps to the finger: no motion
            Press(0);
        }
        break;
    }
    case Kind::TouchMove:
        if (Touch* t = FindActiveTouch(e.id)) MoveTouch(*t, e.position);
        break;
    case Kind::TouchEnd:
        if (Touch* t = FindActiveTouch(e.id)) {
            // Moves first, while the finger is still primary, so the pointer reaches the lift
            // position before button 0 is released. Setting Ended afterwards replaces any Moved
            // phase.
            MoveTouch(*t, e.position);
            t->phase = TouchPhase::Ended;
            if (e.id == s.primaryFinger) {
                // Another finger still down does not take over; the pointer and button 0 wait
                // until a finger lands with none active.
                s.primaryFinger = -1;
                Release(0);
            }
        }
        break;
    }
}

void BeginFrame() {
    State& s = S();
    s.down.fill(false);
    s.up.fill(false);
    s.pointerDelta = Vector2::zero();
    std::erase_if(s.touches, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
    for (Touch& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vector2::zero();
    }
    // With down, move, up, move queued, this frame applies down and move, and the next applies up
    // and move. The limit is shared by all buttons and fingers, so two fingers landing together
    // begin on successive frames.
    bool transitioned = false;
    while (!s.queue.empty()) {
        const RawEvent& e = s.queue.front();
        if (IsTransition(e)) {
            if (transitioned) break; // the rest waits for the next frame, in order
            transitioned = true;
        }
        Apply(e);
        // Popped only after Apply, because e refers to the element in the queue.
        s.queue.pop_front();
    }
}

void Enqueue(Kind kind, int id, Vector2 position) {
    // The static initialiser runs once, on the first event fed, so the hooks are added a single
    // time. Reset does not undo that.
    static const bool hooked = [] {
        FrameHooks::Add(FramePhase::Input, BeginFrame);
        Runtime::AddShutdownHook(Input::Reset);
        return true;
    }();
    (void)hooked;
    S().queue.push_back({kind, id, position});
}

} // namespace

bool Input::GetMouseButtonDown(int button) {
    assert(ValidButton(button) && "mouse buttons are 0, 1 and 2");
    // Checked again besides the assert, so with asserts compiled out a bad index reads as false
    // instead of indexing past the array.
    return ValidButton(button) && S().down[button];
}

bool Input::GetMouseButton(int button) {
    assert(ValidButton(button) && "mouse buttons are 0, 1 and 2");
    return ValidButton(button) && S().held[button];
}

bool Input::GetMouseButtonUp(int button) {
    assert(ValidButton(button) && "mouse buttons are 0, 1 and 2");
    return ValidButton(button) && S().up[button];
}

Vector3 Input::mousePosition() {
    return Vector3(S().pointer);
}

int Input::touchCount() {
    return static_cast<int>(S().touches.size());
}

Touch Input::GetTouch(int index) {
    assert(index >= 0 && index < touchCount() && "touch index out of range");
    if (index < 0 || index >= touchCount()) return {};
    return S().touches[index];
}

float Input::GetAxis(std::string_view axisName) {
    // This frame's pointer travel, scaled; it is not divided by the frame time.
    if (axisName == "Mouse X") return S().pointerDelta.x * MouseAxisScale;
    if (axisName == "Mouse Y") return S().pointerDelta.y * MouseAxisScale;
    assert(false && "unknown input axis");
    return 0.f;
}

void Input::FeedButtonDown(int button) {
    Enqueue(Kind::ButtonDown, button, {});
}
void Input::FeedButtonUp(int button) {
    Enqueue(Kind::ButtonUp, button, {});
}
void Input::FeedPointerMove(Vector2 position) {
    Enqueue(Kind::PointerMove, 0, position);
}
void Input::FeedTouchBegin(int fingerId, Vector2 position) {
    Enqueue(Kind::TouchBegin, fingerId, position);
}
void Input::FeedTouchMove(int fingerId, Vector2 position) {
    Enqueue(Kind::TouchMove, fingerId, position);
}
void Input::FeedTouchEnd(int fingerId, Vector2 position) {
    Enqueue(Kind::TouchEnd, fingerId, position);
}

// Also drops events still queued, and held buttons are let go without an up edge.
void Input::Reset() {
    S() = State{};
}

} // namespace engine
