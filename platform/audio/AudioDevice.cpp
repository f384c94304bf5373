// Chooses the audio backend for the host.
#include "platform/audio/AudioDevice.h"

#include "platform/audio/NullAudioDevice.h"
#include "platform/audio/OpenAlAudioDevice.h"

#include <spdlog/spdlog.h>

namespace Engine {

std::unique_ptr<IAudioDevice> CreateAudioDevice(bool preferReal) {
    if (preferReal) {
        if (auto real = OpenAlAudioDevice::OpenDefault()) return real;
        spdlog::warn("Audio: no sound output could be opened; continuing without sound");
    }
    return std::make_unique<NullAudioDevice>();
}

} // namespace Engine
