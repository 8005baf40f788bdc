#include "framework/static/extensions/variable_extensions.h"

#include <climits>
#include <cmath>

#include <fmt/format.h>

namespace Pelta::VariableExtensions {
namespace {

// "{1:00}": at least two digits, a minus sign kept in front of them (-1 -> "-01").
std::string TwoDigits(long long value) {
    return value < 0 ? fmt::format("-{:02}", -value) : fmt::format("{:02}", value);
}

// A float that does not fit an int (or is not a number) would be undefined to convert.
int SaturatingToInt(float value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483648.f) return INT_MAX;
    if (value < -2147483648.f) return INT_MIN;
    return static_cast<int>(value);
}

} // namespace

std::string PeConvertToMinutesAndSeconds(float time) {
    int minutes = SaturatingToInt(std::floor(time / 60.f));
    int seconds = SaturatingToInt(std::floor(std::fmod(time, 60.f)));
    return fmt::format("{}:{}", minutes, TwoDigits(seconds));
}

std::string PeConvertToMinutesAndSeconds(int time) {
    return fmt::format("{}:{}", time / 60, TwoDigits(time % 60));
}

std::string PeConvertToHoursMinutesAndSeconds(int time) {
    return fmt::format("{}:{}:{}", time / 3600, TwoDigits((time % 3600) / 60), TwoDigits(time % 60));
}

} // namespace Pelta::VariableExtensions
