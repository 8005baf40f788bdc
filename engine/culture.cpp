/*
 * Writes numbers and local times as text and reads the date pattern back, keeping no state. Both
 * shortest-form functions share one template, and grouped output falls back to it for NaN and
 * infinities. Parsing checks the layout, then the digits, then the ranges, before it builds a
 * time.
 */
#include "engine/culture.h"

#include <cmath>
#include <ctime>
#include <fmt/format.h>

namespace engine {
namespace {

// A template so that a float is formatted as a float: widened to double first, 0.1f would print as
// 0.10000000149011612.
template <class Float> std::string FormatShortest(Float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    return fmt::format("{}", value);
}

// Accepts digits only, no sign or space. On failure `out` may hold a partial value, so use it only
// after true.
bool ReadDigits(std::string_view text, size_t at, size_t count, int& out) {
    if (at + count > text.size()) return false;
    out = 0;
    for (size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        out = out * 10 + (text[i] - '0');
    }
    return true;
}

} // namespace

std::string Culture::FormatFloat(float value) {
    return FormatShortest(value);
}

std::string Culture::FormatDouble(double value) {
    return FormatShortest(value);
}

std::string Culture::FormatGrouped(double value, int decimals) {
    if (std::isnan(value) || std::isinf(value)) return FormatDouble(value);
    std::string plain = fmt::format("{:.{}f}", value, decimals < 0 ? 0 : decimals);
    size_t digitsStart = plain[0] == '-' ? 1 : 0;
    size_t digitsEnd = plain.find('.');
    if (digitsEnd == std::string::npos) digitsEnd = plain.size();
    std::string grouped = plain.substr(0, digitsStart);
    for (size_t i = digitsStart; i < digitsEnd; ++i) {
        // A comma goes in where a multiple of three digits remains: for 1234567.50 digitsEnd is 7,
        // so commas precede i = 1 and i = 4, giving 1,234,567.50. The first test stops 123 from
        // becoming ",123".
        if (i > digitsStart && (digitsEnd - i) % 3 == 0) grouped += ',';
        grouped += plain[i];
    }
    grouped += plain.substr(digitsEnd);
    return grouped;
}

std::string Culture::FormatDateTime(Clock::time_point when) {
    // floor rounds towards the past, so half a second before the epoch is second -1; truncation
    // would give 0.
    std::time_t seconds = Clock::to_time_t(std::chrono::floor<std::chrono::seconds>(when));
    std::tm local{};
    localtime_r(&seconds, &local);
    return fmt::format("{:02}/{:02}/{:04} {:02}:{:02}:{:02}", local.tm_mon + 1, local.tm_mday, local.tm_year + 1900,
                       local.tm_hour, local.tm_min, local.tm_sec);
}

std::optional<Culture::Clock::time_point> Culture::ParseDateTime(std::string_view text) {
    // MM/dd/yyyy HH:mm:ss, nothing before or after
    if (text.size() != 19 || text[2] != '/' || text[5] != '/' || text[10] != ' ' || text[13] != ':' || text[16] != ':')
        return std::nullopt;
    int month, day, year, hour, minute, second;
    if (!ReadDigits(text, 0, 2, month) || !ReadDigits(text, 3, 2, day) || !ReadDigits(text, 6, 4, year) ||
        !ReadDigits(text, 11, 2, hour) || !ReadDigits(text, 14, 2, minute) || !ReadDigits(text, 17, 2, second))
        return std::nullopt;
    std::chrono::year_month_day date{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                                     std::chrono::day(static_cast<unsigned>(day))};
    // This must come before mktime, which would quietly roll 02/30 over into March. Year 0 needs
    // its own test because chrono accepts it.
    if (year < 1 || !date.ok() || hour > 23 || minute > 59 || second > 59) return std::nullopt;

    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    local.tm_isdst = -1; // let the zone rules say whether summer time applied then
    return Clock::from_time_t(std::mktime(&local));
}

} // namespace engine
