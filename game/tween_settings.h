// game/tween_settings.h
// The five ease curves of the game's motion, set on the scene's one TweenSettings and published
// as statics when it wakes: the throw flight and queue moves, the piece hop and its flip, the
// lightning bolt, the goal flight, and the piece shrink. The statics keep the curves of the last
// component woken, also after it is destroyed; before any wakes they are straight 0 to 1 lines,
// so a scene without one still moves.
//   Tween::Scale(piece, Vector3::zero(), 0.3f).SetEase(TweenSettings::ItemDestroyEase);
#pragma once

#include "engine/animation_curve.h"
#include "engine/component.h"

class TweenSettings : public engine::Component {
public:
    static inline engine::AnimationCurve ThrowPathCurve = engine::AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
    static inline engine::AnimationCurve FlipJumpEase = engine::AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
    static inline engine::AnimationCurve LightingPathEase = engine::AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
    static inline engine::AnimationCurve TargetAnimationPathEase = engine::AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
    static inline engine::AnimationCurve ItemDestroyEase = engine::AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);

    engine::AnimationCurve throwPathCurve;
    engine::AnimationCurve flipJumpEase;
    engine::AnimationCurve lightingPathEase;
    engine::AnimationCurve targetAnimationPathEase;
    engine::AnimationCurve itemDestroyEase;

    // The straight lines of a run before any TweenSettings woke.
    static void ResetForTests();

protected:
    void Awake() override;
};
