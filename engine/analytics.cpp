/*
 * Turns each analytics report into a log line, an in-memory record and, when enabled, a JSON line
 * on disk. One static State, reached through S(), holds the options, the initialisation progress
 * and the records. The public report methods format their data and hand it to Report, whether or
 * not initialisation has finished. Configure restarts initialisation, and Step, hooked once into
 * the input phase, ends a delayed one through FinishInit, which runs the waiting callbacks.
 */
#include "engine/analytics.h"

#include <chrono>
#include <ctime>
#include <fmt/format.h>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/culture.h"
#include "engine/frame_hooks.h"
#include "engine/log.h"
#include "engine/paths.h"
#include "engine/time.h"

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

// A long session keeps only the recent calls in memory; the file keeps them all.
constexpr size_t RecordLimit = 4096;

struct State {
    AnalyticsOptions options;
    // Before any Configure call this is true, so a subscriber is called at once with the default
    // flags.
    bool initialized = true;
    int framesLeft = 0;
    double startTime = 0.0;
    std::vector<std::function<void(bool, bool)>> waiting;
    std::vector<AnalyticsCall> recorded;
    bool fileFailed = false;
};

State& S() {
    static State state;
    return state;
}

void FinishInit() {
    State& s = S();
    s.initialized = true;
    Log::Info("analytics: initialisation finished");
    // The list is moved out first because a callback may call Configure and subscribe again, which
    // would push into the vector being looped over.
    auto callbacks = std::move(s.waiting);
    s.waiting.clear();
    for (auto& callback : callbacks)
        callback(s.options.firstFlag, s.options.secondFlag);
}

void Step() {
    State& s = S();
    if (s.initialized) return;
    // With frames = 3 the counter goes 2, 1, 0 and the third Step finishes; 0 or less finishes on
    // the first. Never matches neither branch.
    if (s.options.init == AnalyticsInit::AfterFrames && --s.framesLeft <= 0)
        FinishInit();
    else if (s.options.init == AnalyticsInit::AfterSeconds &&
             Time::unscaledTimeAsDouble() - s.startTime >= static_cast<double>(s.options.seconds))
        FinishInit();
}

void EnsureHooked() {
    static bool hooked = false;
    if (hooked) return;
    hooked = true;
    FrameHooks::Add(FramePhase::Input, Step);
}

std::string UtcNow() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}Z", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                       utc.tm_hour, utc.tm_min, utc.tm_sec);
}

void Report(AnalyticsCall call, const std::string& logLine, Json line) {
    State& s = S();
    Log::Info(logLine);
    // Dropping half at once keeps the costly front erase rare: at 4096 records the oldest 2048 go,
    // and the new one makes 2049.
    if (s.recorded.size() >= RecordLimit) s.recorded.erase(s.recorded.begin(), s.recorded.begin() + RecordLimit / 2);
    s.recorded.push_back(std::move(call));
    if (!s.options.writeFile) return;

    auto path = Paths::DataDir() / "analytics.jsonl";
    std::ofstream out(path, std::ios::app);
    // An event name is any text; bytes that are not UTF-8 must not stop the line.
    out << line.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n';
    out.flush();
    if (!out) {
        // Only the first failure in a row is logged; a later success clears the flag, so a new
        // failure is reported again.
        if (!s.fileFailed) Log::Error(fmt::format("cannot append to {}; analytics go to the log only", path.string()));
        s.fileFailed = true;
    } else {
        s.fileFailed = false;
    }
}

} // namespace

void Analytics::Configure(AnalyticsOptions options) {
    EnsureHooked();
    State& s = S();
    s.options = options;
    s.initialized = false;
    s.framesLeft = options.frames;
    s.startTime = Time::unscaledTimeAsDouble();
    if (options.init == AnalyticsInit::Immediate) FinishInit();
}

bool Analytics::IsInitialized() {
    return S().initialized;
}

void Analytics::SubscribeInitFinished(std::function<void(bool, bool)> callback) {
    EnsureHooked();
    State& s = S();
    if (s.initialized)
        callback(s.options.firstFlag, s.options.secondFlag);
    else
        s.waiting.push_back(std::move(callback));
}

void Analytics::GameStarted(int level) {
    Report({.kind = AnalyticsCallKind::GameStarted, .level = level},
           fmt::format("analytics: game started, level {}", level),
           {{"time", UtcNow()}, {"event", "GameStarted"}, {"level", level}});
}

void Analytics::GameFinished(bool won, float score, int level) {
    Report({.kind = AnalyticsCallKind::GameFinished, .level = level, .won = won, .score = score},
           fmt::format("analytics: game finished, {}, score {}, level {}", won ? "won" : "lost",
                       Culture::FormatFloat(score), level),
           {{"time", UtcNow()}, {"event", "GameFinished"}, {"won", won}, {"score", score}, {"level", level}});
}

void Analytics::CustomEvent(std::string name) {
    std::string logLine = fmt::format("analytics: custom event {}", name);
    // Both texts are built before the call because name is moved into the record there, and
    // argument order is unspecified.
    Json line = {{"time", UtcNow()}, {"event", "CustomEvent"}, {"name", name}};
    Report({.kind = AnalyticsCallKind::CustomEvent, .name = std::move(name)}, logLine, std::move(line));
}

const std::vector<AnalyticsCall>& Analytics::Recorded() {
    return S().recorded;
}

void Analytics::ClearRecorded() {
    S().recorded.clear();
}

void Analytics::ResetForTests() {
    // The frame hook stays registered, since its flag lives in EnsureHooked and not in State;
    // resetting it too would add Step twice.
    S() = State{};
    S().options.writeFile = false;
}

} // namespace engine
