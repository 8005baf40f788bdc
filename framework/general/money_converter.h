// framework/general/money_converter.h
// An amount of money as short text: 999 -> "999", 1500 -> "1.50K", 10^15 -> "1aa". The scale is
// picked before rounding, so 999 999 gives "1,000.00K"; halves round away from zero. Uses the
// invariant culture (group ",", decimal point "."). Pure functions, no state beyond two tables.
//   std::string gold = MoneyConverter::MoneyFormat(SaveController::Money());
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace Pelta {

class MoneyConverter {
public:
    MoneyConverter() = delete;

    // Each form is widened exactly to a double first, so they agree wherever the values do.
    static std::string MoneyFormat(double money);
    static std::string MoneyFormat(float money);
    static std::string MoneyFormat(int money);

private:
    static std::string AbbreviatedNumber(double number);

    static constexpr std::array<std::string_view, 5> _ScaleLetters{"", "K", "M", "B", "T"};
    static constexpr std::array<std::string_view, 26> _ExtendedDigitLetters{"a", "b", "c", "d", "e", "f", "g", "h", "i",
                                                                            "j", "k", "l", "m", "n", "o", "p", "q", "r",
                                                                            "s", "t", "u", "v", "w", "x", "y", "z"};
};

} // namespace Pelta
