// engine/screen.h
// The size of what the game draws into, in pixels, for cameras, canvases and input. The window
// backend sets it when the window opens or resizes; headless it stays at the portrait default
// (540 x 960), so layouts in tests are the ones a player first sees. It does not open windows.
//   float aspect = float(Screen::width()) / Screen::height();
//   Screen::SetSize(1080, 1920);   // a backend or a test
#pragma once

#include "engine/event.h"

namespace engine {

class Screen {
public:
    static constexpr int DefaultWidth = 540;
    static constexpr int DefaultHeight = 960;

    static int width() { return _width; }
    static int height() { return _height; }
    // Dots per inch of the display; 96 when unknown.
    static float dpi() { return _dpi; }

    // Sizes below one pixel are taken as one, so aspect ratios stay finite.
    static void SetSize(int width, int height);
    static void SetDpi(float dpi) { _dpi = dpi > 0.f ? dpi : 96.f; }
    static void ResetToDefault();

    static inline Event<> OnResized;

private:
    static inline int _width = DefaultWidth;
    static inline int _height = DefaultHeight;
    static inline float _dpi = 96.f;
};

} // namespace engine
