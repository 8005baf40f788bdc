// framework/controllers/time_extension_methods.h
// How a component asks for a countdown: a callback after `neededSeconds` (whole ticks), or also at
// every tick before it. Only while the app is playing; the controller is created on first use.
// The callback is dropped once `behaviour` is destroyed.
//   TimeExtensionMethods::PeCreateTimeData(*this, 3.f, [this] { Hide(); });
//   TimeExtensionMethods::PeCreateTimeData(*this, 10.f, [this] { --_left; Refresh(); }, true);
#pragma once

#include <functional>

#include "engine/component.h"

namespace Pelta::TimeExtensionMethods {

void PeCreateTimeData(engine::Component& behaviour, float neededSeconds, std::function<void()> onEnd);
void PeCreateTimeData(engine::Component& behaviour, float neededSeconds, std::function<void()> onEnd, bool everySecond);

} // namespace Pelta::TimeExtensionMethods
