// framework/static/extensions/variable_extensions.h
// Seconds as clock text: 125 -> "2:05", 3725 -> "1:02:05". No field is capped (3600 s is "60:00" in
// the two-field form) and negative times are not guarded (-61 -> "-1:-01"). Pure functions.
//   std::string left = VariableExtensions::PeConvertToMinutesAndSeconds(75.9f);   // "1:15"
#pragma once

#include <string>

namespace Pelta::VariableExtensions {

// Minutes are floored, seconds are the floored remainder with the sign of `time`.
std::string PeConvertToMinutesAndSeconds(float time);
// Integer division and remainder, truncating toward zero.
std::string PeConvertToMinutesAndSeconds(int time);
std::string PeConvertToHoursMinutesAndSeconds(int time);

} // namespace Pelta::VariableExtensions
