#include "shell/ui/frame/level_frame.h"

#include <fmt/format.h>

#include "framework/save/save_controller.h"

namespace Pelta {

void LevelFrame::Initialize() {
    FrameBase::Initialize();
    text->text = Caption(SaveController::LevelTotal());
}

void LevelFrame::ReAssign() {
    text->text = Caption(SaveController::LevelTotal());
}

std::string LevelFrame::Caption(int levelTotal) {
    // the sign goes before the padded digits, as in "-05"
    const long long n = levelTotal;
    return n < 0 ? fmt::format("Level -{:02}", -n) : fmt::format("Level {:02}", n);
}

} // namespace Pelta
