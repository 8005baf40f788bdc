// The tweens of engine components other than transforms, apart from tween.cpp so that the tween
// core does not depend on the UI and render modules.
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/slider.h"

namespace engine {

Tween Tween::Fade(CanvasGroup& group, float endAlpha, float duration) {
    CanvasGroup* g = &group;
    return To([g] { return g->alpha; }, [g](float a) { g->alpha = a; }, endAlpha, duration).SetTarget(g);
}

Tween Tween::Fade(SpriteRenderer& sprite, float endAlpha, float duration) {
    SpriteRenderer* s = &sprite;
    return To([s] { return s->color.a; }, [s](float a) { s->color.a = a; }, endAlpha, duration).SetTarget(s);
}

Tween Tween::Value(Slider& slider, float end, float duration) {
    Slider* s = &slider;
    return To([s] { return s->value(); }, [s](float v) { s->SetValue(v); }, end, duration).SetTarget(s);
}

Tween Tween::OrthoSize(Camera& camera, float end, float duration) {
    Camera* c = &camera;
    return To([c] { return c->orthographicSize; }, [c](float v) { c->orthographicSize = v; }, end, duration)
        .SetTarget(c);
}

} // namespace engine
