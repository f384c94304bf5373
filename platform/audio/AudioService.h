// The audio device of one runtime, as the engine's sound components see it. The host owns
// the device and hands it over with SetDevice; until then (tests, tools, a host without
// sound) an internal null device stands in, ticked at the end of every frame so clips end
// on time. Main thread only.
#pragma once

#include "platform/audio/NullAudioDevice.h"

#include <vector>

namespace Engine {

class AudioListener;
class AudioSource;
class Runtime;

class AudioService {
public:
    AudioService();
    ~AudioService();
    AudioService(const AudioService&) = delete;
    AudioService& operator=(const AudioService&) = delete;

    // The service of the current runtime; null when there is no runtime.
    [[nodiscard]] static AudioService* Current();
    // The service of `runtime`, made on first use.
    [[nodiscard]] static AudioService& Of(Runtime& runtime);

    // The device stays the host's; pass null before it goes. Sources lose their voices on
    // the old device (they stop) and make new ones on the next Play.
    void SetDevice(IAudioDevice* device);
    [[nodiscard]] IAudioDevice& device() { return device_ ? *device_ : fallback_; }
    [[nodiscard]] bool hasHostDevice() const { return device_ != nullptr; }
    // The stand-in device; tests inspect its voices.
    [[nodiscard]] NullAudioDevice& nullDevice() { return fallback_; }

    // Bookkeeping of the components (AudioSource, AudioListener call these).
    void Enrol(AudioSource* source);
    void Withdraw(AudioSource* source);
    // The device hears from the listener enabled last among those still enabled.
    void AddListener(AudioListener* listener);
    void RemoveListener(const AudioListener* listener);
    [[nodiscard]] const AudioListener* activeListener() const
    {
        return listeners_.empty() ? nullptr : listeners_.back();
    }

private:
    void Attach(Runtime& runtime);

    IAudioDevice* device_ = nullptr;
    NullAudioDevice fallback_;
    std::vector<AudioSource*> sources_; // live sources, not owned
    std::vector<AudioListener*> listeners_; // enabled listeners in enabling order, not owned
    Runtime* runtime_ = nullptr;
    int hook_ = 0;
};

} // namespace Engine
