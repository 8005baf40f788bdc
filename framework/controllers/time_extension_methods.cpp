/*
 * Turns a component's request into a TimeData record appended to the TimeController's list; the
 * short overload forwards with everySecond off.
 */
#include "framework/controllers/time_extension_methods.h"

#include <memory>

#include "engine/application.h"
#include "framework/controllers/time_controller.h"

namespace Pelta::TimeExtensionMethods {

void PeCreateTimeData(engine::Component& behaviour, float neededSeconds, std::function<void()> onEnd) {
    PeCreateTimeData(behaviour, neededSeconds, std::move(onEnd), false);
}

void PeCreateTimeData(engine::Component& behaviour, float neededSeconds, std::function<void()> onEnd,
                      bool everySecond) {
    // Tested before Instance(), so a call outside play never creates the controller.
    if (!engine::Application::isPlaying()) return;
    // Fractions round up to whole ticks: 2.5 goes 1.5, 0.5, -0.5 and ends on the third.
    TimeController::Instance()->AddTime(std::make_shared<TimeData>(engine::Ref<engine::Component>(&behaviour),
                                                                   neededSeconds, std::move(onEnd), everySecond));
}

} // namespace Pelta::TimeExtensionMethods
