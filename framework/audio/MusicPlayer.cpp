// The music loop's source, its level glide and its duck sources.
#include "framework/audio/MusicPlayer.h"

#include "framework/audio/AudioManager.h"
#include "framework/core/TernDebug.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

#include <algorithm>

namespace TernFramework::Core {

// Keeps one looping clip on a source made on demand and moves its volume a step each frame. Play
// finds or creates the player through Require, and Start loads the clip at volume zero. Stop and
// DuckUnder only record state; LateUpdate reads it through targetVolume, moves current_ towards
// the result and does the real stop once the fade reaches zero.
MusicPlayer::~MusicPlayer()
{
    if (instance.Get() == this)
        instance = {};
}

void MusicPlayer::Awake()
{
    // The first player keeps the slot; a later one neither replaces it nor clears it when
    // destroyed.
    if (!instance)
        instance = Engine::Ref<MusicPlayer>(this);
    Source();
}

Engine::AudioSource* MusicPlayer::Source()
{
    // Made on first need: a player added while its scene is still being built wakes later
    // than its first Play.
    if (Engine::AudioSource* source = source_.Get())
        return source;
    auto* source = gameObject()->AddComponent<Engine::AudioSource>();
    source->SetPlayOnAwake(false);
    source->SetSpatialBlend(0);
    source->SetLoop(true);
    source->SetVolume(0);
    source_ = Engine::Ref<Engine::AudioSource>(source);
    return source;
}

MusicPlayer* MusicPlayer::Require()
{
    if (MusicPlayer* player = instance.Get())
        return player;
    Engine::GameObject* host = nullptr;
    if (AudioManager* audio = AudioManager::instance.Get())
        host = audio->gameObject();
    if (!host) {
        host = Engine::GameObject::Create("MusicPlayer");
        Engine::DontDestroyOnLoad(host);
    }
    MusicPlayer* player = host->AddComponent<MusicPlayer>();
    // Set here as well as in Awake, which may run later; otherwise a second call before then would
    // add another player.
    instance = Engine::Ref<MusicPlayer>(player);
    return player;
}

void MusicPlayer::Play(std::shared_ptr<const Engine::AudioClip> clip)
{
    if (!clip) {
        TernDebug::Warnning("MusicPlayer: no music clip to play");
        return;
    }
    Require()->Start(std::move(clip));
}

void MusicPlayer::Start(std::shared_ptr<const Engine::AudioClip> clip)
{
    // Cancels a fade-out in progress, so asking for the same clip again glides back up from the
    // current level instead of restarting it.
    stopping_ = false;
    Engine::AudioSource* source = Source();
    if (clip == clip_ && source->isPlaying())
        return;
    clip_ = std::move(clip);
    current_ = 0;
    source->SetVolume(0);
    source->SetClip(clip_);
    source->SetLoop(true);
    source->Play();
}

void MusicPlayer::Stop()
{
    if (MusicPlayer* player = instance.Get())
        player->stopping_ = true;
}

void MusicPlayer::DuckUnder(Engine::AudioSource* source)
{
    if (!source)
        return;
    MusicPlayer* player = Require();
    // Destroyed sources are dropped only here; between calls ducked() skips them by its null
    // check.
    std::erase_if(player->duckSources_, [](const Engine::Ref<Engine::AudioSource>& s) { return !s; });
    for (const auto& s : player->duckSources_)
        if (s.Get() == source)
            return;
    player->duckSources_.emplace_back(source);
}

bool MusicPlayer::ducked() const
{
    return std::any_of(duckSources_.begin(), duckSources_.end(), [](const Engine::Ref<Engine::AudioSource>& s) {
        const Engine::AudioSource* source = s.Get();
        return source && source->isActiveAndEnabled() && source->isPlaying() && !source->mute();
    });
}

bool MusicPlayer::isPlaying() const
{
    const Engine::AudioSource* source = source_.Get();
    return source && source->isPlaying();
}

float MusicPlayer::targetVolume() const
{
    const AudioManager* audio = AudioManager::instance.Get();
    if (stopping_ || (audio && audio->muted()))
        return 0;
    const float level = audio ? audio->musicVolume() : AudioManager::kDefaultMusicVolume;
    return ducked() ? level * duckLevel : level;
}

void MusicPlayer::LateUpdate()
{
    Engine::AudioSource* source = source_.Get();
    if (!source || !clip_)
        return;
    const float target = targetVolume();
    // With fadeTime 0.4, a 0.02 s frame gives a step of 0.05, so dipping from 0.5 to 0.1 takes
    // about eight frames.
    const float step = fadeTime > 0 ? Engine::Time::unscaledDeltaTime() / fadeTime : 1.0f;
    // Clamping to the target prevents overshoot and lets a fade-out land on exactly 0, which the
    // stop below waits for.
    current_ = current_ < target ? std::min(target, current_ + step) : std::max(target, current_ - step);
    source->SetVolume(current_);
    if (stopping_ && current_ <= 0) {
        stopping_ = false;
        source->Stop();
        // With no clip, LateUpdate returns early until the next Start.
        clip_ = nullptr;
    }
}

} // namespace TernFramework::Core
