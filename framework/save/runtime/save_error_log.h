// framework/save/runtime/save_error_log.h
// The two log lines of the save layer, shared by the typed save store and the file save: a fixed
// first line that players' reports can be searched for, then the failure's kind and message.
// They only log; what the caller does next (skip the write, return a default) is its own.
//   catch (const std::exception& failure) { LogSaveError(failure); }
#pragma once

#include <exception>

namespace Pelta::Save {

// "Error while saving: Read ERRORS-file." and, on the next line, "<kind>: <message>".
void LogSaveError(const std::exception& failure);
// "Error while loading: Read ERRORS-file." and, on the next line, "<kind>: <message>".
void LogLoadError(const std::exception& failure);

} // namespace Pelta::Save
