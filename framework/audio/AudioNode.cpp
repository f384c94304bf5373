// The node's scene object and its four operations, each either at once or after a fade.
#include "framework/audio/AudioNode.h"

#include "framework/audio/AudioManager.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweens.h"

#include <utility>

namespace TernFramework::Core {
namespace {
// Gives a sound voice its own source on a scene object and lets it be paused, resumed, stopped or
// muted. Each of the four operations puts its final step in a lambda, then either hands it to
// Fade, which runs it when the volume tween completes, or settles the running fade and runs it at
// once. The shared state is fade_, the latest tween, which must be completed or dropped before
// another operation starts. The volume to come back to is read from the manager, since the node
// keeps none itself.
float ManagerVolume()
{
    AudioManager* manager = AudioManager::instance.Get();
    return manager ? manager->volume() : 1.0f;
}
} // namespace

AudioNode::AudioNode()
{
    CreatePlayer();
}

void AudioNode::CreatePlayer()
{
    AudioManager* manager = AudioManager::instance.Get();
    Engine::GameObject* object = Engine::GameObject::Create("AudioNode", manager ? manager->transform() : nullptr);
    Engine::AudioSource* source = object->AddComponent<Engine::AudioSource>();
    source->SetPlayOnAwake(false);
    player = source;
    handle = object->GetInstanceID();
}

void AudioNode::EnsurePlayer()
{
    // The reference may still be set while the source is being destroyed, so a null test alone is
    // not enough.
    if (!player || player->IsDestroying())
        CreatePlayer();
}

void AudioNode::Reset()
{
    // Goes first: a fade left running would keep writing the volume of the recycled source and
    // later run its final step on the next sound.
    DropFade();
    isPause = false;
    if (Engine::AudioSource* source = player.Get()) {
        source->Stop();
        source->SetClip(nullptr);
        source->SetPlayOnAwake(false);
    }
}

void AudioNode::Destroy()
{
    DropFade();
    if (Engine::AudioSource* source = player.Get())
        Engine::Destroy(source->gameObject());
    player.Reset();
}

void AudioNode::Pause(float _time)
{
    // With a fade this step runs only at the end, so until then isPause stays false and isPlaying
    // answers from the source.
    auto pause = [](AudioNode& node) {
        node.isPause = true;
        if (Engine::AudioSource* source = node.player.Get())
            source->Pause();
    };
    if (_time > 0)
        Fade(0, _time, pause);
    else {
        // Without this an older final step could undo the pause: after Resume(1), Pause() must
        // first run the resume step, which clears isPause, and then set it again.
        FinishFade();
        pause(*this);
    }
}

void AudioNode::Resume(float _time)
{
    auto resume = [](AudioNode& node) {
        node.isPause = false;
        if (Engine::AudioSource* source = node.player.Get())
            source->UnPause();
    };
    if (_time > 0) {
        Fade(ManagerVolume(), _time, resume);
    } else {
        FinishFade();
        // A sound paused with a fade sits at volume 0; it comes back audible.
        if (Engine::AudioSource* source = player.Get())
            source->SetVolume(ManagerVolume());
        resume(*this);
    }
}

void AudioNode::Stop(float _time)
{
    auto stop = [](AudioNode& node) {
        // isPlaying reports true while isPause is set, so a paused node that is stopped must lose
        // the flag to count as finished.
        node.isPause = false;
        if (Engine::AudioSource* source = node.player.Get())
            source->Stop();
    };
    if (_time > 0)
        Fade(0, _time, stop);
    else {
        FinishFade();
        stop(*this);
    }
}

void AudioNode::Mute(float _time, bool _isMute)
{
    auto mute = [_isMute](AudioNode& node) {
        if (Engine::AudioSource* source = node.player.Get())
            source->SetMute(_isMute);
    };
    if (_time > 0)
        Fade(_isMute ? 0.0f : ManagerVolume(), _time, mute);
    else {
        FinishFade();
        mute(*this);
    }
}

bool AudioNode::isPlaying() const
{
    if (isPause)
        return true;
    const Engine::AudioSource* source = player.Get();
    return source && source->isPlaying();
}

bool AudioNode::isFading() const
{
    // A tween that ends by itself leaves fade_ set, so the pointer alone does not show that a fade
    // is running.
    return fade_ && fade_->IsActive();
}

void AudioNode::Fade(float to, float seconds, std::function<void(AudioNode&)> then)
{
    FinishFade();
    Engine::AudioSource* source = player.Get();
    if (!source)
        return;
    Engine::Ref<Engine::AudioSource> target = source;
    auto get = [target] { return target ? target->volume() : 0.0f; };
    auto set = [target](float v) {
        if (target)
            target->SetVolume(v);
    };
    // The node is held weakly because it owns the tween and the tween owns this callback; a shared
    // pointer here would make a cycle.
    auto done = [weak = weak_from_this(), then] {
        if (auto self = weak.lock())
            then(*self);
    };
    Engine::TweenHandle tween = Engine::Tweens::To(get, set, to, seconds)
                                    ->SetEase(Engine::Ease::Linear)
                                    ->SetUpdate(Engine::UpdateType::Unscaled)
                                    ->SetTarget(this)
                                    ->SetLifetime(source->LifeToken())
                                    ->OnComplete(done);
    if (!tween->IsActive()) {
        // No tween manager runs (it has logged why): land on the end state now.
        source->SetVolume(to);
        then(*this);
        return;
    }
    fade_ = std::move(tween);
}

void AudioNode::FinishFade()
{
    // fade_ is emptied before Complete runs the final step, so a step that calls back into the
    // node finds no fade to finish again.
    Engine::TweenHandle fade = std::exchange(fade_, nullptr);
    if (fade && fade->IsActive())
        fade->Complete();
}

void AudioNode::DropFade()
{
    Engine::TweenHandle fade = std::exchange(fade_, nullptr);
    if (fade)
        fade->Kill();
}

} // namespace TernFramework::Core
