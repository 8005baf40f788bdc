#include "shell/ui/load_panel.h"

#include <stdexcept>
#include <string>

#include "engine/random.h"
#include "framework/save/save_controller.h"

engine::Task<> LoadPanel::Show() {
    const int n = Pelta::SaveController::LevelTotal();
    for (auto& hint : hints)
        hint->SetActive(false);
    // a missing hint throws here, before the panel is switched on
    hints.at(static_cast<size_t>(ChooseHint(n)))->SetActive(true);

    gameObject().SetActive(true);
    isAnimationEnded = false;
    if (animationComponent) {
        animationComponent->clip = showAnimation;
        animationComponent->Play();
        co_await engine::WaitForSeconds(showDuration, cancellationToken);
    }
    isAnimationEnded = true;

    co_await engine::WaitForSeconds(panelDuration);
    Hide().Forget();
}

int LoadPanel::ChooseHint(int levelTotal) {
    switch (levelTotal) {
    case 2:
        return 0;
    case 3:
        return 1;
    case 4:
        return _lastLevel = 2;
    default:
        break;
    }
    const int count = static_cast<int>(hints.size());
    if (count == 0) throw std::out_of_range("LoadPanel has no hint to show for level " + std::to_string(levelTotal));
    // With one hint there is nothing else to pick: showing it again beats drawing for ever.
    int k = 0;
    if (count > 1) {
        do {
            k = engine::Random::Range(0, count);
        } while (k == _lastLevel);
    }
    _lastLevel = k;
    return k;
}
