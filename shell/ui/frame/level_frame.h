// shell/ui/frame/level_frame.h
// The level caption: "Level " and the saved level number with at least two digits ("Level 07",
// "Level 12", "Level 123"), written when the registry initialises it and at every level load.
// The scene owns the label. Main thread only.
//   levelFrame->text = label;   // scene data; the registry does the rest
#pragma once

#include <string>

#include "engine/object.h"
#include "engine/ui/text.h"
#include "framework/ui/internal/frame_base.h"

namespace Pelta {

class LevelFrame : public FrameBase {
public:
    // --- scene ---------------------------------------------------------------------------------
    engine::Ref<engine::Text> text;

    void Initialize() override;
    void ReAssign() override;

    // "Level " and the number, at least two digits.
    static std::string Caption(int levelTotal);
};

} // namespace Pelta
