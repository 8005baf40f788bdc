// framework/general/pelta_colour_data.h
// One colouring rule for entries of the editor's object hierarchy view: which names it applies to
// (containing `name`, or equal to it), a text removed from the shown name, and the colours. Plain
// editor data; the running game reads none of it.
#pragma once

#include <string>

#include "engine/color.h"
#include "engine/color32.h"

struct PeltaColourData {
    std::string name;
    bool isContains = true; // false: the name must be equal
    std::string removeString;
    engine::Color32 backgroundColor = engine::Color32::FromColor(engine::Color(0.5f, 0.5f, 0.5f, 1.f));
    engine::Color32 textColor = engine::Color32::FromColor(engine::Color::white());
};
