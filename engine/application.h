// engine/application.h
// The running application: whether it plays, the frame-rate cap, focus and quit. Components get
// OnApplicationFocus / OnApplicationQuit; engine modules can listen to the events below.
#pragma once

#include "engine/event.h"

namespace engine {

class Application {
public:
    static bool isPlaying() { return _isPlaying; }
    static bool isFocused() { return _isFocused; }
    // Frames per second the loop aims at; -1 means the platform default (the display's rate).
    static int targetFrameRate() { return _targetFrameRate; }
    static void SetTargetFrameRate(int fps) { _targetFrameRate = fps; }
    // Asks the loop to stop after this frame; components get OnApplicationQuit first.
    static void Quit() { _quitRequested = true; }
    static bool quitRequested() { return _quitRequested; }

    static inline Event<bool> OnFocusChanged; // after components got OnApplicationFocus
    static inline Event<> OnQuitting;         // after components got OnApplicationQuit

private:
    friend class Runtime;
    static inline bool _isPlaying = false;
    static inline bool _isFocused = true;
    static inline bool _quitRequested = false;
    static inline int _targetFrameRate = -1;
};

} // namespace engine
