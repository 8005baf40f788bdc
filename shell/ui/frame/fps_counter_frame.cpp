/*
 * Update adds to two counters each frame. A repeating call divides them, writes the label and
 * clears them, so a reading covers only its own interval.
 */
#include "shell/ui/frame/fps_counter_frame.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <fmt/format.h>

#include "engine/time.h"

namespace {

// Made once, so a display only formats the label.
const std::array<std::string, 61>& FpsNumbers() {
    static const std::array<std::string, 61> numbers = [] {
        std::array<std::string, 61> made;
        for (int i = 0; i < static_cast<int>(made.size()); ++i)
            made[i] = fmt::format("{:02}", i);
        return made;
    }();
    // The array is static, so the references GetFPSString hands out stay valid.
    return numbers;
}

} // namespace

const std::string& FPSCounterFrame::GetFPSString(float fps) {
    // a rate of 0 / 0 (nothing counted) or x / 0 shows as 00
    const float rounded = std::isfinite(fps) ? std::nearbyint(fps) : 0.f;
    // Clamped before the cast to keep the index inside the 61 entries: 59.5 rounds to 60, and 144
    // is held to 60.
    const int n = static_cast<int>(std::clamp(rounded, 0.f, 60.f));
    return FpsNumbers()[n];
}

void FPSCounterFrame::Start() {
    InvokeRepeating([this] { UpdateFPS(); }, 0.f, UpdateInterval);
}

void FPSCounterFrame::Update() {
    _accumulatedFrames += 1.f;
    _accumulatedTime += engine::Time::deltaTime();
}

void FPSCounterFrame::UpdateFPS() {
    // 30 frames in 0.5 s give 60. With both counters at zero the float division yields NaN, which
    // GetFPSString handles.
    DisplayFPS(_accumulatedFrames / _accumulatedTime);
    ResetCounters();
}

void FPSCounterFrame::DisplayFPS(float fps) {
    fpsText->text = fmt::format(_fpsFormat, GetFPSString(fps));
}

void FPSCounterFrame::ResetCounters() {
    _accumulatedFrames = 0.f;
    _accumulatedTime = 0.f;
}
