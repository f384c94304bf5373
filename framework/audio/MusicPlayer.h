// MusicPlayer: the music loop under the home screen and the level. It plays on a source of
// its own, not on a pooled sound node, so stopping every sound (a scene change) leaves it
// running and it goes on seamlessly from one level to the next. Its level follows the audio
// manager: `musicVolume` (separate from the effects' volume), silent while the manager is
// muted (the player's sound setting), and lowered to `duckLevel` while one of its duck
// sources plays (a question clip's own sound). Level changes glide over `fadeTime` seconds
// of real time, so a paused game still fades.
#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

#include <memory>
#include <vector>

namespace Engine {
class AudioSource;
}

namespace TernFramework::Core {

class MusicPlayer : public Engine::Behaviour {
public:
    // The one music player; made on first use by Play, on the audio manager's object when
    // there is one (it lives as long as the framework), else on an object of its own.
    static inline Engine::Ref<MusicPlayer> instance;

    // Share of the music volume left while a duck source plays.
    float duckLevel = 0.2f;
    // Seconds of a full glide from silence to the music volume.
    float fadeTime = 0.4f;

    // Loops `clip` from its start, unless it is already the loop playing (then nothing
    // changes). A null clip logs a warning and keeps what plays.
    static void Play(std::shared_ptr<const Engine::AudioClip> clip);
    // Fades the music out and stops it.
    static void Stop();
    // The music dips while `source` plays; a source that is destroyed simply stops counting.
    static void DuckUnder(Engine::AudioSource* source);

    [[nodiscard]] const std::shared_ptr<const Engine::AudioClip>& clip() const { return clip_; }
    // The level the music plays at now (0 .. 1).
    [[nodiscard]] float currentVolume() const { return current_; }
    // The level it is gliding to: 0 when muted or stopped, else the music volume, ducked.
    [[nodiscard]] float targetVolume() const;
    [[nodiscard]] bool ducked() const;
    [[nodiscard]] bool isPlaying() const;

    ~MusicPlayer() override;
    void Awake() override;
    void LateUpdate() override;

private:
    static MusicPlayer* Require();
    Engine::AudioSource* Source();
    void Start(std::shared_ptr<const Engine::AudioClip> clip);

    Engine::Ref<Engine::AudioSource> source_;
    std::shared_ptr<const Engine::AudioClip> clip_;
    std::vector<Engine::Ref<Engine::AudioSource>> duckSources_;
    float current_ = 0;
    bool stopping_ = false;
};

} // namespace TernFramework::Core
