// Device hand-over and the end-of-frame tick of the stand-in device.
#include "platform/audio/AudioService.h"

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Runtime.h"

#include <algorithm>

namespace Engine {

// Connects a runtime's sound components to the current device, which is the host's or the internal
// fallback. Of attaches the service to its runtime on first lookup, and the destructor undoes that
// and clears the service pointer in components that outlive it.
AudioService::AudioService() = default;

AudioService::~AudioService()
{
    // Scenes normally go first; a source that outlives its service falls silent.
    for (AudioSource* source : sources_)
        source->DetachService();
    for (AudioListener* listener : listeners_)
        listener->DetachService();
    if (runtime_ && hook_)
        runtime_->RemoveHook(hook_);
}

AudioService* AudioService::Current()
{
    Runtime* runtime = Runtime::Current();
    return runtime ? &Of(*runtime) : nullptr;
}

AudioService& AudioService::Of(Runtime& runtime)
{
    AudioService& service = runtime.Service<AudioService>();
    // A set runtime_ marks the service as attached, so the frame hook is added once.
    if (!service.runtime_)
        service.Attach(runtime);
    return service;
}

void AudioService::Attach(Runtime& runtime)
{
    runtime_ = &runtime;
    hook_ = runtime.AddHook(FramePhase::EndOfFrame, [this] {
        // Checked at each frame end; a host device is left for the host to update.
        if (!device_)
            fallback_.Update(runtime_->time().unscaledDeltaTime);
    });
}

void AudioService::SetDevice(IAudioDevice* device)
{
    if (device == device_)
        return;
    // Must run before device_ changes, since ReleaseVoice destroys the voice through device(),
    // which still has to answer the old one.
    for (AudioSource* source : sources_)
        source->ReleaseVoice();
    device_ = device;
}

void AudioService::Enrol(AudioSource* source)
{
    if (source && std::find(sources_.begin(), sources_.end(), source) == sources_.end())
        sources_.push_back(source);
}

void AudioService::Withdraw(AudioSource* source)
{
    std::erase(sources_, source);
}

void AudioService::AddListener(AudioListener* listener)
{
    // Removing first avoids duplicates and moves a listener added again to the back, where
    // activeListener looks.
    RemoveListener(listener);
    if (listener)
        listeners_.push_back(listener);
}

void AudioService::RemoveListener(const AudioListener* listener)
{
    std::erase(listeners_, listener);
}

} // namespace Engine
