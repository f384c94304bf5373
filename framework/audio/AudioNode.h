// AudioNode: one pooled sound voice of the audio manager, a sound source on a scene object
// of its own under the manager's object. `handle` (the object's instance id) names the
// node to game code; two nodes are equal when their handles are.
//
// Fades run on the tween layer in real time, linearly, so they end on time while the game
// is paused. A node runs one fade at a time: a new operation first completes the fade in
// progress (its end state and its final step happen at once), then starts. Recycling a
// node drops its fade without the final step.
#pragma once

#include "framework/core/RefPool.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Object.h"
#include "platform/tween/Tween.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace TernFramework::Core {

class AudioNode final : public IRef, public std::enable_shared_from_this<AudioNode> {
public:
    Engine::Ref<Engine::AudioSource> player;
    int32_t handle = 0;
    bool isPause = false;

    // Makes the node's object under AudioManager::instance (a root object without one).
    AudioNode();

    // Clears the clip and the play-on-start flag; drops a running fade.
    void Reset() override;
    // Destroys the node's scene object.
    void Destroy() override;

    // `_time` in seconds; 0 (or less) acts at once. See the class note on fades.
    void Pause(float _time = 0);
    void Resume(float _time = 0);
    void Stop(float _time = 0);
    void Mute(float _time, bool _isMute);

    // True while paused, otherwise whether the source plays.
    [[nodiscard]] bool isPlaying() const;
    [[nodiscard]] bool isFading() const;

    // Makes a new scene object when the old one was destroyed from outside; the handle
    // changes with it.
    void EnsurePlayer();

    friend bool operator==(const AudioNode& a, const AudioNode& b) { return a.handle == b.handle; }

private:
    void Fade(float to, float seconds, std::function<void(AudioNode&)> then);
    void FinishFade();
    void DropFade();
    void CreatePlayer();

    Engine::TweenHandle fade_;
};

} // namespace TernFramework::Core
