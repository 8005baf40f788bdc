// engine/time.h
// The frame clocks, advanced by the runtime at the start of each frame. Seconds throughout.
// Scaled time follows `timeScale` and its frame delta is capped at 0.1 s, so one hitch cannot
// collapse multi-step timings; unscaled and real time ignore the scale. Main thread only.
#pragma once

#include <cstdint>

namespace engine {

class Time {
public:
    static float deltaTime() { return static_cast<float>(_deltaTime); }
    static float unscaledDeltaTime() { return static_cast<float>(_unscaledDeltaTime); }
    static float time() { return static_cast<float>(_time); }
    static double timeAsDouble() { return _time; }
    static float unscaledTime() { return static_cast<float>(_unscaledTime); }
    static double unscaledTimeAsDouble() { return _unscaledTime; }
    static float realtimeSinceStartup() { return static_cast<float>(_realtime); }
    static double realtimeAsDouble() { return _realtime; }
    static float timeScale() { return _timeScale; }
    static void SetTimeScale(float scale) { _timeScale = scale < 0.f ? 0.f : scale; }
    static int64_t frameCount() { return _frameCount; }

    static constexpr double MaximumDeltaTime = 0.1;

private:
    friend class Runtime;
    static inline double _deltaTime = 0.0, _unscaledDeltaTime = 0.0;
    static inline double _time = 0.0, _unscaledTime = 0.0, _realtime = 0.0;
    static inline float _timeScale = 1.f;
    static inline int64_t _frameCount = 0;
};

} // namespace engine
