/*
 * Checks DebugMode at each call before forwarding to the engine log, so a change takes effect from
 * the next message; the templates in the header end in these overloads.
 */
#include "framework/static/debug_handler.h"

#include "engine/log.h"

namespace Pelta {

void DebugHandler::Log(std::string_view message) {
    if (DebugMode) engine::Log::Info(message);
}

void DebugHandler::Log(std::string_view message, const engine::Object* /*context*/) {
    if (DebugMode) engine::Log::Info(message);
}

void DebugHandler::LogError(std::string_view message) {
    if (DebugMode) engine::Log::Error(message);
}

void DebugHandler::LogError(std::string_view message, const engine::Object* /*context*/) {
    if (DebugMode) engine::Log::Error(message);
}

} // namespace Pelta
