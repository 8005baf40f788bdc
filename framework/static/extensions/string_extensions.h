// framework/static/extensions/string_extensions.h
// Reads numbers from data text the same way on every device: a comma counts as the decimal point,
// everything else follows the invariant culture. No group separators, currency, hex or trailing
// signs. Nothing is caught here: a bad text throws FormatError, OverflowError or InvalidCastError,
// a null cell MissingTextError. Splitting keeps empty parts. Main thread only.
//   int radius = StringExtensions::PeToInt(" 5 ");                         // 5
//   float speed = StringExtensions::PeToFloat("2,5");                      // 2.5
//   auto pieces = StringExtensions::PeToArray<int>("3/1/2", "/");         // {3, 1, 2}
#pragma once

#include <concepts>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Pelta {

// The text is not a number of the accepted form.
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The number is well formed but does not fit the asked type (a fraction or too large for an int).
class OverflowError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A split was asked for an element type that the float parse cannot be handed back as.
class InvalidCastError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A text that is not there at all (a null spreadsheet cell).
class MissingTextError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace StringExtensions {

// Number format settings the three parsers read by: the invariant culture's.
struct NumberFormat {
    char decimalSeparator = '.';
    char negativeSign = '-';
    char positiveSign = '+';
};
inline constexpr NumberFormat peCultureInfo{};

float PeToFloat(std::string_view str);
int PeToInt(std::string_view str);
double PeToDouble(std::string_view str);

// Spreadsheet cells may be null; reading one as a number fails as a missing text. (A template, so
// that a plain string or literal picks the overloads above without ambiguity.)
template <class S>
concept NullableText = std::same_as<S, std::optional<std::string>>;

[[noreturn]] void ThrowMissingText(std::string_view operation);

float PeToFloat(const NullableText auto& str) {
    if (!str) ThrowMissingText("PeToFloat");
    return PeToFloat(std::string_view(*str));
}
int PeToInt(const NullableText auto& str) {
    if (!str) ThrowMissingText("PeToInt");
    return PeToInt(std::string_view(*str));
}
double PeToDouble(const NullableText auto& str) {
    if (!str) ThrowMissingText("PeToDouble");
    return PeToDouble(std::string_view(*str));
}

// Splits at every whole occurrence of `separator`; empty parts stay.
std::vector<std::string> Split(std::string_view value, std::string_view separator);

// int parts go through PeToInt, text parts stay as they are, any other T is read through PeToFloat
// and must then be float: another T throws InvalidCastError once every part has been parsed.
template <class T> std::vector<T> PeToArray(std::string_view value, std::string_view separator) {
    std::vector<std::string> parts = Split(value, separator);
    if constexpr (std::is_same_v<T, int>) {
        std::vector<int> result;
        result.reserve(parts.size());
        for (const std::string& part : parts)
            result.push_back(PeToInt(part));
        return result;
    } else if constexpr (std::is_same_v<T, std::string>) {
        return parts;
    } else {
        std::vector<float> result;
        result.reserve(parts.size());
        for (const std::string& part : parts)
            result.push_back(PeToFloat(part));
        if constexpr (std::is_same_v<T, float>) {
            return result;
        } else {
            throw InvalidCastError("PeToArray: a float array cannot be handed back as the asked element type");
        }
    }
}

template <class T> std::vector<T> PeToArray(const NullableText auto& value, std::string_view separator) {
    if (!value) ThrowMissingText("PeToArray");
    return PeToArray<T>(std::string_view(*value), separator);
}

} // namespace StringExtensions
} // namespace Pelta
