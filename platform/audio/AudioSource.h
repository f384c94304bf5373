// AudioSource: a component that plays one clip at a time through a voice of the runtime's
// audio device. Settings apply at once, to the playing sound too. A 2D source
// (spatialBlend < 0.5) plays at the listener; a 3D one plays where its transform is and
// follows it every frame. Disabling the source (or its object) stops it; enabling it plays
// the clip again when playOnAwake is set. The voice is made on the first Play and freed
// with the component.
#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/audio/VoiceId.h"
#include "platform/engine/Component.h"

#include <memory>

namespace Engine {

class AudioService;
class IAudioDevice;

class AudioSource : public Behaviour {
public:
    AudioSource();
    ~AudioSource() override;

    [[nodiscard]] const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
    // A different clip stops what is playing (as changing a record would).
    void SetClip(std::shared_ptr<const AudioClip> clip);
    [[nodiscard]] float volume() const { return volume_; }
    void SetVolume(float volume); // clamped to [0, 1]
    [[nodiscard]] float pitch() const { return pitch_; }
    void SetPitch(float pitch); // playback speed, clamped to [0, 4]
    [[nodiscard]] bool loop() const { return loop_; }
    void SetLoop(bool loop);
    [[nodiscard]] bool mute() const { return mute_; }
    void SetMute(bool mute); // silences without halting time
    [[nodiscard]] float spatialBlend() const { return spatialBlend_; }
    void SetSpatialBlend(float blend); // 0 = 2D, 1 = 3D; clamped to [0, 1]
    [[nodiscard]] bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool play) { playOnAwake_ = play; }

    // From the start of the clip, replacing whatever played. A disabled source logs a
    // warning and stays silent.
    void Play();
    void Pause();
    void UnPause();
    void Stop();
    // False while paused (see isPaused).
    [[nodiscard]] bool isPlaying() const;
    [[nodiscard]] bool isPaused() const;
    // Playback position in clip seconds; 0 once stopped.
    [[nodiscard]] float time() const;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    // The voice on the service's device; null before the first Play.
    [[nodiscard]] VoiceId voice() const { return voice_; }

    // For AudioService: the device is about to change, or the service is going.
    void ReleaseVoice();
    void DetachService();

private:
    [[nodiscard]] IAudioDevice* Device() const;
    // The voice on the current device, made (with every setting applied) when missing.
    VoiceId EnsureVoice();
    [[nodiscard]] bool IsSpatial() const { return spatialBlend_ >= 0.5f; }

    AudioService* service_ = nullptr;
    VoiceId voice_;
    std::shared_ptr<const AudioClip> clip_;
    float volume_ = 1;
    float pitch_ = 1;
    bool loop_ = false;
    bool mute_ = false;
    float spatialBlend_ = 0;
    bool playOnAwake_ = true;
};

} // namespace Engine
