// framework/static/extensions/canvas_extensions.h
// Fades a canvas group in or out over `time` seconds of scaled time, writing its alpha once a
// frame (the first write in the frame of the call). The group is not interactable while it fades;
// at the end interactable and pointer catching both follow `open`, so a group fading out still
// catches the pointer until it is gone. Nothing stops two fades on one group; a fade whose group
// is destroyed just ends. Main thread only.
//   co_await CanvasExtensions::PeFade(*group, true, 0.3f);
#pragma once

#include "engine/task.h"
#include "engine/ui/canvas_group.h"

namespace Pelta::CanvasExtensions {

engine::Task<> PeFade(engine::CanvasGroup& canvasGroup, bool open, float time);

} // namespace Pelta::CanvasExtensions
