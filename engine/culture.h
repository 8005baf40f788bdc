// engine/culture.h
// The invariant culture: how the engine writes numbers and dates as text, whatever the machine's
// locale says. Numbers use "." as the decimal point and no group separator unless asked, and the
// names NaN, Infinity and -Infinity. Dates use the pattern MM/dd/yyyy HH:mm:ss in local time, to
// the second. It does not parse numbers (the framework's StringExtensions does that by its own rules).
//   Culture::FormatFloat(0.1f);                        // "0.1" (shortest text that reads back)
//   Culture::FormatGrouped(1234.5, 2);                 // "1,234.50"
//   auto when = Culture::ParseDateTime("01/31/2024 17:05:09");
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Culture {
public:
    using Clock = std::chrono::system_clock;

    // The shortest text that reads back to the same value: 12.5, 999, 1e+20, NaN, -Infinity.
    static std::string FormatFloat(float value);
    static std::string FormatDouble(double value);
    // Fixed-point with `decimals` fraction digits (rounded to nearest) and "," between every
    // three integer digits: FormatGrouped(999999.0 / 1000, 2) is "1,000.00".
    static std::string FormatGrouped(double value, int decimals);

    // Local time as MM/dd/yyyy HH:mm:ss; the fraction of the second is dropped.
    static std::string FormatDateTime(Clock::time_point when);
    // The exact pattern above, read as local time; nullopt for any other text or an impossible date.
    static std::optional<Clock::time_point> ParseDateTime(std::string_view text);
};

} // namespace engine
