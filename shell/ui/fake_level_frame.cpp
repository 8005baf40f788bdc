/*
 * Both registry hooks run the base step first, then write the fixed caption again.
 */
#include "shell/ui/fake_level_frame.h"

#include <string>

void FakeLevelFrame::Initialize() {
    FrameBase::Initialize();
    SetLevel();
}

void FakeLevelFrame::ReAssign() {
    FrameBase::ReAssign();
    SetLevel();
}

void FakeLevelFrame::SetLevel() {
    levelText->text = "Level " + std::to_string(targetLevel);
}
