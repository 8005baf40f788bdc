/*
 * Hands each line to the live captures first, then prints it to stderr if its level reaches the
 * threshold. A LogCapture enlists its own address on construction and removes it on destruction,
 * so the shared list holds no dead pointers.
 */
#include "engine/log.h"

#include <algorithm>
#include <cstdio>

namespace engine {
namespace {

// Built on first use, so a capture created during static initialisation finds the list ready.
std::vector<LogCapture*>& Captures() {
    static std::vector<LogCapture*> captures;
    return captures;
}

LogLevel g_printLevel = LogLevel::Info;

} // namespace

void Log::Debug(std::string_view text) {
    Write(LogLevel::Debug, text);
}
void Log::Info(std::string_view text) {
    Write(LogLevel::Info, text);
}
void Log::Error(std::string_view text) {
    Write(LogLevel::Error, text);
}

void Log::Write(LogLevel level, std::string_view text) {
    for (LogCapture* capture : Captures())
        capture->lines.push_back({level, std::string(text)});
    // Relies on the enum's order, Debug lowest.
    if (level < g_printLevel) return;
    const char* tag = level == LogLevel::Error ? "error" : level == LogLevel::Info ? "info" : "debug";
    // A string_view need not end in a null character, so the precision bounds the read.
    std::fprintf(stderr, "[%s] %.*s\n", tag, static_cast<int>(text.size()), text.data());
}

void Log::SetPrintLevel(LogLevel level) {
    g_printLevel = level;
}

LogCapture::LogCapture() {
    Captures().push_back(this);
}

LogCapture::~LogCapture() {
    auto& captures = Captures();
    captures.erase(std::remove(captures.begin(), captures.end(), this), captures.end());
}

bool LogCapture::Contains(std::string_view fragment) const {
    return Count(fragment) > 0;
}

bool LogCapture::ContainsError(std::string_view fragment) const {
    return std::any_of(lines.begin(), lines.end(), [&](const LogLine& line) {
        return line.level == LogLevel::Error && line.text.find(fragment) != std::string::npos;
    });
}

// Counts matching lines, not occurrences within a line.
int LogCapture::Count(std::string_view fragment) const {
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const LogLine& line) {
        return line.text.find(fragment) != std::string::npos;
    }));
}

} // namespace engine
