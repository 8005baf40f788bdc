// framework/static/debug_handler.h
// A switch in front of the engine log: while DebugMode is true each operation passes its
// message unchanged to the engine log (Log as information, LogError as error); while false it
// drops it. Only what is logged through here is governed; direct engine log lines still appear.
// The engine log shows no context object, so a context is accepted and not printed.
// Main thread only.
//   DebugHandler::DebugMode = false;                 // the game controller copies its flag here
//   DebugHandler::Log("spawned");                    // dropped
//   DebugHandler::LogError(42, this);                // any value fmt can format
#pragma once

#include <fmt/format.h>

#include <concepts>
#include <string>
#include <string_view>

namespace engine {
class Object;
}

namespace Pelta {

class DebugHandler {
public:
    static inline bool DebugMode = true;

    static void Log(std::string_view message);
    static void Log(std::string_view message, const engine::Object* context);
    template <class T>
    requires(!std::convertible_to<const T&, std::string_view>) static void Log(const T& message) {
        if (DebugMode) Log(std::string_view(fmt::format("{}", message)));
    }
    template <class T>
    requires(!std::convertible_to<const T&, std::string_view>) static void Log(const T& message,
                                                                               const engine::Object* context) {
        if (DebugMode) Log(std::string_view(fmt::format("{}", message)), context);
    }

    static void LogError(std::string_view message);
    static void LogError(std::string_view message, const engine::Object* context);
    template <class T>
    requires(!std::convertible_to<const T&, std::string_view>) static void LogError(const T& message) {
        if (DebugMode) LogError(std::string_view(fmt::format("{}", message)));
    }
    template <class T>
    requires(!std::convertible_to<const T&, std::string_view>) static void LogError(const T& message,
                                                                                    const engine::Object* context) {
        if (DebugMode) LogError(std::string_view(fmt::format("{}", message)), context);
    }
};

} // namespace Pelta
