// Sound output through OpenAL Soft. One voice is one AL source; a clip is uploaded to an
// AL buffer the first time a voice plays it and freed once no one holds the clip.
// The loopback mode renders into memory instead of a sound card (ALC_SOFT_loopback):
// Update(dt) mixes exactly dt of audio, and Render(frames) mixes and returns more, so
// tests hear deterministic output on machines without sound hardware.
#pragma once

#include "platform/audio/AudioDevice.h"

#include <memory>
#include <vector>

namespace Engine {

class OpenAlAudioDevice final : public IAudioDevice {
public:
    // The system's default output; null, with a warning, when there is none.
    [[nodiscard]] static std::unique_ptr<OpenAlAudioDevice> OpenDefault();
    // A stereo loopback device at `sampleRate`; null, with a warning, when the OpenAL
    // library lacks the loopback extension or refuses the format.
    [[nodiscard]] static std::unique_ptr<OpenAlAudioDevice> OpenLoopback(
        int sampleRate = AudioClip::kDefaultSampleRate);
    [[nodiscard]] static bool IsLoopbackAvailable();

    ~OpenAlAudioDevice() override;
    OpenAlAudioDevice(const OpenAlAudioDevice&) = delete;
    OpenAlAudioDevice& operator=(const OpenAlAudioDevice&) = delete;

    [[nodiscard]] std::string_view Name() const override;

    [[nodiscard]] VoiceId CreateVoice() override;
    void DestroyVoice(VoiceId voice) override;
    [[nodiscard]] bool IsValid(VoiceId voice) const override;
    [[nodiscard]] size_t VoiceCount() const override;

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
    [[nodiscard]] float GetMasterGain() const override;

    // Real device: frees buffers of clips no one holds. Loopback: also mixes
    // unscaledDeltaTime of audio (fractions of a frame carry over) and drops it.
    void Update(float unscaledDeltaTime) override;

    [[nodiscard]] bool IsLoopback() const;
    [[nodiscard]] int SampleRate() const;
    // Loopback only: mixes `frames` stereo frames and returns them interleaved (left,
    // right) as floats in [-1, 1]. Empty on a real device.
    [[nodiscard]] std::vector<float> Render(int frames);
    // AL buffers currently uploaded (for tests of the clip cache).
    [[nodiscard]] size_t BufferCount() const;

private:
    class Impl;
    explicit OpenAlAudioDevice(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

} // namespace Engine
