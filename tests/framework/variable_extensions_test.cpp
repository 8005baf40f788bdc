/*
 * Checks the clock texts made from seconds with tables of inputs and expected strings; integers
 * and floats differ in how they round negative values.
 */
#include "framework/static/extensions/variable_extensions.h"

#include <gtest/gtest.h>

using namespace Pelta::VariableExtensions;

TEST(VariableExtensions, IntegerClockTexts) {
    struct Case {
        int seconds;
        const char* minutes;
        const char* hours;
    };
    // Minutes are not wrapped at 60 in the short form: 3725 gives 62 and 5 left over, while the
    // long form gives 1:02:05.
    const Case cases[] = {
        {125, "2:05", "0:02:05"},     {59, "0:59", "0:00:59"},    {0, "0:00", "0:00:00"},
        {3600, "60:00", "1:00:00"},   {3725, "62:05", "1:02:05"}, {90000, "1500:00", "25:00:00"},
        {-61, "-1:-01", "0:-01:-01"}, // truncating division, sign kept in front of the padded digits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(PeConvertToMinutesAndSeconds(c.seconds), c.minutes);
        EXPECT_EQ(PeConvertToHoursMinutesAndSeconds(c.seconds), c.hours);
    }
}

TEST(VariableExtensions, FloatClockTextFloorsBothFields) {
    struct Case {
        float seconds;
        const char* text;
    };
    // For -61, -61/60 floors to -2 while the remainder stays -1, hence "-2:-01".
    const Case cases[] = {
        {75.9f, "1:15"}, {59.99f, "0:59"}, {0.f, "0:00"}, {3600.5f, "60:00"}, {-61.f, "-2:-01"}, {-0.5f, "-1:-01"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(PeConvertToMinutesAndSeconds(c.seconds), c.text);
    }
}
