// engine/frame_hooks.h
// Lets engine modules join the frame without the runtime knowing them: tweens step in the Tweens
// phase, the renderer draws in Render, preferences flush at EndOfFrame. Hooks run in the order
// they were added. A module adds its hook once (lazily, on first use is fine). Main thread only.
//   static int id = FrameHooks::Add(FramePhase::EndOfFrame, [] { Preferences::FlushIfDirty(); });
#pragma once

#include <functional>

namespace engine {

enum class FramePhase {
    Input,      // after the clocks advance: backends feed input here
    Tweens,     // after the task pass
    Render,     // after LateUpdate and the late task pass
    EndOfFrame, // after end-of-frame destruction, before a pending scene load
};

class FrameHooks {
public:
    static int Add(FramePhase phase, std::function<void()> hook);
    static void Remove(int id);
    static void Run(FramePhase phase);
};

} // namespace engine
