/*
 * Show clears what the previous showing left on three transforms, starts two endless tweens,
 * re-arms the button and then runs the base show.
 */
#include "shell/ui/panel/win_panel.h"

#include "engine/tween.h"

namespace Pelta {

namespace {

void Settle(const engine::Ref<engine::Transform>& target) {
    // Killed first, since a live scale tween would overwrite the reset. Rotation is left as it
    // stands.
    engine::KillTweens(target.get());
    target->SetLocalScale(engine::Vector3::one());
}

} // namespace

engine::Task<> WinPanel::Show() {
    Settle(button);
    Settle(ribbon);
    Settle(glow);
    engine::Tween::Scale(*ribbon, 1.1f, 0.5f).SetLoops(-1, engine::LoopType::Yoyo);
    engine::Tween::LocalRotate(*glow, {0.f, 0.f, 180.f}, 2.f).SetRelative().SetLoops(-1, engine::LoopType::Restart);
    _clicked = false;
    co_await PanelBase::Show();
}

engine::Task<> WinPanel::Hide() {
    co_await PanelBase::Hide();
}

} // namespace Pelta
