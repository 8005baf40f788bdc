// engine/log.h
// The engine log: information and error lines to stderr, plus capture sinks so tests can read what
// was logged. It does not format: callers pass finished text (use fmt::format). Main thread only.
//   Log::Info("board built");
//   Log::Error(fmt::format("cannot read {}: {}", path, why));
//   LogCapture capture;  // while alive, every line is also recorded in capture.lines
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Info, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    static void Debug(std::string_view text);
    static void Info(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // Lines below this level are not printed (they still reach captures). Default Info.
    static void SetPrintLevel(LogLevel level);
};

// Records every line written while it is alive. Nesting is fine; each capture sees every line.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogLine> lines;

    bool Contains(std::string_view fragment) const;
    bool ContainsError(std::string_view fragment) const;
    int Count(std::string_view fragment) const;
    void Clear() { lines.clear(); }
};

} // namespace engine
