/*
 * Holds the one device that sounds play through, a null device until another is installed, so
 * Current has one to return.
 */
#include "engine/audio/audio_device.h"

#include "engine/audio/audio_listener.h"
#include "engine/backend/null/null_audio_device.h"

namespace engine {
namespace {

std::unique_ptr<AudioDevice>& Slot() {
    static std::unique_ptr<AudioDevice> device = std::make_unique<NullAudioDevice>();
    return device;
}

} // namespace

AudioDevice& AudioDevice::Current() {
    return *Slot();
}

void AudioDevice::Install(std::unique_ptr<AudioDevice> device) {
    Slot() = device ? std::move(device) : std::make_unique<NullAudioDevice>();
    // Carries the listener's volume over to the new device.
    Slot()->SetMasterVolume(AudioListener::volume());
}

} // namespace engine
