// engine/render/last_drawn_frame.h
// Remembers what the last drawn frame put on screen, so a backend can skip drawing (and
// presenting) a frame that would show the same pixels. It compares everything a frame draws: the
// RenderFrame field by field (cameras with their matrices, batches, instances, commands and
// vertices), the looks it points at (material values, mesh and picture serials), the frame time
// only when an animated material is drawn, and the texts as the backend laid them out. A new
// field of the frame is compared by itself; a new kind of command that points at something whose
// look can change in place must add that look in Collect. It compares; it does not draw. Main
// thread only.
//   if (!_lastDrawn.Changed(frame, glyphs, glyphTextures)) return;  // the screen already shows it
//   _lastDrawn.Forget();                                             // the window lost its pixels
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/render/material.h"
#include "engine/render/render_frame.h"

namespace engine {

class LastDrawnFrame {
public:
    // True when `frame` draws something else than the frame remembered (or nothing is
    // remembered); the frame is then remembered as drawn. `glyphs` and `glyphTextures` are the
    // backend's layout of the frame's texts, which the frame itself only points at.
    bool Changed(const RenderFrame& frame, std::span<const QuadVertex> glyphs, std::span<const uint32_t> glyphTextures);
    // The next frame counts as changed: a screenshot is pending, or the window was exposed.
    void Forget() { _remembered = false; }

private:
    struct Looks {
        std::vector<Material> materials; // values, in the order the frame uses them
        std::vector<uint64_t> serials;   // meshes and pictures, in the order the frame uses them
        bool animated = false;           // a drawn material changes with the frame time
    };
    static void Collect(const RenderFrame& frame, Looks& looks);

    bool _remembered = false;
    RenderFrame _frame; // its time is overwritten by each comparison; _time keeps the drawn one
    float _time = 0.f;
    Looks _looks, _scratch;
    std::vector<QuadVertex> _glyphs;
    std::vector<uint32_t> _glyphTextures;
};

} // namespace engine
