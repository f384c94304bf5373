// Settings are kept on the component and mirrored to the voice, so a voice made later
// (first Play, or after a device change) starts with all of them.
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioService.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"

#include <algorithm>

namespace Engine {

// Plays a clip through a device voice that is created when first needed. Setters store the value,
// then pass it on if a voice exists; EnsureVoice sends the stored values to a new one. An id in
// voice_ has meaning only on the service's current device, so the service calls ReleaseVoice
// before a switch and DetachService when it is destroyed.
AudioSource::AudioSource()
    : service_(AudioService::Current())
{
    if (service_)
        service_->Enrol(this);
}

AudioSource::~AudioSource()
{
    ReleaseVoice();
    if (service_)
        service_->Withdraw(this);
}

IAudioDevice* AudioSource::Device() const
{
    // Asked afresh on each call instead of cached, because SetDevice can swap the device at any
    // time.
    return service_ ? &service_->device() : nullptr;
}

VoiceId AudioSource::EnsureVoice()
{
    IAudioDevice* device = Device();
    if (!device)
        return {};
    // An id the device no longer knows counts as missing and is replaced below.
    if (!voice_.IsNull() && device->IsValid(voice_))
        return voice_;
    voice_ = device->CreateVoice();
    // The device is out of voices; the id stays null, so the next Play tries again.
    if (voice_.IsNull())
        return voice_;
    device->SetVolume(voice_, volume_);
    device->SetPitch(voice_, pitch_);
    device->SetLoop(voice_, loop_);
    device->SetMute(voice_, mute_);
    device->SetSpatial(voice_, IsSpatial());
    device->SetPosition(voice_, transform()->position());
    return voice_;
}

void AudioSource::ReleaseVoice()
{
    if (IAudioDevice* device = Device(); device && !voice_.IsNull())
        device->DestroyVoice(voice_);
    voice_ = {};
}

void AudioSource::DetachService()
{
    voice_ = {};
    // From here Device() answers null, so setters still update the stored values but reach no
    // voice.
    service_ = nullptr;
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip)
{
    // Compares pointers: setting the same clip again leaves playback running, while an equal copy
    // counts as a different clip.
    if (clip == clip_)
        return;
    clip_ = std::move(clip);
    if (IAudioDevice* device = Device(); device && !voice_.IsNull())
        device->Stop(voice_);
}

void AudioSource::SetVolume(float volume)
{
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (IAudioDevice* device = Device(); device && !voice_.IsNull())
        device->SetVolume(voice_, volume_);
}

void AudioSource::SetPitch(float pitch)
{
    pitch_ = std::clamp(pitch, 0.0f, IAudioDevice::kMaxPitch);
    if (IAudioDevice* device = Device(); device && !voice_.IsNull())
        device->SetPitch(voice_, pitch_);
}

void AudioSource::SetLoop(bool loop)
{
    loop_ = loop;
    if (IAudioDevice* device = Device(); device && !voice_.IsNull())
        device->SetLoop(voice_, loop_);
}

void AudioSource::SetMute(bool mute)
{
    mute_ = mute;
    if (IAudioDevice* device = Device(); device && !voice_.IsNull())
        device->SetMute(voice_, mute_);
}

void AudioSource::SetSpatialBlend(float blend)
{
    spatialBlend_ = std::clamp(blend, 0.0f, 1.0f);
    if (IAudioDevice* device = Device(); device && !voice_.IsNull()) {
        // Raising the blend from 0.4 to 0.6 crosses the 0.5 threshold and makes the voice spatial.
        // The position goes with it because LateUpdate does not track 2D sources, so the voice may
        // hold an old one.
        device->SetSpatial(voice_, IsSpatial());
        device->SetPosition(voice_, transform()->position());
    }
}

void AudioSource::Play()
{
    if (!isActiveAndEnabled()) {
        Log::Warning("AudioSource '" + name() + "': cannot play while disabled");
        return;
    }
    IAudioDevice* device = Device();
    const VoiceId voice = EnsureVoice();
    if (!device || voice.IsNull())
        return;
    // Sent before starting, since LateUpdate does not follow a stopped voice and the sound would
    // otherwise begin at its last known place.
    device->SetPosition(voice, transform()->position());
    device->Play(voice, clip_);
}

void AudioSource::Pause()
{
    if (IAudioDevice* device = Device(); device && !voice_.IsNull())
        device->Pause(voice_);
}

void AudioSource::UnPause()
{
    if (IAudioDevice* device = Device(); device && !voice_.IsNull())
        device->Unpause(voice_);
}

void AudioSource::Stop()
{
    if (IAudioDevice* device = Device(); device && !voice_.IsNull())
        device->Stop(voice_);
}

bool AudioSource::isPlaying() const
{
    const IAudioDevice* device = Device();
    // voice_ may still be null here; the device answers false for that.
    return device && device->IsPlaying(voice_);
}

bool AudioSource::isPaused() const
{
    const IAudioDevice* device = Device();
    return device && device->IsPaused(voice_);
}

float AudioSource::time() const
{
    const IAudioDevice* device = Device();
    return device ? device->GetTime(voice_) : 0.0f;
}

void AudioSource::OnEnable()
{
    // Testing the clip here keeps a source without one from triggering the device's warning
    // whenever it is enabled.
    if (playOnAwake_ && clip_)
        Play();
}

void AudioSource::OnDisable()
{
    // The voice itself is kept, so enabling and playing again can reuse it.
    Stop();
}

void AudioSource::LateUpdate()
{
    IAudioDevice* device = Device();
    // Paused voices are tracked too, so that an unpaused sound resumes where the object is now.
    if (device && IsSpatial() && !voice_.IsNull() && (device->IsPlaying(voice_) || device->IsPaused(voice_)))
        device->SetPosition(voice_, transform()->position());
}

} // namespace Engine
