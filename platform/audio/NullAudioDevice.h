// A device without sound output that keeps time like a real one: a playing voice
// advances by frame time × pitch in Update and ends by itself at the clip's end unless it
// loops. Headless hosts use it, and tests read back its voices and (when recording is
// on) the calls it received.
#pragma once

#include "platform/audio/AudioDevice.h"
#include "platform/audio/detail/VoiceSlots.h"

#include <string>
#include <vector>

namespace Engine {

enum class AudioCallKind {
    CreateVoice,
    DestroyVoice,
    Play,
    Pause,
    Unpause,
    Stop,
    SetVolume,
    SetPitch,
    SetLoop,
    SetMute,
    SetSpatial,
    SetPosition,
    SetListener,
    SetMasterGain,
    Ended, // not a call: a voice reached the end of its clip during Update
};

// One call that reached a live voice (calls with stale ids are not recorded). `value`
// holds the float or bool argument (Play: the start time); `vector` the position.
struct AudioCall {
    AudioCallKind kind;
    VoiceId voice;
    float value = 0;
    glm::vec3 vector { 0, 0, 0 };
    std::string clip; // Play: the clip's name
};

class NullAudioDevice final : public IAudioDevice {
public:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        double time = 0;
        bool playing = false;
        bool paused = false;
        float volume = 1;
        float pitch = 1;
        bool loop = false;
        bool mute = false;
        bool spatial = false;
        glm::vec3 position { 0, 0, 0 };
    };

    [[nodiscard]] std::string_view Name() const override { return "null"; }

    [[nodiscard]] VoiceId CreateVoice() override;
    void DestroyVoice(VoiceId voice) override;
    [[nodiscard]] bool IsValid(VoiceId voice) const override { return voices_.Find(voice) != nullptr; }
    [[nodiscard]] size_t VoiceCount() const override { return voices_.Count(); }

    void Play(VoiceId voice, std::shared_ptr<const AudioClip> clip, float startTime = 0) override;
    void Pause(VoiceId voice) override;
    void Unpause(VoiceId voice) override;
    void Stop(VoiceId voice) override;

    void SetVolume(VoiceId voice, float volume) override;
    void SetPitch(VoiceId voice, float pitch) override;
    void SetLoop(VoiceId voice, bool loop) override;
    void SetMute(VoiceId voice, bool mute) override;
    void SetSpatial(VoiceId voice, bool spatial) override;
    void SetPosition(VoiceId voice, glm::vec3 position) override;

    [[nodiscard]] bool IsPlaying(VoiceId voice) const override;
    [[nodiscard]] bool IsPaused(VoiceId voice) const override;
    [[nodiscard]] float GetTime(VoiceId voice) const override;

    void SetListener(glm::vec3 position, glm::vec3 forward, glm::vec3 up) override;
    void SetMasterGain(float gain) override;
    [[nodiscard]] float GetMasterGain() const override { return masterGain_; }

    void Update(float unscaledDeltaTime) override;

    // Test access. Inspect gives null for a stale id.
    [[nodiscard]] const Voice* Inspect(VoiceId voice) const { return voices_.Find(voice); }
    [[nodiscard]] glm::vec3 ListenerPosition() const { return listenerPosition_; }
    [[nodiscard]] glm::vec3 ListenerForward() const { return listenerForward_; }
    [[nodiscard]] glm::vec3 ListenerUp() const { return listenerUp_; }

    // Off by default so long headless runs do not grow a log nobody reads.
    void SetRecording(bool on) { recording_ = on; }
    [[nodiscard]] const std::vector<AudioCall>& Calls() const { return calls_; }
    [[nodiscard]] size_t CountCalls(AudioCallKind kind) const;
    void ClearCalls() { calls_.clear(); }

private:
    void Record(
        AudioCallKind kind, VoiceId voice, float value = 0, glm::vec3 vector = { 0, 0, 0 }, std::string clip = {});

    detail::VoiceSlots<Voice> voices_;
    glm::vec3 listenerPosition_ { 0, 0, 0 };
    glm::vec3 listenerForward_ { 0, 0, 1 };
    glm::vec3 listenerUp_ { 0, 1, 0 };
    float masterGain_ = 1;
    bool recording_ = false;
    std::vector<AudioCall> calls_;
};

} // namespace Engine
