#include "framework/general/money_converter.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace Pelta {
namespace {

constexpr char GroupSeparator = ',';
constexpr char DecimalSeparator = '.';
constexpr std::string_view NaNSymbol = "NaN";
constexpr std::string_view PositiveInfinitySymbol = "Infinity";
constexpr std::string_view NegativeInfinitySymbol = "-Infinity";

// The platform's general number form: the shortest digits that read back to the same double,
// in scientific form ("1E+15", "1E-05") only for very large or very small magnitudes.
std::string GeneralText(double value) {
    if (std::isnan(value)) return std::string(NaNSymbol);
    if (std::isinf(value)) return std::string(value > 0 ? PositiveInfinitySymbol : NegativeInfinitySymbol);

    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    std::string_view shortest(buffer, static_cast<size_t>(result.ptr - buffer)); // "-1.2345e+02"

    std::string sign, digits;
    size_t i = 0;
    if (shortest[i] == '-') sign = "-", ++i;
    for (; i < shortest.size() && shortest[i] != 'e'; ++i)
        if (shortest[i] != '.') digits.push_back(shortest[i]);
    int exponent = std::atoi(std::string(shortest.substr(i + 1)).c_str());

    std::string text = sign;
    if (exponent >= 15 || exponent < -4) {
        text += digits[0];
        if (digits.size() > 1) text += DecimalSeparator + digits.substr(1);
        std::string power = std::to_string(std::abs(exponent));
        if (power.size() < 2) power.insert(0, "0");
        text += (exponent < 0 ? "E-" : "E+") + power;
    } else if (exponent >= 0) {
        size_t whole = static_cast<size_t>(exponent) + 1;
        if (digits.size() < whole) digits.append(whole - digits.size(), '0');
        text += digits.substr(0, whole);
        if (digits.size() > whole) text += DecimalSeparator + digits.substr(whole);
    } else {
        text += "0";
        text += DecimalSeparator;
        text += std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    }
    return text;
}

// Fixed point with grouped integer digits, rounded half away from zero on the exact binary value.
// `value` is at least 1 and below 1000, where 60 fraction digits write it exactly.
std::string GroupedFixed(double value, int fractionDigits) {
    char buffer[128];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 60);
    std::string exact(buffer, result.ptr);
    size_t point = exact.find('.');
    std::string digits = exact.substr(0, point) + exact.substr(point + 1, static_cast<size_t>(fractionDigits));
    size_t wholeCount = point;

    if (exact[point + 1 + static_cast<size_t>(fractionDigits)] >= '5') {
        int at = static_cast<int>(digits.size()) - 1;
        for (; at >= 0 && digits[static_cast<size_t>(at)] == '9'; --at)
            digits[static_cast<size_t>(at)] = '0';
        if (at >= 0) {
            ++digits[static_cast<size_t>(at)];
        } else {
            digits.insert(0, "1");
            ++wholeCount;
        }
    }

    std::string text;
    for (size_t i = 0; i < wholeCount; ++i) {
        if (i > 0 && (wholeCount - i) % 3 == 0) text += GroupSeparator;
        text += digits[i];
    }
    if (fractionDigits > 0) text += DecimalSeparator + digits.substr(wholeCount);
    return text;
}

} // namespace

std::string MoneyConverter::MoneyFormat(double money) {
    return AbbreviatedNumber(money);
}
std::string MoneyConverter::MoneyFormat(float money) {
    return AbbreviatedNumber(static_cast<double>(money));
}
std::string MoneyConverter::MoneyFormat(int money) {
    return AbbreviatedNumber(static_cast<double>(money));
}

std::string MoneyConverter::AbbreviatedNumber(double number) {
    // Not-a-number compares below nothing, and an infinity would divide forever.
    if (!(number >= 1000) || std::isinf(number)) return GeneralText(number);

    int i = 0;
    while (number >= 1000) {
        number /= 1000;
        ++i;
    }
    const bool scaled = i < static_cast<int>(_ScaleLetters.size());
    std::string text = GroupedFixed(number, scaled ? 2 : 0);
    if (scaled) {
        text += _ScaleLetters[static_cast<size_t>(i)];
    } else {
        int k = i - static_cast<int>(_ScaleLetters.size());
        text += _ExtendedDigitLetters[static_cast<size_t>(k / 26)];
        text += _ExtendedDigitLetters[static_cast<size_t>(k % 26)];
    }
    return text;
}

} // namespace Pelta
