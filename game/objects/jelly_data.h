// game/objects/jelly_data.h
// One piece's wobble record: its base point (`bottom`, placed by the cell's JellyController) and
// its upper point (`top`, which the visible piece hangs from). Each filter step pulls `target`
// towards the base by k = 1 - speed (0.2 less on a throw's landing cell), held to 0..1, and puts
// the upper point there; once the upper point is within 0.005 of `target`, `target` snaps to the
// base. So at rest the upper point sits on its base, and while the cell moves it trails behind.
// Armed when created, and stays armed. The piece template owns both points. Main thread only.
//   jelly->bottom = baseMarker; jelly->top = hangingPart;   // set on the piece template
#pragma once

#include "engine/component.h"
#include "engine/object.h"
#include "engine/transform.h"
#include "engine/vector3.h"

class JellyData : public engine::Component {
public:
    // --- template ------------------------------------------------------------------------------
    engine::Ref<engine::Transform> bottom; // the base point
    engine::Ref<engine::Transform> top;    // the upper point, moved by the filter

    engine::Vector3 target; // world position the upper point is moved to

    static constexpr float SnapDistance = 0.005f; // world units
    static constexpr float ThrowLag = 0.2f;       // k is this much lower on a landing cell

    // Arms the filter from where the upper point is now; also what runs when the piece is made.
    void Awake() override;
    // One filter step; the multiplier is not used.
    void ManualUpdate(float multiplier);
    // The cell's movement in its last measured frame (world units) and whether it is a landing cell.
    void SetVelocity(float velocity, bool throwing);
    // One filter step.
    void ResetVelocity();

private:
    bool _isAwaken = false;
    bool _isThrowing = false;
    float _speedVelocity = 0.f;
};
