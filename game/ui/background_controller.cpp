/*
 * Switches the pictures so that at most the one at the shown index is active, then fades that one
 * in from transparent.
 */
#include "game/ui/background_controller.h"

#include "engine/game_object.h"
#include "engine/tween.h"
#include "framework/save/save_controller.h"
#include "game/level_manager.h"

void BackgroundController::Init() {
    const LevelManager* level = LevelManager::Instance();
    const int shown = level ? level->LevelIndex() : Pelta::SaveController::Level();
    for (size_t j = 0; j < backgrounds.size(); ++j)
        if (backgrounds[j]) backgrounds[j]->gameObject().SetActive(static_cast<int>(j) == shown);

    // Tested after the loop, so an index outside the list has already switched every picture off.
    if (shown < 0 || shown >= static_cast<int>(backgrounds.size()) || !backgrounds[shown]) return;
    engine::Ref<engine::SpriteRenderer> picture = backgrounds[shown];
    // Cleared before the tween is made, because its getter reads the picture's current colour as
    // the start.
    picture->color = picture->color.WithAlpha(0.f);
    engine::Tween::To([picture] { return picture ? picture->color : engine::Color::clear(); },
                      [picture](engine::Color c) {
                          if (picture) picture->color = c;
                      },
                      picture->color.WithAlpha(ShownAlpha), FadeSeconds)
        .SetTarget(picture.get());
}
