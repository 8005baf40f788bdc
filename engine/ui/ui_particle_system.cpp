#include "engine/ui/ui_particle_system.h"

#include "engine/render/component_list.h"
#include "engine/render/render_pipeline.h"
#include "engine/time.h"

namespace engine {
namespace {

ComponentList<UIParticleSystem>& Systems() {
    static ComponentList<UIParticleSystem> list;
    return list;
}

} // namespace

UIParticleSystem::UIParticleSystem() {
    raycastTarget = false;
    // Canvas units: a burst the size of an icon.
    shape = ParticleShape::Circle;
    shapeRadius = 10.f;
    startSpeed = {150.f, 300.f};
    startSize = {12.f, 24.f};
    startLifetime = {0.4f, 0.8f};
}

const std::vector<UIParticleSystem*>& UIParticleSystem::All() {
    return Systems().items();
}

void UIParticleSystem::OnEnable() {
    RenderPipeline::EnsureInstalled();
    Systems().Add(this);
    if (playOnAwake) {
        _emitter.Clear();
        _emitter.Play();
    }
}

void UIParticleSystem::OnDisable() {
    Systems().Remove(this);
    _emitter.Stop(ParticleStop::StopEmittingAndClear);
}

void UIParticleSystem::Emit(int count) {
    _emitter.Emit(*this, count, Matrix4x4::identity());
}

void UIParticleSystem::StepAll() {
    for (UIParticleSystem* ps : Systems().items()) { // stepping calls no game code: the list holds still
        if (ps->IsDestroyed()) continue;
        if (!ps->_emitter.isPlaying() && ps->_emitter.particles().empty()) continue;
        float dt = ps->useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
        // World-space simulation is meaningless in a canvas: particles stay in the element's space.
        ParticleSpace space = ps->simulationSpace;
        ps->simulationSpace = ParticleSpace::Local;
        ps->_emitter.Step(*ps, dt, Matrix4x4::identity());
        ps->simulationSpace = space;
    }
}

} // namespace engine
