/*
 * Builds the two-line error messages of the save layer and sends them to the engine's log.
 */
#include "framework/save/runtime/save_error_log.h"

#include <string>
#include <typeinfo>

#include "engine/log.h"
#include "framework/general/simple_type_name.h"

namespace Pelta::Save {
namespace {

// Through the reference typeid gives the run-time type, so a MissingObjectError is named as itself
// and not as std::exception.
std::string FailureText(const std::exception& failure) {
    return SimpleTypeName(typeid(failure)) + ": " + failure.what();
}

} // namespace

void LogSaveError(const std::exception& failure) {
    engine::Log::Error("Error while saving: Read ERRORS-file.\n" + FailureText(failure));
}

void LogLoadError(const std::exception& failure) {
    engine::Log::Error("Error while loading: Read ERRORS-file.\n" + FailureText(failure));
}

} // namespace Pelta::Save
