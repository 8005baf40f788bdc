// framework/static/sdk_event_handler.h
// The one place the game reports progress to the analytics SDK: level start, win and loss, each
// also echoed to the log as "SDKEventController.<Operation>(...)". The SendEvent forms and
// Restart only log; Shuffle only reports. It keeps no state, sends no property sets and does not
// wait for the SDK. Main thread only.
//   SDKEventHandler::Start(SaveController::LevelTotal());
//   SDKEventHandler::Win(7);      // game finished (won, score 0, level 7), log, "Win:Level:7"
#pragma once

#include <any>
#include <map>
#include <string>

namespace Pelta {

class SDKEventHandler {
public:
    static void Start(int level);
    static void Win(int level);
    static void Lose(int level);
    static void Restart(int level);
    static void Shuffle(int level);

    static void SendEvent(const std::string& eventName);
    static void SendEvent(const std::string& eventName, const std::string& eventData);
    static void SendEvent(const std::string& eventName, int eventData);
    static void SendEvent(const std::string& eventName, float eventData);
    // Logs the container's type, not its entries.
    static void SendEvent(const std::string& eventName, const std::map<std::string, std::any>& eventData);
};

} // namespace Pelta
