/*
 * Checks the number and date text of Culture against fixed strings, and dates also by reading them
 * back. The date test changes the time zone of the whole process and restores it at the end, so
 * that later tests see the old one.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <string>

#include "engine/culture.h"

namespace engine::test {
namespace {

TEST(CultureTest, NumbersUseTheInvariantForms) {
    struct Case {
        double value;
        const char* shortest;
        const char* grouped2;
    };
    // 999.999 rounds up to 1000.00, so the thousands separator must be worked out after rounding.
    const Case Cases[] = {
        {12.5, "12.5", "12.50"},
        {999, "999", "999.00"},
        {-5000, "-5000", "-5,000.00"},
        {1234567.891, "1234567.891", "1,234,567.89"},
        {999999.0 / 1000, "999.999", "1,000.00"},
        {std::nan(""), "NaN", "NaN"},
        {-std::numeric_limits<double>::infinity(), "-Infinity", "-Infinity"},
    };
    for (const Case& c : Cases) {
        SCOPED_TRACE(c.shortest);
        EXPECT_EQ(Culture::FormatDouble(c.value), c.shortest);
        EXPECT_EQ(Culture::FormatGrouped(c.value, 2), c.grouped2);
    }
    // Formatted as a float: the same value widened to double would need many more digits.
    EXPECT_EQ(Culture::FormatFloat(0.1f), "0.1");
    EXPECT_EQ(Culture::FormatGrouped(1234.4, 0), "1,234");
}

TEST(CultureTest, DateTimeTextReadsBackToTheSecond) {
    // A zone with summer time, so the local conversion is really exercised.
    const char* oldZone = std::getenv("TZ");
    // Copied, since setenv may invalidate the text that getenv returned.
    std::string saved = oldZone ? oldZone : "";
    setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    tzset();

    // The text has no fractions of a second, so they are cut off before comparing.
    auto now = std::chrono::floor<std::chrono::seconds>(Culture::Clock::now());
    for (auto when : {now, now - std::chrono::hours(24 * 180), now - std::chrono::hours(24 * 365 * 30)}) {
        std::string text = Culture::FormatDateTime(when);
        SCOPED_TRACE(text);
        EXPECT_EQ(text.size(), 19u);
        EXPECT_EQ(Culture::ParseDateTime(text), when);
    }
    std::time_t fixed = 1706717109; // 2024-01-31 16:05:09 UTC
    // In January this zone is one hour ahead of UTC, so 16:05:09 reads 17:05:09.
    EXPECT_EQ(Culture::FormatDateTime(Culture::Clock::from_time_t(fixed)), "01/31/2024 17:05:09");

    for (const char* bad : {"", "01/31/2024", "31/01/2024 17:05:09", "02/30/2024 10:00:00", "01/31/2024 24:00:00",
                            "1/31/2024 17:05:09", "01/31/2024 17:05:09 ", "0a/31/2024 17:05:09"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(Culture::ParseDateTime(bad));
    }

    if (oldZone)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

} // namespace
} // namespace engine::test
