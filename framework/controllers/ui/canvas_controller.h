// framework/controllers/ui/canvas_controller.h
// The persistent canvas: the first one is kept across scene loads and registered; one that a
// later scene brings destroys its own object, so the first one stays. When the kept canvas is
// destroyed it empties the gold-changed event; a destroyed duplicate changes nothing.
// The scene owns it. Main thread only.
//   canvasRoot->AddComponent<Pelta::CanvasController>();   // once, in the first scene
#pragma once

#include "framework/general/mono_singleton.h"

namespace Pelta {

class CanvasController : public MonoSingleton<CanvasController> {
protected:
    void Awake() override;
    void OnDestroy() override;
};

} // namespace Pelta
