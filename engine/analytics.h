// engine/analytics.h
// A stand-in for the publisher's analytics SDK. It reports nothing over the network: each report
// is written to the log (info) and appended as one JSON line to analytics.jsonl in
// Paths::DataDir(), so a person can see what would have been sent, and recorded in memory for
// tests. Its initialisation finishes when the configuration says (at once, after some frames or
// seconds of unscaled time, or never); init-finished callbacks subscribed before then run in the
// frame it finishes, later ones run inside the subscription. Main thread only.
//   Analytics::Configure({.init = AnalyticsInit::AfterFrames, .frames = 3});
//   Analytics::SubscribeInitFinished([](bool, bool) { ready = true; });
//   Analytics::GameFinished(true, 0.f, 7);
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class AnalyticsInit { Immediate, AfterFrames, AfterSeconds, Never };

struct AnalyticsOptions {
    AnalyticsInit init = AnalyticsInit::Immediate;
    int frames = 1;        // for AfterFrames: frames after Configure
    float seconds = 1.f;   // for AfterSeconds: unscaled seconds after Configure
    bool firstFlag = true; // the two flags the SDK hands its init-finished callbacks
    bool secondFlag = true;
    bool writeFile = true; // append the JSON lines to analytics.jsonl
};

enum class AnalyticsCallKind { GameStarted, GameFinished, CustomEvent };

struct AnalyticsCall {
    AnalyticsCallKind kind;
    int level = 0;     // GameStarted, GameFinished
    bool won = false;  // GameFinished
    float score = 0.f; // GameFinished
    std::string name;  // CustomEvent
};

class Analytics {
public:
    // Starts the initialisation again with these options; callbacks still waiting keep waiting.
    static void Configure(AnalyticsOptions options);
    static bool IsInitialized();
    static void SubscribeInitFinished(std::function<void(bool, bool)> callback);

    static void GameStarted(int level);
    static void GameFinished(bool won, float score, int level);
    static void CustomEvent(std::string name);

    static const std::vector<AnalyticsCall>& Recorded();
    static void ClearRecorded();
    // Default options but no file (tests keep out of the user's data), no callbacks, nothing recorded.
    static void ResetForTests();
};

} // namespace engine
