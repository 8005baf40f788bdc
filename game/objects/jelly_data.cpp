/*
 * Eases a piece's upper point after its base, with state kept between steps: SetVelocity only
 * stores values, which the next ManualUpdate turns into a pull.
 */
#include "game/objects/jelly_data.h"

#include <algorithm>

void JellyData::Awake() {
    target = top->position();
    _isAwaken = true;
}

void JellyData::ManualUpdate(float /*multiplier*/) {
    if (!_isAwaken) return;
    float k = 1.f - _speedVelocity;
    if (_isThrowing) k -= ThrowLag;
    k = std::clamp(k, 0.f, 1.f);
    const engine::Vector3 base = bottom->position();
    // Speed 0.15 on a landing cell gives k = 0.65: 65% of the gap closes.
    target = target + (base - target) * k;
    // Close enough: settle on the base next step instead of creeping towards it.
    if (engine::Vector3::Distance(top->position(), target) < SnapDistance)
        target = base;
    else
        top->SetPosition(target);
}

void JellyData::SetVelocity(float velocity, bool throwing) {
    _isThrowing = throwing;
    _speedVelocity = velocity;
}

void JellyData::ResetVelocity() {
    ManualUpdate(0.f);
}
