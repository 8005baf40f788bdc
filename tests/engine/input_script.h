// Scripted pointer input for tests: feeds the events a backend would, keeping the pointer's and
// one finger's position so moves can be relative (feed Input directly for more fingers). Events
// apply at the next Step.
//   InputScript input({100, 200});
//   input.Press();
//   Step();
//   input.MoveBy({30, 0});
#pragma once

#include "engine/input.h"

namespace engine::test {

class InputScript {
public:
    explicit InputScript(Vector2 pointer = {}) : _pointer(pointer) { Input::FeedPointerMove(pointer); }

    InputScript& Press(int button = 0) {
        Input::FeedButtonDown(button);
        return *this;
    }
    InputScript& Release(int button = 0) {
        Input::FeedButtonUp(button);
        return *this;
    }
    InputScript& MoveBy(Vector2 delta) { return MoveTo(_pointer + delta); }
    InputScript& MoveTo(Vector2 position) {
        _pointer = position;
        Input::FeedPointerMove(position);
        return *this;
    }

    InputScript& TouchDown(Vector2 at, int finger = 0) {
        _finger = at;
        Input::FeedTouchBegin(finger, at);
        return *this;
    }
    InputScript& TouchMoveBy(Vector2 delta, int finger = 0) {
        _finger += delta;
        Input::FeedTouchMove(finger, _finger);
        return *this;
    }
    InputScript& TouchUp(int finger = 0) {
        Input::FeedTouchEnd(finger, _finger);
        return *this;
    }

private:
    Vector2 _pointer;
    Vector2 _finger;
};

} // namespace engine::test
