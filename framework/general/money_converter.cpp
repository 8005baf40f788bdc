#include "framework/general/money_converter.h"

#include <charconv>
#include <cmath>

#include "engine/culture.h"

namespace Pelta {
namespace {

// The invariant culture's separators (engine::Culture writes the same).
constexpr char GroupSeparator = ',';
constexpr char DecimalSeparator = '.';

// Fixed point with grouped integer digits, rounded half away from zero on the exact binary value
// (the engine's own grouped form breaks ties to even).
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
            digits.insert(digits.begin(), '1');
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
    if (!(number >= 1000) || std::isinf(number)) return engine::Culture::FormatDouble(number);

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
