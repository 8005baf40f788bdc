/*
 * Chooses which clip to play and leaves timing, sampling and events to _playback, which the shared
 * animation pass advances each frame while the component is active.
 */
#include "engine/animation.h"

#include "engine/game_object.h"
#include "engine/log.h"

namespace engine {

void Animation::Awake() {
    detail::JoinAnimationPass(*this, [this](float dt) { _playback.Advance(dt, gameObject()); });
}

void Animation::OnEnable() {
    // Start refuses an inactive component, so this relies on isActiveAndEnabled() already being
    // true inside OnEnable.
    if (playAutomatically && clip) Play();
}

void Animation::OnDisable() {
    _playback.Stop();
}

bool Animation::Play() {
    return Start(clip);
}

bool Animation::Play(std::string_view name) {
    if (clip && clip->name == name) return Start(clip);
    for (const auto& c : clips)
        if (c && c->name == name) return Start(c);
    Log::Error("Animation on " + gameObject().DebugName() + " has no clip '" + std::string(name) + "'");
    return false;
}

// A refused start leaves the clip that is playing untouched, and a successful one does not change
// `clip`, so Play() still starts the same default.
bool Animation::Start(std::shared_ptr<const AnimationClip> next) {
    if (!next || !isActiveAndEnabled()) return false;
    _playback.Start(std::move(next), gameObject());
    return true;
}

void Animation::Stop() {
    _playback.Stop();
}

bool Animation::IsPlaying(std::string_view name) const {
    return _playback.IsPlaying() && _playback.clip()->name == name;
}

const AnimationClip* Animation::GetClip(std::string_view name) const {
    if (clip && clip->name == name) return clip.get();
    for (const auto& c : clips)
        if (c && c->name == name) return c.get();
    return nullptr;
}

} // namespace engine
