/*
 * Connects the emitter to the component life cycle and the frame. Enabled systems sit in one
 * shared list, which StepAll walks to advance each with its own settings, clock and transform.
 * Play, Stop and Clear reach the emitters through ForEach, while Emit acts on this system alone.
 */
#include "engine/render/particle_system.h"

#include "engine/game_object.h"
#include "engine/render/component_list.h"
#include "engine/render/render_pipeline.h"
#include "engine/render/world_matrix.h"
#include "engine/time.h"

namespace engine {
namespace {

ComponentList<ParticleSystem>& Systems() {
    static ComponentList<ParticleSystem> list;
    return list;
}

template <class F> void ForEach(ParticleSystem* self, WithChildren children, F&& f) {
    if (children == WithChildren::No) {
        f(self);
        return;
    }
    for (ParticleSystem* ps : self->gameObject().GetComponentsInChildren<ParticleSystem>(true))
        f(ps);
}

} // namespace

const std::vector<ParticleSystem*>& ParticleSystem::All() {
    return Systems().items();
}

void ParticleSystem::OnEnable() {
    RenderPipeline::EnsureInstalled();
    Systems().Add(this);
    if (playOnAwake) {
        // OnDisable has also stopped the emitter, so after a reactivation Play does not return
        // early and begins a fresh cycle.
        _emitter.Clear();
        _emitter.Play();
    }
}

void ParticleSystem::OnDisable() {
    Systems().Remove(this);
    _emitter.Stop(ParticleStop::StopEmittingAndClear);
}

Matrix4x4 ParticleSystem::LocalToWorld() const {
    // The qualifier is needed: inside the class the plain name finds this member, which takes no
    // argument.
    return engine::LocalToWorld(transform());
}

void ParticleSystem::Play(WithChildren children) {
    ThrowIfDestroyed();
    ForEach(this, children, [](ParticleSystem* ps) { ps->_emitter.Play(); });
}

void ParticleSystem::Stop(WithChildren children, ParticleStop behaviour) {
    ThrowIfDestroyed();
    ForEach(this, children, [behaviour](ParticleSystem* ps) { ps->_emitter.Stop(behaviour); });
}

void ParticleSystem::Clear(WithChildren children) {
    ThrowIfDestroyed();
    ForEach(this, children, [](ParticleSystem* ps) { ps->_emitter.Clear(); });
}

void ParticleSystem::Emit(int count) {
    ThrowIfDestroyed();
    _emitter.Emit(*this, count, LocalToWorld());
}

void ParticleSystem::StepAll() {
    for (ParticleSystem* ps : Systems().items()) { // stepping calls no game code: the list holds still
        if (ps->IsDestroyed()) continue;
        float dt = ps->useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
        // A stopped system is still stepped while it has particles, so they can age out, as are
        // those from Emit on a system that never played.
        if (!ps->_emitter.isPlaying() && ps->_emitter.particles().empty()) continue;
        ps->_emitter.Step(*ps, dt, ps->LocalToWorld());
    }
}

} // namespace engine
