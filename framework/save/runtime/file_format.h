// framework/save/runtime/file_format.h
// The encoding a PeltaFileSave reads and writes with. Stored as a 32-bit integer.
#pragma once

#include <cstdint>

namespace Pelta::Save {

enum class FileFormat : int32_t {
    Binary = 0, // a checked binary object form
    Xml = 1,    // one XML document
    Json = 2,   // compact JSON text
};

} // namespace Pelta::Save
