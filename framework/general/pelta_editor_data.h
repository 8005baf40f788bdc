// framework/general/pelta_editor_data.h
// Editor settings for the object hierarchy view: whether to show active objects only, and the
// colouring rules in order. Plain editor data; the running game reads none of it.
#pragma once

#include <vector>

#include "framework/general/pelta_colour_data.h"

struct PeltaEditorData {
    bool onlyShowActiveObjects = true;
    std::vector<PeltaColourData> peltaColourData;
};
