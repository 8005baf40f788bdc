#include "framework/general/money_converter.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

using Pelta::MoneyConverter;

TEST(MoneyConverter, WorkedValues) {
    struct Case {
        double amount;
        const char* text;
    };
    const Case cases[] = {
        {999, "999"},
        {12.5, "12.5"},
        {-5000, "-5000"}, // negative amounts are never abbreviated
        {0, "0"},
        {1000, "1.00K"},
        {1500, "1.50K"},
        {12345.678, "12.35K"},
        {999999, "1,000.00K"}, // the scale is chosen before rounding
        {1234567, "1.23M"},
        {7.5e9, "7.50B"},
        {3e12, "3.00T"},
        {1e15, "1aa"},
        {2.5e16, "25aa"},
        {1e18, "1ab"},
        {1e90, "1az"},
        {1e93, "1ba"},
        {std::numeric_limits<double>::max(), "180dt"},
        {std::nan(""), "NaN"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(MoneyConverter::MoneyFormat(c.amount), c.text);
    }
}

TEST(MoneyConverter, HalvesRoundAwayFromZero) {
    // 1.125 and 2.5 are exact binary values, so these are true ties: a banker's rounding would give
    // 1.12K and 2aa.
    EXPECT_EQ(MoneyConverter::MoneyFormat(1125), "1.13K");
    EXPECT_EQ(MoneyConverter::MoneyFormat(2.5e15), "3aa");
    EXPECT_EQ(MoneyConverter::MoneyFormat(1115), "1.11K"); // 1.115 is stored a little below the tie
}

TEST(MoneyConverter, OverloadsAgreeWhereTheValuesDo) {
    for (int amount : {999, 1000, 999999}) {
        SCOPED_TRACE(amount);
        std::string text = MoneyConverter::MoneyFormat(amount);
        EXPECT_EQ(MoneyConverter::MoneyFormat(static_cast<float>(amount)), text);
        EXPECT_EQ(MoneyConverter::MoneyFormat(static_cast<double>(amount)), text);
    }
    // The float nearest 10^15 lies just below it.
    EXPECT_EQ(MoneyConverter::MoneyFormat(1e15f), "1,000.00T");
}

TEST(MoneyConverter, InfinitiesAreWrittenPlain) {
    EXPECT_EQ(MoneyConverter::MoneyFormat(-INFINITY), "-Infinity");
    EXPECT_EQ(MoneyConverter::MoneyFormat(INFINITY), "Infinity"); // dividing it down would never end
}
