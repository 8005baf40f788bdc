// game/ui/background_controller.h
// One background picture per level index, faded in at every level start; an index without a
// picture shows none. It does not own the pictures' objects (the scene does).
//   backgroundController->Init();   // at every level start
#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/render/sprite_renderer.h"

class BackgroundController : public engine::Component {
public:
    static constexpr float ShownAlpha = 125.f / 255.f;
    static constexpr float FadeSeconds = 1.f;

    std::vector<engine::Ref<engine::SpriteRenderer>> backgrounds; // scene: entry i for level index i

    // Shows only the picture of the level index being played (the saved one, brought into the
    // level table) and fades it in.
    void Init();
    // Nothing happens at a level end.
    void LevelEnd() {}
};
