// engine/render/particle_emitter.h
// The CPU particle simulation shared by the world's ParticleSystem and the UI's UIParticleSystem:
// the settings (plain fields, as a designer sets them) and the running state. It owns its
// particles; it does not draw. Units: world units and seconds for ParticleSystem, canvas units
// for UIParticleSystem; angles in degrees. Shapes emit along local +Y (up).
//   ps->duration = 0.6f; ps->looping = false; ps->rateOverTime = 0.f;
//   ps->bursts = {{0.f, 24}};
//   ps->Play();
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/color.h"
#include "engine/gradient.h"
#include "engine/matrix4x4.h"
#include "engine/render/sprite.h"
#include "engine/vector3.h"

namespace engine {

struct MinMax {
    float min = 0.f, max = 0.f;
    constexpr MinMax() = default;
    constexpr MinMax(float constant) : min(constant), max(constant) {}
    constexpr MinMax(float lo, float hi) : min(lo), max(hi) {}
};

struct ParticleBurst {
    float time = 0.f; // seconds after the start of a cycle
    int count = 10;
};

enum class ParticleShape { Point, Sphere, Hemisphere, Cone, Circle };
enum class ParticleSpace { Local, World };
enum class ParticleBlend { Alpha, Additive };
enum class ParticleStop { StopEmitting, StopEmittingAndClear };

struct Particle {
    Vector3 position; // in the emitter's space, or the world's for ParticleSpace::World
    Vector3 velocity;
    float age = 0.f, lifetime = 1.f;
    float size = 1.f;
    float rotation = 0.f; // degrees
    Color color;
};

struct ParticleSettings {
    // Main
    float duration = 1.f; // seconds of one cycle
    bool looping = true;
    bool playOnAwake = true; // plays whenever the object becomes active
    float startDelay = 0.f;
    MinMax startLifetime = 1.f;
    MinMax startSpeed = 2.f;
    MinMax startSize = 0.25f;
    MinMax startRotation = 0.f;
    Color startColor = Color::white();
    float gravityModifier = 0.f; // times 9.81 units/s^2 downward
    float drag = 0.f;            // fraction of speed lost per second
    ParticleSpace simulationSpace = ParticleSpace::Local;
    bool useUnscaledTime = false;
    int maxParticles = 500;
    // Emission
    float rateOverTime = 10.f; // particles a second
    std::vector<ParticleBurst> bursts;
    // Shape
    ParticleShape shape = ParticleShape::Cone;
    float shapeRadius = 0.25f;
    float shapeAngle = 25.f; // cone half-angle
    // Over lifetime
    bool colorOverLifetimeEnabled = false;
    Gradient colorOverLifetime;
    float sizeOverLifetimeEnd = 1.f; // size multiplier reached at the end of a life
    // Look
    std::shared_ptr<const Sprite> sprite; // null: a soft dot
    ParticleBlend blend = ParticleBlend::Alpha;
};

// The running state; the components forward to it.
class ParticleEmitter {
public:
    void Play();
    void Stop(ParticleStop behaviour);
    void Clear() { _particles.clear(); }
    void Emit(const ParticleSettings& s, int count, const Matrix4x4& localToWorld);
    // Advances by dt seconds; `localToWorld` places new particles in world space.
    void Step(const ParticleSettings& s, float dt, const Matrix4x4& localToWorld);

    bool isPlaying() const { return _playing; }
    bool isEmitting() const { return _playing && _emitting; }
    float time() const { return _time; }
    const std::vector<Particle>& particles() const { return _particles; }

private:
    void Spawn(const ParticleSettings& s, const Matrix4x4& localToWorld);
    std::vector<Particle> _particles;
    bool _playing = false;
    bool _emitting = false;
    float _time = 0.f; // seconds into the current cycle (after the start delay)
    float _delayLeft = 0.f;
    float _emitDebt = 0.f; // fractional particles owed by the rate
    size_t _nextBurst = 0;
};

} // namespace engine
