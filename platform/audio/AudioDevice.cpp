// Chooses the audio backend for the host.
#include "platform/audio/AudioDevice.h"

#include "platform/audio/NullAudioDevice.h"
#include "platform/audio/OpenAlAudioDevice.h"
#include "platform/engine/Log.h"

namespace Engine {

// Turns a null result from OpenDefault, which has already logged its own cause, into a second
// warning and a NullAudioDevice, so both paths return a device object.
std::unique_ptr<IAudioDevice> CreateAudioDevice(bool preferReal)
{
    if (preferReal) {
        if (auto real = OpenAlAudioDevice::OpenDefault())
            return real;
        Log::Warning("Audio: no sound output could be opened; continuing without sound");
    }
    return std::make_unique<NullAudioDevice>();
}

} // namespace Engine
