// engine/render/render_pipeline.h
// The render pass of the frame (FramePhase::Render): it advances the effects (particles, UI
// particles, trails), lays out the canvases, builds the RenderFrame and gives it to the backend.
// Headless there is no backend and only the effects and layout run (tests may ask for the frame
// to be built too, to check what would be drawn). Canvases are also laid out in the input phase,
// so Update reads UI positions that match the current screen. Main thread only.
//   RenderPipeline::SetBackend(&glRenderer);      // the window backend, once
//   RenderPipeline::SetBuildHeadless(true);       // a test or benchmark: build the lists anyway
#pragma once

#include "engine/render/render_frame.h"

namespace engine {

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual void Render(const RenderFrame& frame) = 0;
};

class RenderPipeline {
public:
    // Joins the frame loop once; render components call it when they are enabled.
    static void EnsureInstalled();
    static void SetBackend(RenderBackend* backend); // not owned; null for none
    static void SetBuildHeadless(bool build);

    // The frame built last (empty when nothing was built).
    static const RenderFrame& LastFrame();
    // The render pass by hand (the frame hook calls it).
    static void RunFrame();
    static void BuildFrame(RenderFrame& frame);
};

} // namespace engine
