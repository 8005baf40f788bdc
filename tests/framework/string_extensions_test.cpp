/*
 * Checks how sheet text is turned into int, float, double and arrays, and which error each kind of
 * bad text raises. Tables of text and outcome drive the number and split tests, and the array
 * tests build on both, since an array is split first and its parts are then parsed. A comma counts
 * as a decimal point throughout, which is why splitting has to come before parsing.
 */
#include "framework/static/extensions/string_extensions.h"

#include <cmath>

#include <gtest/gtest.h>

using namespace Pelta;
using namespace Pelta::StringExtensions;

namespace {

// Format is for text that is no number, Overflow for a number that no int can hold exactly,
// fractions included.
enum class Fails { No, Format, Overflow };

// The value is compared only when the case does not fail; the failing rows carry a 0 that is not
// read.
struct IntCase {
    const char* text;
    Fails fails;
    int value;
};

// The value decides, not the spelling: "12,0" reads as 12.0 and "1200e-2" as 12, both whole, while
// "0.001" is refused and not rounded to 0. The lowest int is written as -2147483647 - 1 because
// 2147483648 by itself does not fit an int.
const IntCase IntCases[] = {
    {" 42 ", Fails::No, 42},
    {"\t42\r\n", Fails::No, 42},
    {"+7", Fails::No, 7},
    {"-3", Fails::No, -3},
    {"1e3", Fails::No, 1000},
    {"2.0", Fails::No, 2},
    {"12,0", Fails::No, 12},
    {"1.2e1", Fails::No, 12},
    {"1200e-2", Fails::No, 12},
    {"1,000", Fails::No, 1}, // a comma is never a thousands separator
    {"007", Fails::No, 7},
    {"-0", Fails::No, 0},
    {"2147483647", Fails::No, 2147483647},
    {"-2147483648", Fails::No, -2147483647 - 1},
    {".5e1", Fails::No, 5},
    {"2,5", Fails::Overflow, 0}, // a real fraction is no int
    {"12.5", Fails::Overflow, 0},
    {"0.001", Fails::Overflow, 0},
    {"2147483648", Fails::Overflow, 0},
    {"-2147483649", Fails::Overflow, 0},
    {"3e9", Fails::Overflow, 0},
    {"1e999999999999", Fails::Overflow, 0},
    {"0x10", Fails::Format, 0},
    {"1 000", Fails::Format, 0},
    {"", Fails::Format, 0},
    {"   ", Fails::Format, 0},
    {"1,000,000", Fails::Format, 0}, // two decimal points
    {"5-", Fails::Format, 0},
    {"(5)", Fails::Format, 0},
    {"$5", Fails::Format, 0},
    {"+-5", Fails::Format, 0},
    {"1e", Fails::Format, 0},
    {"e5", Fails::Format, 0},
    {".", Fails::Format, 0},
    {"Level 1", Fails::Format, 0},
};

} // namespace

TEST(StringExtensions, PeToIntGrammar) {
    for (const IntCase& c : IntCases) {
        // The quotes make leading and trailing blanks visible in a failure message.
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        switch (c.fails) {
        case Fails::No:
            EXPECT_EQ(PeToInt(c.text), c.value);
            break;
        case Fails::Format:
            EXPECT_THROW(PeToInt(c.text), FormatError);
            break;
        case Fails::Overflow:
            EXPECT_THROW(PeToInt(c.text), OverflowError);
            break;
        }
    }
}

TEST(StringExtensions, PeToFloatAndDoubleGrammar) {
    struct FloatCase {
        const char* text;
        bool fails;
        double value;
    };
    const FloatCase cases[] = {
        {"2,5", false, 2.5},    {"2.5", false, 2.5}, {" -0,25 ", false, -0.25}, {"1,000", false, 1.0},
        {"1e-3", false, 0.001}, {"+.5", false, 0.5}, {"5.", false, 5.0},        {"1E2", false, 100.0},
        {"1,000,000", true, 0}, {"", true, 0},       {"1 000", true, 0},        {"NaN-ish", true, 0},
        {"0x1p3", true, 0},     {"2.5f", true, 0},
    };
    // Each text goes through both widths, which must accept and refuse the same input.
    for (const FloatCase& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        if (c.fails) {
            EXPECT_THROW(PeToFloat(c.text), FormatError);
            EXPECT_THROW(PeToDouble(c.text), FormatError);
        } else {
            EXPECT_EQ(PeToFloat(c.text), static_cast<float>(c.value));
            EXPECT_EQ(PeToDouble(c.text), c.value);
        }
    }
    // Nearest value of each width, not a double rounded twice.
    EXPECT_EQ(PeToFloat("0.1"), 0.1f);
    EXPECT_EQ(PeToDouble("0,1"), 0.1);
    // Past 2^53 not every integer has a double; this one lands on 123456789012345680, the same
    // value the compiler gives the literal.
    EXPECT_EQ(PeToDouble("123456789012345678"), 123456789012345678.0);
}

// Unlike PeToInt, these do not throw on range. 1e39 is above the largest float, about 3.4e38, and
// 1e-50 is below the smallest, while a double would hold both; 1e400 is too large even for a
// double.
TEST(StringExtensions, OutOfRangeFloatsBecomeInfinityOrZero) {
    EXPECT_EQ(PeToFloat("1e39"), INFINITY);
    EXPECT_EQ(PeToFloat("-1e39"), -INFINITY);
    EXPECT_EQ(PeToFloat("1e-50"), 0.f);
    EXPECT_EQ(PeToDouble("1e400"), INFINITY);
    // -0 compares equal to 0, so only the sign bit shows that the sign was kept.
    EXPECT_TRUE(std::signbit(PeToDouble("-0")));
}

// A null cell has its own error, apart from FormatError, and a present one is parsed like plain
// text.
TEST(StringExtensions, NullCellsFailAsMissingText) {
    const std::optional<std::string> missing;
    const std::optional<std::string> present = "4";
    EXPECT_THROW(PeToInt(missing), MissingTextError);
    EXPECT_THROW(PeToFloat(missing), MissingTextError);
    EXPECT_THROW(PeToDouble(missing), MissingTextError);
    EXPECT_THROW(PeToArray<int>(missing, "/"), MissingTextError);
    EXPECT_EQ(PeToInt(present), 4);
    EXPECT_EQ(PeToArray<int>(present, "/"), std::vector<int>{4});
}

// Each separator found adds a part, so "a//b" gives three with an empty one in the middle. The
// separator is matched as a whole: "1--2-3" at "--" leaves the single dash alone.
TEST(StringExtensions, SplitKeepsEmptyParts) {
    struct SplitCase {
        const char* text;
        const char* separator;
        std::vector<std::string> parts;
    };
    const SplitCase cases[] = {
        {"3/1/2", "/", {"3", "1", "2"}},
        {"a//b", "/", {"a", "", "b"}},
        {"5", "/", {"5"}},
        {"", "/", {""}},
        {"/", "/", {"", ""}},
        {"1--2-3", "--", {"1", "2-3"}},
        {"1,5", ",", {"1", "5"}}, // split before any comma becomes a decimal point
    };
    for (const SplitCase& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\" at \"" + c.separator + "\"");
        EXPECT_EQ(PeToArray<std::string>(c.text, c.separator), c.parts);
    }
}

TEST(StringExtensions, PeToArrayByElementType) {
    EXPECT_EQ(PeToArray<int>("3/1/2", "/"), (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(PeToArray<int>("5", "/"), std::vector<int>{5});
    EXPECT_THROW(PeToArray<int>("", "/"), FormatError);
    // The empty part between the slashes reaches the int parser, so one bad part fails the whole
    // array.
    EXPECT_THROW(PeToArray<int>("1//2", "/"), FormatError);
    EXPECT_THROW(PeToArray<int>("1/2.5", "/"), OverflowError);
    EXPECT_EQ(PeToArray<float>("0,5/2", "/"), (std::vector<float>{0.5f, 2.f}));
    // The comma is used up as separator, which gives 1 and 5 and not 1.5.
    EXPECT_EQ(PeToArray<float>("1,5", ","), (std::vector<float>{1.f, 5.f}));

    // Any other element type is parsed as floats first, then refused.
    EXPECT_THROW(PeToArray<double>("1/2", "/"), InvalidCastError);
    // The bad part is met while parsing, so its error comes before the refusal of the element
    // type.
    EXPECT_THROW(PeToArray<double>("1/x", "/"), FormatError);
}
