// engine/render/particle_system.h
// A CPU particle effect in the world: camera-facing soft dots (or a sprite) emitted by rate and
// bursts, moving with speed, gravity and drag, coloured and sized over their life. The settings
// are plain fields (see ParticleSettings). It simulates on scaled time (or unscaled) after
// LateUpdate, also headless; only the window backend draws. Play, Stop and Clear act on child
// systems too unless told otherwise. With playOnAwake it restarts whenever its object becomes
// active; deactivating clears it.
//   auto* sparks = go->AddComponent<ParticleSystem>();
//   sparks->looping = false; sparks->rateOverTime = 0.f; sparks->bursts = {{0.f, 30}};
//   sparks->Play();
#pragma once

#include "engine/component.h"
#include "engine/render/particle_emitter.h"

namespace engine {

enum class WithChildren { No, Yes };

class ParticleSystem final : public Component, public ParticleSettings {
public:
    int sortingOrder = 0;

    void Play(WithChildren children = WithChildren::Yes);
    void Stop(WithChildren children = WithChildren::Yes, ParticleStop behaviour = ParticleStop::StopEmitting);
    void Clear(WithChildren children = WithChildren::Yes);
    void Emit(int count);

    // Playing from Play until Stop, or until a non-looping run has ended and its last particle died.
    bool isPlaying() const { return _emitter.isPlaying(); }
    bool isEmitting() const { return _emitter.isEmitting(); }
    bool isStopped() const { return !_emitter.isPlaying() && _emitter.particles().empty(); }
    // Alive while playing or while particles remain.
    bool IsAlive() const { return _emitter.isPlaying() || !_emitter.particles().empty(); }
    int particleCount() const { return static_cast<int>(_emitter.particles().size()); }
    float time() const { return _emitter.time(); }
    const std::vector<Particle>& particles() const { return _emitter.particles(); }

    static const std::vector<ParticleSystem*>& All();
    // Advances every live system; the render pass calls it once a frame.
    static void StepAll();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Matrix4x4 LocalToWorld() const;
    ParticleEmitter _emitter;
};

} // namespace engine
