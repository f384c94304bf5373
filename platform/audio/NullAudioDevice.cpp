// NullAudioDevice: voice bookkeeping and the playback clock without any output.
#include "platform/audio/NullAudioDevice.h"

#include "platform/audio/detail/VoiceRules.h"
#include "platform/engine/Log.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace Engine {

// Simulates playback with a clock in each voice: Play sets the time and flags, Update advances the
// time, and the queries read them back. Volume, mute and placement are merely stored, as nothing
// is mixed. A voice marked playing has a non-empty clip, and paused is set only on top of playing;
// Update and the queries rely on both rules. Calls are logged through Record while recording is
// on.
VoiceId NullAudioDevice::CreateVoice()
{
    const VoiceId id = voices_.Create(Voice {});
    Record(AudioCallKind::CreateVoice, id);
    return id;
}

void NullAudioDevice::DestroyVoice(VoiceId voice)
{
    // Take both removes the voice and tells whether it existed, so a stale id leaves no log entry.
    if (voices_.Take(voice))
        Record(AudioCallKind::DestroyVoice, voice);
}

void NullAudioDevice::Play(VoiceId voice, std::shared_ptr<const AudioClip> clip, float startTime)
{
    Voice* v = voices_.Find(voice);
    if (!v)
        return;
    // Cleared before the clip is checked, so a paused voice does not stay paused when the clip
    // turns out to be unusable.
    v->paused = false;
    if (!clip || clip->empty()) {
        Log::Warning(fmt::format("Audio: voice asked to play {}; stopped instead", clip ? "an empty clip" : "no clip"));
        v->playing = false;
        v->time = 0;
        // Even an unusable clip replaces the previous one, which lets go of the voice's hold on
        // it.
        v->clip = std::move(clip);
        return;
    }
    v->time = detail::ClampStartTime(*clip, startTime);
    v->playing = true;
    // Has to come before the move below, which leaves clip null. The logged value is the start
    // time after clamping.
    Record(AudioCallKind::Play, voice, static_cast<float>(v->time), { 0, 0, 0 }, clip->name());
    v->clip = std::move(clip);
}

void NullAudioDevice::Pause(VoiceId voice)
{
    Voice* v = voices_.Find(voice);
    if (!v)
        return;
    // Logged even if the voice is not playing: the log shows calls received, not their effect.
    Record(AudioCallKind::Pause, voice);
    if (v->playing)
        v->paused = true;
}

void NullAudioDevice::Unpause(VoiceId voice)
{
    Voice* v = voices_.Find(voice);
    if (!v)
        return;
    Record(AudioCallKind::Unpause, voice);
    v->paused = false;
}

void NullAudioDevice::Stop(VoiceId voice)
{
    Voice* v = voices_.Find(voice);
    if (!v)
        return;
    Record(AudioCallKind::Stop, voice);
    v->playing = false;
    v->paused = false;
    v->time = 0;
}

void NullAudioDevice::SetVolume(VoiceId voice, float volume)
{
    if (Voice* v = voices_.Find(voice)) {
        v->volume = detail::ClampVolume(volume);
        Record(AudioCallKind::SetVolume, voice, v->volume);
    }
}

void NullAudioDevice::SetPitch(VoiceId voice, float pitch)
{
    if (Voice* v = voices_.Find(voice)) {
        v->pitch = detail::ClampPitch(pitch);
        Record(AudioCallKind::SetPitch, voice, v->pitch);
    }
}

void NullAudioDevice::SetLoop(VoiceId voice, bool loop)
{
    if (Voice* v = voices_.Find(voice)) {
        v->loop = loop;
        Record(AudioCallKind::SetLoop, voice, loop ? 1.0f : 0.0f);
    }
}

void NullAudioDevice::SetMute(VoiceId voice, bool mute)
{
    if (Voice* v = voices_.Find(voice)) {
        v->mute = mute;
        Record(AudioCallKind::SetMute, voice, mute ? 1.0f : 0.0f);
    }
}

void NullAudioDevice::SetSpatial(VoiceId voice, bool spatial)
{
    if (Voice* v = voices_.Find(voice)) {
        v->spatial = spatial;
        Record(AudioCallKind::SetSpatial, voice, spatial ? 1.0f : 0.0f);
    }
}

void NullAudioDevice::SetPosition(VoiceId voice, glm::vec3 position)
{
    if (Voice* v = voices_.Find(voice)) {
        v->position = position;
        Record(AudioCallKind::SetPosition, voice, 0, position);
    }
}

bool NullAudioDevice::IsPlaying(VoiceId voice) const
{
    const Voice* v = voices_.Find(voice);
    // playing stays true during a pause, so both flags are needed.
    return v && v->playing && !v->paused;
}

bool NullAudioDevice::IsPaused(VoiceId voice) const
{
    const Voice* v = voices_.Find(voice);
    return v && v->paused;
}

float NullAudioDevice::GetTime(VoiceId voice) const
{
    const Voice* v = voices_.Find(voice);
    return v ? static_cast<float>(v->time) : 0.0f;
}

void NullAudioDevice::SetListener(glm::vec3 position, glm::vec3 forward, glm::vec3 up)
{
    listenerPosition_ = position;
    listenerForward_ = forward;
    listenerUp_ = up;
    // The null id marks a call that concerns no voice. Only the position is logged; forward and up
    // are available from the accessors.
    Record(AudioCallKind::SetListener, {}, 0, position);
}

void NullAudioDevice::SetMasterGain(float gain)
{
    masterGain_ = detail::ClampGain(gain);
    Record(AudioCallKind::SetMasterGain, {}, masterGain_);
}

void NullAudioDevice::Update(float unscaledDeltaTime)
{
    // Skips zero, negative, infinite and NaN steps, which would otherwise turn clocks back or
    // spoil them for good.
    if (!std::isfinite(unscaledDeltaTime) || unscaledDeltaTime <= 0)
        return;
    voices_.ForEach([&](VoiceId id, Voice& v) {
        if (!v.playing || v.paused)
            return;
        // The clip needs no null check because Play sets playing only with a non-empty clip.
        const double length = v.clip->length();
        // A 0.02 s frame at pitch 2 advances the clip by 0.04 s; at pitch 0 the voice keeps
        // playing but its time stands still.
        v.time += static_cast<double>(unscaledDeltaTime) * v.pitch;
        // A real mixer ends on a sample boundary: under half a sample left counts as done,
        // which also absorbs the rounding of frame times summed over many frames.
        const double end = length - 0.5 / v.clip->sampleRate();
        // For a 1 s clip at 48000 Hz, half a sample is about 0.0000104 s, so the clip ends once
        // time reaches about 0.9999896.
        if (v.time < end)
            return;
        if (v.loop) {
            // Keeps the overshoot so loops stay in time: 1.25 s in a 1 s clip becomes 0.25 s. A
            // step longer than several loops also lands inside the clip.
            v.time = std::fmod(v.time, length);
            // A time within the last half sample, such as 0.999995 s of 1 s at 48000 Hz, passes
            // through fmod unchanged and would sit at the end, so it wraps to 0 here.
            if (v.time >= end)
                v.time = 0;
        } else {
            v.playing = false;
            v.time = 0;
            // Logged for a natural end only; a loop wrapping round leaves no entry.
            Record(AudioCallKind::Ended, id);
        }
    });
}

size_t NullAudioDevice::CountCalls(AudioCallKind kind) const
{
    return static_cast<size_t>(
        std::count_if(calls_.begin(), calls_.end(), [kind](const AudioCall& c) { return c.kind == kind; }));
}

void NullAudioDevice::Record(AudioCallKind kind, VoiceId voice, float value, glm::vec3 vector, std::string clip)
{
    // Switching recording off keeps the earlier entries; they stay until ClearCalls.
    if (recording_)
        calls_.push_back(AudioCall { kind, voice, value, vector, std::move(clip) });
}

} // namespace Engine
