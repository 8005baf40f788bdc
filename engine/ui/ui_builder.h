// engine/ui/ui_builder.h
// Turns a canvas into draw commands for the RenderFrame: images (simple, sliced, filled), texts
// and UI particles in hierarchy order, coloured by their canvas groups and button tints. Used by
// the render pass only.
#pragma once

#include <vector>

#include "engine/render/render_frame.h"

namespace engine {

class Canvas;
class Camera;

// `camera` projects the canvas for text sizes; null for an overlay (already in pixels).
void BuildCanvasCommands(Canvas& canvas, const Camera* camera, RenderFrame& frame, std::vector<DrawCommand>& out);

} // namespace engine
