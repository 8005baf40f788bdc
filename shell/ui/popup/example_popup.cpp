/*
 * Show draws a fresh score before deferring to the base. Hide awaits the base hide between its two
 * log lines, so the second marks its end.
 */
#include "shell/ui/popup/example_popup.h"

#include <string>

#include "engine/log.h"
#include "engine/random.h"

namespace Pelta {

void ExamplePopup::Initialize() {
    PopupBase::Initialize();
    engine::Log::Info("Welcome Back Popup is created");
}

engine::Task<> ExamplePopup::Show() {
    scoreText->text = std::to_string(engine::Random::Range(0, 1000));
    co_await PopupBase::Show();
}

engine::Task<> ExamplePopup::Hide() {
    engine::Log::Info("Popup Hide Called");
    co_await PopupBase::Hide();
    engine::Log::Info("Popup Hidden");
}

} // namespace Pelta
