/*
 * Show re-arms the continue button before the base show begins; Hide only forwards.
 */
#include "shell/ui/panel/lose_panel.h"

namespace Pelta {

engine::Task<> LosePanel::Show() {
    _clicked = false;
    co_await PanelBase::Show();
}

engine::Task<> LosePanel::Hide() {
    co_await PanelBase::Hide();
}

} // namespace Pelta
