// AudioManager: plays sound effects on pooled AudioNodes under its object. The audio kit
// creates it under the framework root, calls Init, and calls Logic every frame, which
// returns finished nodes to the pool. Game code plays through the sound players
// (PellSoundPlay); a handle names a playing sound for Pause/Resume/Stop.
//
// The pool holds at most FrameworkMain::sound_pool_max nodes, queued plus in use; nodes
// asked for beyond that are made anyway and destroyed when they finish.
#pragma once

#include "framework/audio/AudioNode.h"
#include "framework/core/RefPool.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/Component.h"
#include "platform/math/Vector.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace TernFramework::Core {

class AudioManager : public Engine::Behaviour {
public:
    static constexpr int32_t kDefaultPoolMax = 50;
    // Seconds of the fade when `muted` changes.
    static constexpr float kMuteFade = 0.3f;
    // The music's own level, below the effects so they stay clear over it.
    static constexpr float kDefaultMusicVolume = 0.45f;

    // Set by the audio kit (or by Awake when none is set yet).
    static inline Engine::Ref<AudioManager> instance;

    std::unique_ptr<RefPool> nodePool;
    std::vector<std::shared_ptr<AudioNode>> usingNodes;
    float _volume = 1;
    bool _muted = false;
    // The music loop's volume (MusicPlayer), apart from the effects' `_volume`; `_muted`
    // silences both.
    float _musicVolume = kDefaultMusicVolume;

    void Awake() override;

    // A new pool limited to FrameworkMain::sound_pool_max (50 without a root).
    void Init();

    [[nodiscard]] bool muted() const { return _muted; }
    // Stores the flag and mutes (or unmutes) every node in use over kMuteFade seconds.
    void SetMuted(bool value);
    [[nodiscard]] float volume() const { return _volume; }
    // Stores it (clamped to [0, 1]) and sets it on every node in use; new sounds start at it.
    void SetVolume(float value);
    [[nodiscard]] float musicVolume() const { return _musicVolume; }
    // Clamped to [0, 1]; the music glides to it.
    void SetMusicVolume(float value) { _musicVolume = std::clamp(value, 0.0f, 1.0f); }

    // Makes `_len` nodes and offers each to the pool; those it does not take are destroyed.
    void CachePoolNode(int32_t _len);
    // Free nodes queued in the pool.
    [[nodiscard]] int32_t GetCacheCount() const;

    // -1, with nothing allocated, for no clip or while muted; else the node's handle.
    int32_t PlaySound2D(std::shared_ptr<const Engine::AudioClip> clip, bool isLoop = false, float _pitch = 1);
    // Positional at `Pos` (world units), pitch 1.
    int32_t PlaySoundAtPoint(std::shared_ptr<const Engine::AudioClip> clip, Engine::Vector3 Pos, bool isLoop = false);

    // On the node in use with that handle; nothing when there is none.
    void Pause(int32_t _handle, float _time = 0);
    void Resume(int32_t _handle, float _time = 0);
    void Stop(int32_t _handle, float _time = 0);
    // On every node in use.
    void PauseAll(float _time = 0);
    void ResumeAll(float _time = 0);
    void StopAll(float _time = 0);
    void MuteAll(float _time = 0, bool _isMute = true);

    // Returns every node in use that has stopped and is not paused to the pool.
    void Logic(float _time);

    // The node in use with that handle, or null.
    [[nodiscard]] AudioNode* FindNode(int32_t _handle) const;

private:
    RefPool& Pool();
    std::shared_ptr<AudioNode> Allocate();
    template <class Op> void ForEachInUse(Op&& op);
};

} // namespace TernFramework::Core
