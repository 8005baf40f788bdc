/*
 * Turns data text into numbers in two stages: Scan reduces the text to a sign, significant digits
 * and a power of ten, then ToFloating or PeToInt builds the value from those parts. Both share one
 * grammar, so a text malformed for one is malformed for the other. They differ outside the type's
 * range, where floats become infinity or zero and ints throw. Split is independent of the parsing
 * and only cuts text.
 */
#include "framework/static/extensions/string_extensions.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <limits>

namespace Pelta::StringExtensions {
namespace {

// A number as written: sign, significant digits and the power of ten of the last digit.
struct DecimalText {
    bool negative = false;
    std::string digits;     // no leading zeros; empty for zero
    long long exponent = 0; // value = digits x 10^exponent
};

bool IsWhite(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

[[noreturn]] void ThrowFormat(std::string_view text) {
    throw FormatError("Input string was not in a correct format: \"" + std::string(text) + "\"");
}

// The invariant grammar: [ws][sign]digits[.digits][(e|E)[sign]digits][ws], after every comma
// became a decimal point (so "1,000" is one with three zero decimals and "1,000,000" fails).
DecimalText Scan(std::string_view original) {
    std::string text(original);
    for (char& c : text)
        if (c == ',') c = peCultureInfo.decimalSeparator;

    DecimalText number;
    size_t i = 0, n = text.size();
    while (i < n && IsWhite(text[i]))
        ++i;
    if (i < n && (text[i] == peCultureInfo.negativeSign || text[i] == peCultureInfo.positiveSign))
        number.negative = text[i++] == peCultureInfo.negativeSign;

    bool seenPoint = false;
    int digitCount = 0;
    long long fractionDigits = 0;
    for (; i < n; ++i) {
        char c = text[i];
        if (IsDigit(c)) {
            ++digitCount;
            if (seenPoint) ++fractionDigits;
            // A leading zero is not stored, yet its place was counted above: "0.05" gives the
            // digits "5" with two fraction digits, hence 5 x 10^-2.
            if (c != '0' || !number.digits.empty()) number.digits.push_back(c);
        } else if (c == peCultureInfo.decimalSeparator && !seenPoint) {
            seenPoint = true;
        } else {
            break;
        }
    }
    // Digits on one side of the point are enough: ".5" and "5." pass, while "", "-" and "." fail
    // here.
    if (digitCount == 0) ThrowFormat(original);

    long long exponent = 0;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < n && (text[i] == '-' || text[i] == '+')) negativeExponent = text[i++] == '-';
        if (i >= n || !IsDigit(text[i])) ThrowFormat(original);
        for (; i < n && IsDigit(text[i]); ++i)
            if (exponent < 1'000'000'000) exponent = exponent * 10 + (text[i] - '0'); // saturates: far past any range
        if (negativeExponent) exponent = -exponent;
    }
    while (i < n && IsWhite(text[i]))
        ++i;
    if (i != n) ThrowFormat(original);

    // Leading zeros were dropped; the dropped fraction digits still shift the point.
    number.exponent = exponent - fractionDigits;
    return number;
}

template <class F> F ToFloating(std::string_view original) {
    DecimalText number = Scan(original);
    if (number.digits.empty()) return number.negative ? -F(0) : F(0);
    // Scientific form without sign or point, so "2,5" becomes "25e-1"; from_chars ignores the
    // locale, and the sign is applied at the end.
    std::string normal = number.digits + "e" + std::to_string(number.exponent);
    F value{};
    auto [end, error] =
        std::from_chars(normal.data(), normal.data() + normal.size(), value, std::chars_format::scientific);
    if (error == std::errc::result_out_of_range) {
        // Beyond the type's range: past the top it is an infinity, below the smallest step it is zero.
        long long magnitude = static_cast<long long>(number.digits.size()) + number.exponent;
        // from_chars leaves the value untouched on a range error, so digit count plus exponent
        // picks the side: "1e400" gives 401 and infinity, "1e-400" gives -399 and zero.
        value = magnitude > 0 ? std::numeric_limits<F>::infinity() : F(0);
    } else if (error != std::errc() || end != normal.data() + normal.size()) {
        ThrowFormat(original);
    }
    return number.negative ? -value : value;
}

} // namespace

float PeToFloat(std::string_view str) {
    return ToFloating<float>(str);
}
double PeToDouble(std::string_view str) {
    return ToFloating<double>(str);
}

int PeToInt(std::string_view str) {
    DecimalText number = Scan(str);
    // Zero in any spelling, such as "0.00" or "0e50", ends here, so the first digit below is never
    // 0.
    if (number.digits.empty()) return 0;

    std::string whole = number.digits;
    if (number.exponent < 0) {
        // Only zeros may stand right of the point: 12.0 is 12, 12.5 is no int at all.
        long long fraction = -number.exponent;
        // The point lies at or before the first digit: "0.5" has one digit and one fraction place,
        // so the value is a nonzero fraction below 1.
        if (fraction >= static_cast<long long>(whole.size()))
            throw OverflowError("Value was either too large or too small for an Int32: \"" + std::string(str) + "\"");
        size_t cut = whole.size() - static_cast<size_t>(fraction);
        if (whole.find_first_not_of('0', cut) != std::string::npos)
            throw OverflowError("Value was either too large or too small for an Int32: \"" + std::string(str) + "\"");
        whole.resize(cut);
    } else if (number.exponent + static_cast<long long>(whole.size()) <= 10) {
        // The length test above keeps a huge exponent from building a huge string; "12e3" becomes
        // "12000".
        whole.append(static_cast<size_t>(number.exponent), '0');
    } else {
        throw OverflowError("Value was either too large or too small for an Int32: \"" + std::string(str) + "\"");
    }
    // Cutting a fraction can still leave a long whole part; ten digits at most keep the sum below
    // within long long.
    if (whole.size() > 10)
        throw OverflowError("Value was either too large or too small for an Int32: \"" + std::string(str) + "\"");

    long long value = 0;
    for (char c : whole)
        value = value * 10 + (c - '0');
    // Negated before the range test, because -2147483648 is an int while 2147483648 is not.
    if (number.negative) value = -value;
    if (value < INT_MIN || value > INT_MAX)
        throw OverflowError("Value was either too large or too small for an Int32: \"" + std::string(str) + "\"");
    return static_cast<int>(value);
}

void ThrowMissingText(std::string_view operation) {
    throw MissingTextError(std::string(operation) + ": the text is null");
}

std::vector<std::string> Split(std::string_view value, std::string_view separator) {
    std::vector<std::string> parts;
    // An empty separator would match at the same place forever, so the whole text becomes the
    // single part.
    if (separator.empty()) {
        parts.emplace_back(value);
        return parts;
    }
    size_t start = 0;
    for (size_t at = value.find(separator); at != std::string_view::npos; at = value.find(separator, start)) {
        parts.emplace_back(value.substr(start, at - start));
        start = at + separator.size();
    }
    // Runs even when nothing follows the last separator: "3/" gives "3" and "", and an empty text
    // gives one empty part.
    parts.emplace_back(value.substr(start));
    return parts;
}

} // namespace Pelta::StringExtensions
