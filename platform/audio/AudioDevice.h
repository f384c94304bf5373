// The sound output the engine talks to: voices (one per playing source) addressed by
// VoiceId, a listener and a master gain. Backends: NullAudioDevice (headless, tests) and
// OpenAlAudioDevice (desktop, phones). Main thread only.
//
// Voice rules shared by every backend:
// - A call with a null, stale or destroyed id does nothing (queries answer false / 0).
// - Play starts the clip from `startTime` seconds (clamped into the clip), replacing
//   whatever the voice was doing, paused or not. A null or empty clip stops the voice.
// - Pause only affects a playing voice; Unpause only a paused one; Stop ends either and
//   rewinds. A voice that reaches the end of a clip it does not loop stops by itself.
// - IsPlaying is false while paused (ask IsPaused). GetTime is the playback position in
//   clip seconds, 0 once stopped.
// - Volume is clamped to [0, 1], pitch to [0, 4] (playback speed, 1 is the original);
//   mute silences without halting time. Non-spatial voices play at the listener,
//   unattenuated; spatial voices play at their position (mono clips only: stereo clips
//   are never panned).
// - Positions and directions are in the engine's left-handed world (+x right, +y up,
//   +z forward).
#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/audio/VoiceId.h"

#include <glm/vec3.hpp>

#include <memory>
#include <string_view>

namespace Engine {

class IAudioDevice {
public:
    static constexpr float kMaxPitch = 4.0f;

    virtual ~IAudioDevice() = default;

    [[nodiscard]] virtual std::string_view Name() const = 0;

    // A new voice is stopped, volume 1, pitch 1, not looping, unmuted, non-spatial, at
    // the origin. The null id comes back only if the backend is out of voices.
    [[nodiscard]] virtual VoiceId CreateVoice() = 0;
    virtual void DestroyVoice(VoiceId voice) = 0;
    [[nodiscard]] virtual bool IsValid(VoiceId voice) const = 0;
    [[nodiscard]] virtual size_t VoiceCount() const = 0;

    // The voice keeps the clip alive until it is given another clip or destroyed.
    virtual void Play(VoiceId voice, std::shared_ptr<const AudioClip> clip, float startTime = 0) = 0;
    virtual void Pause(VoiceId voice) = 0;
    virtual void Unpause(VoiceId voice) = 0;
    virtual void Stop(VoiceId voice) = 0;

    virtual void SetVolume(VoiceId voice, float volume) = 0;
    virtual void SetPitch(VoiceId voice, float pitch) = 0;
    virtual void SetLoop(VoiceId voice, bool loop) = 0;
    virtual void SetMute(VoiceId voice, bool mute) = 0;
    virtual void SetSpatial(VoiceId voice, bool spatial) = 0;
    virtual void SetPosition(VoiceId voice, glm::vec3 position) = 0;

    [[nodiscard]] virtual bool IsPlaying(VoiceId voice) const = 0;
    [[nodiscard]] virtual bool IsPaused(VoiceId voice) const = 0;
    [[nodiscard]] virtual float GetTime(VoiceId voice) const = 0;

    // `forward` and `up` need not be normalised; the listener starts at the origin
    // looking along +z with +y up.
    virtual void SetListener(glm::vec3 position, glm::vec3 forward, glm::vec3 up) = 0;
    // Scales every voice; clamped to >= 0. Starts at 1.
    virtual void SetMasterGain(float gain) = 0;
    [[nodiscard]] virtual float GetMasterGain() const = 0;

    // Once per frame from the host, with the real (unscaled) frame time in seconds.
    virtual void Update(float unscaledDeltaTime) = 0;
};

// The real OpenAL device when `preferReal` and one opens; otherwise (with a warning when
// a real one was wanted) the null device, so a machine without sound still runs.
[[nodiscard]] std::unique_ptr<IAudioDevice> CreateAudioDevice(bool preferReal);

} // namespace Engine
