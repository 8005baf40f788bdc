/*
 * Forwards level progress to the analytics SDK and writes log lines, passing level numbers on
 * unchanged and without range checks. The log prefix SDKEventController is literal text, not
 * derived from the class name, so renaming the class leaves the lines as they are. Custom event
 * names are assembled here, so editing a format string changes the name the SDK receives.
 */
#include "framework/static/sdk_event_handler.h"

#include <fmt/format.h>

#include "engine/analytics.h"
#include "engine/culture.h"
#include "engine/log.h"
#include "framework/general/simple_type_name.h"

namespace Pelta {

using engine::Analytics;
using engine::Log;

void SDKEventHandler::Start(int level) {
    Log::Info(fmt::format("SDKEventController.Start({})", level));
    Analytics::GameStarted(level);
}

void SDKEventHandler::Win(int level) {
    Analytics::GameFinished(true, 0.f, level);
    Log::Info(fmt::format("SDKEventController.Win({})", level));
    Analytics::CustomEvent(fmt::format("Win:Level:{}", level));
}

void SDKEventHandler::Lose(int level) {
    Analytics::GameFinished(false, 0.f, level);
    Log::Info(fmt::format("SDKEventController.Lose({})", level));
}

void SDKEventHandler::Restart(int level) {
    Log::Info(fmt::format("SDKEventController.Restart({})", level));
}

// Unlike the win event there is no colon before the number: "Shuffle:Level7".
void SDKEventHandler::Shuffle(int level) {
    Analytics::CustomEvent(fmt::format("Shuffle:Level{}", level));
}

void SDKEventHandler::SendEvent(const std::string& eventName) {
    Log::Info("SDKEventController.SendEvent(" + eventName + ")");
}

void SDKEventHandler::SendEvent(const std::string& eventName, const std::string& eventData) {
    Log::Info("SDKEventController.SendEvent(" + eventName + ", " + eventData + ")");
}

void SDKEventHandler::SendEvent(const std::string& eventName, int eventData) {
    Log::Info(fmt::format("SDKEventController.SendEvent({}, {})", eventName, eventData));
}

// A double argument is ambiguous between the int and float overloads, so a caller has to write
// 1.5f or convert.
void SDKEventHandler::SendEvent(const std::string& eventName, float eventData) {
    Log::Info(fmt::format("SDKEventController.SendEvent({}, {})", eventName, engine::Culture::FormatFloat(eventData)));
}

void SDKEventHandler::SendEvent(const std::string& eventName, const std::map<std::string, std::any>& eventData) {
    // typeid sees the static map type, so each call logs the same name whatever the map holds.
    Log::Info(fmt::format("SDKEventController.SendEvent({}, {})", eventName, TypeName(typeid(eventData))));
}

} // namespace Pelta
