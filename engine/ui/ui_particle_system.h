// engine/ui/ui_particle_system.h
// Particles drawn inside a canvas, in its draw order: the same simulation and settings as the
// world's ParticleSystem, in the element's own space (canvas units; shapes emit along +Y, up the
// screen; Circle emits outward in the screen plane). It does not catch the pointer by default.
//   auto* burst = star->AddComponent<UIParticleSystem>();
//   burst->shape = ParticleShape::Circle; burst->startSpeed = {200.f, 400.f};
//   burst->Clear(); burst->Play();
#pragma once

#include "engine/render/particle_emitter.h"
#include "engine/ui/graphic.h"

namespace engine {

class UIParticleSystem final : public Graphic, public ParticleSettings {
public:
    UIParticleSystem();

    void Play() { _emitter.Play(); }
    void Stop(ParticleStop behaviour = ParticleStop::StopEmitting) { _emitter.Stop(behaviour); }
    void Clear() { _emitter.Clear(); }
    void Emit(int count);
    bool isPlaying() const { return _emitter.isPlaying(); }
    int particleCount() const { return static_cast<int>(_emitter.particles().size()); }
    const std::vector<Particle>& particles() const { return _emitter.particles(); }

    static const std::vector<UIParticleSystem*>& All();
    static void StepAll();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    ParticleEmitter _emitter;
};

} // namespace engine
