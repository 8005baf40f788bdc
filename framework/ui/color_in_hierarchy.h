// framework/ui/color_in_hierarchy.h
// Marks an object for the editor's hierarchy colouring (see PeltaEditorData). It has no data and
// does nothing at run time.
#pragma once

#include "engine/component.h"

class ColorInHierarchy : public engine::Component {};
