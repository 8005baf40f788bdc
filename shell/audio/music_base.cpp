/*
 * Start decides which instance survives, then calls Play, which launches FadeIn and returns
 * without waiting for it; FadeIn mutes the source before its first wait and passes the destroy
 * token to both waits, so destroying the component stops the volume writes.
 */
#include "shell/audio/music_base.h"

#include <algorithm>

#include "engine/audio/audio_listener.h"
#include "engine/scene_manager.h"
#include "engine/time.h"
#include "framework/save/save_controller.h"

void MusicBase::Start() {
    MusicBase* kept = Instance();
    if (kept && kept != this) {
        engine::Destroy(&gameObject());
    } else {
        engine::DontDestroyOnLoad(&gameObject());
        // Only the sound toggle sets the listener volume; without this a restart would forget it.
        engine::AudioListener::SetVolume(Pelta::SaveController::Sound() ? 1.f : 0.f);
    }
    Play(3.f, 3.f);
}

void MusicBase::Play(float time, float delay) {
    FadeIn(time, delay).Forget();
}

engine::Task<> MusicBase::FadeIn(float time, float delay) {
    engine::CancellationToken token = destroyCancellationToken();
    source->volume = 0.f;
    co_await engine::WaitForSecondsRealtime(delay, token);
    float left = time;
    while (left > 0.f) {
        // Halfway through a 3 s rise, left is 1.5, so a target of 0.5 gives volume 0.25.
        source->volume = targetVolume * std::clamp(1.f - left / time, 0.f, 1.f);
        co_await engine::NextFrame(token);
        left -= engine::Time::deltaTime();
    }
}
