/*
 * Keeps the drawing size at 1 x 1 or more and fires OnResized only when the clamped size differs.
 */
#include "engine/screen.h"

#include <algorithm>

namespace engine {

void Screen::SetSize(int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (width == _width && height == _height) return;
    _width = width;
    _height = height;
    OnResized.Invoke();
}

void Screen::ResetToDefault() {
    SetSize(DefaultWidth, DefaultHeight);
    _dpi = 96.f;
}

} // namespace engine
