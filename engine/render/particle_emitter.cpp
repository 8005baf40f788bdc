/*
 * Simulates particles from settings passed in on every call, so the emitter keeps only running
 * state. Play resets the cycle clock, and Step then ages and moves the living, drops the expired
 * and emits new ones through Emit and Spawn. Since emission comes last, a new particle is first
 * moved by the next Step. Stopping emission leaves the living particles to Step until they expire.
 */
#include "engine/render/particle_emitter.h"

#include <algorithm>
#include <cmath>

#include "engine/mathf.h"
#include "engine/random.h"

namespace engine {
namespace {

float Pick(MinMax range) {
    return range.min == range.max ? range.min : Random::Range(range.min, range.max);
}

// Points in the cube outside the unit ball are redrawn, since keeping them would favour the
// diagonals. The lower bound avoids dividing by nearly zero, and after eight misses the result is
// up.
Vector3 RandomUnit() {
    for (int i = 0; i < 8; ++i) {
        Vector3 v{Random::Range(-1.f, 1.f), Random::Range(-1.f, 1.f), Random::Range(-1.f, 1.f)};
        float m = v.sqrMagnitude();
        if (m > 1e-4f && m <= 1.f) return v / std::sqrt(m);
    }
    return Vector3::up();
}

} // namespace

void ParticleEmitter::Play() {
    // A repeated call during emission does not restart the cycle. Once emission has ended, Play
    // starts a new cycle beside the particles still alive.
    if (_playing && _emitting) return;
    _playing = true;
    _emitting = true;
    _time = 0.f;
    _emitDebt = 0.f;
    _nextBurst = 0;
    _delayLeft = -1.f; // read from the settings at the first step
}

void ParticleEmitter::Stop(ParticleStop behaviour) {
    _playing = false;
    _emitting = false;
    if (behaviour == ParticleStop::StopEmittingAndClear) _particles.clear();
}

void ParticleEmitter::Spawn(const ParticleSettings& s, const Matrix4x4& localToWorld) {
    if (static_cast<int>(_particles.size()) >= s.maxParticles) return;
    Particle p;
    Vector3 dir = Vector3::up();
    Vector3 pos;
    switch (s.shape) {
    case ParticleShape::Point:
        dir = RandomUnit();
        break;
    case ParticleShape::Sphere:
        dir = RandomUnit();
        // The cube root spreads points evenly through the volume: a draw of 0.125 gives half the
        // radius, which encloses an eighth of the sphere.
        pos = dir * (s.shapeRadius * std::cbrt(Random::value()));
        break;
    case ParticleShape::Hemisphere:
        dir = RandomUnit();
        dir.y = std::fabs(dir.y);
        pos = dir * (s.shapeRadius * std::cbrt(Random::value()));
        break;
    case ParticleShape::Cone: {
        float a = Random::Range(0.f, 2.f * Mathf::PI), r = s.shapeRadius * std::sqrt(Random::value());
        pos = {std::cos(a) * r, 0.f, std::sin(a) * r};
        float spread = std::tan(s.shapeAngle * Mathf::Deg2Rad);
        // Tilt grows with distance from the axis: straight up at the centre, shapeAngle at the
        // rim. With no radius the tilt is drawn at random instead.
        float k = s.shapeRadius > 0.f ? r / s.shapeRadius : Random::value();
        dir = Vector3{std::cos(a) * spread * k, 1.f, std::sin(a) * spread * k}.normalized();
        break;
    }
    case ParticleShape::Circle: { // in the XY plane: the UI's and a sprite's plane
        float a = Random::Range(0.f, 2.f * Mathf::PI), r = s.shapeRadius * std::sqrt(Random::value());
        dir = {std::cos(a), std::sin(a), 0.f};
        pos = dir * r;
        break;
    }
    }
    p.velocity = dir * Pick(s.startSpeed);
    p.position = pos;
    // Converted once at birth, so a world-space particle does not follow later movement of the
    // emitter.
    if (s.simulationSpace == ParticleSpace::World) {
        p.position = localToWorld.MultiplyPoint(pos);
        p.velocity = localToWorld.MultiplyVector(p.velocity);
    }
    p.lifetime = std::max(Pick(s.startLifetime), 0.01f);
    p.size = Pick(s.startSize);
    p.rotation = Pick(s.startRotation);
    p.color = s.startColor;
    _particles.push_back(p);
}

void ParticleEmitter::Emit(const ParticleSettings& s, int count, const Matrix4x4& localToWorld) {
    for (int i = 0; i < count; ++i)
        Spawn(s, localToWorld);
}

void ParticleEmitter::Step(const ParticleSettings& s, float dt, const Matrix4x4& localToWorld) {
    if (dt < 0.f) dt = 0.f;
    // Age and move what is alive.
    const float gravity = 9.81f * s.gravityModifier;
    // Clamped at zero so a long step stops a particle rather than reversing it: drag 2 keeps 0.8
    // of the velocity at dt 0.1 and none from dt 0.5.
    const float keep = s.drag > 0.f ? std::max(0.f, 1.f - s.drag * dt) : 1.f;
    for (Particle& p : _particles) {
        p.age += dt;
        p.velocity.y -= gravity * dt;
        p.velocity *= keep;
        p.position += p.velocity * dt;
    }
    std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });

    if (!_emitting) {
        if (_particles.empty()) _playing = false; // a finished, non-looping run
        return;
    }
    if (_delayLeft < 0.f) _delayLeft = std::max(s.startDelay, 0.f);
    if (_delayLeft > 0.f) {
        _delayLeft -= dt;
        if (_delayLeft > 0.f) return;
        // Time past the delay goes to emission: with 0.2 s left and a 0.3 s step, 0.1 s is
        // emitted.
        dt = -_delayLeft;
        _delayLeft = 0.f;
    }
    const float duration = std::max(s.duration, 0.01f);
    float remaining = dt;
    // Cycles may wrap inside one step; each piece of the step emits what falls in it.
    while (remaining > 0.f || _nextBurst < s.bursts.size()) {
        float slice = std::min(remaining, duration - _time);
        float end = _time + slice;
        // Only the next burst is tested, so bursts must be listed by ascending time. One at time 0
        // fires even in a step of zero length.
        while (_nextBurst < s.bursts.size() && s.bursts[_nextBurst].time <= end + 1e-6f) {
            Emit(s, s.bursts[_nextBurst].count, localToWorld);
            ++_nextBurst;
        }
        _emitDebt += s.rateOverTime * slice;
        // The fraction carries over: 10 a second over 0.25 s owes 2.5, so two are emitted now and
        // three after the next such step.
        int whole = static_cast<int>(_emitDebt);
        if (whole > 0) {
            Emit(s, whole, localToWorld);
            _emitDebt -= static_cast<float>(whole);
        }
        _time = end;
        remaining -= slice;
        if (_time >= duration - 1e-6f) {
            if (!s.looping) {
                // _playing stays set until a later Step finds no particles left.
                _emitting = false;
                break;
            }
            _time = 0.f;
            _nextBurst = 0;
        } else if (remaining <= 0.f) {
            break;
        }
    }
}

} // namespace engine
