/*
 * Runs a three-state timeline. Play, Pause and Stop change the state first and then call the
 * matching listeners, so a listener already sees the new state. Update moves the time only while
 * playing and ends through Stop, so the natural end and an explicit stop reach the same listeners.
 */
#include "platform/engine/PlayableDirector.h"

#include "platform/engine/Time.h"

#include <algorithm>

namespace Engine {

void PlayableDirector::SetTime(double t)
{
    time_ = std::clamp(t, 0.0, duration);
}

void PlayableDirector::Play()
{
    if (state_ == PlayState::Playing)
        return;
    // Only a start from Stopped rewinds, which also discards a SetTime made while stopped.
    if (state_ == PlayState::Stopped)
        time_ = 0;
    state_ = PlayState::Playing;
    Notify(played_);
}

void PlayableDirector::Pause()
{
    if (state_ != PlayState::Playing)
        return;
    state_ = PlayState::Paused;
    Notify(paused_);
}

void PlayableDirector::Stop()
{
    if (state_ == PlayState::Stopped)
        return;
    state_ = PlayState::Stopped;
    Notify(stopped_);
}

void PlayableDirector::OnEnable()
{
    if (playOnAwake && !autoPlayed_) {
        autoPlayed_ = true;
        Play();
    }
}

void PlayableDirector::Update()
{
    if (state_ != PlayState::Playing)
        return;
    time_ += unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    if (time_ >= duration) {
        time_ = duration;
        Stop();
    }
}

int PlayableDirector::Add(std::vector<Entry>& list, Listener l, const Object* owner)
{
    list.push_back(
        { nextId_, std::move(l), owner != nullptr, owner ? owner->LifeToken() : std::weak_ptr<const void>() });
    return nextId_++;
}

void PlayableDirector::Remove(int id)
{
    for (auto* list : { &played_, &paused_, &stopped_ })
        list->erase(
            std::remove_if(list->begin(), list->end(), [&](const Entry& e) { return e.id == id; }), list->end());
}

void PlayableDirector::Notify(std::vector<Entry>& list)
{
    // A listener may change the subscriptions or destroy this director; the copy keeps the loop
    // valid and `self` ends it once the director is gone.
    auto snapshot = list;
    Ref<PlayableDirector> self(this);
    for (auto& e : snapshot) {
        if (!self)
            return;
        // `bound` tells a dead owner from no owner, as both tokens read as expired.
        if (e.bound && e.owner.expired())
            continue;
        if (e.fn)
            e.fn(*this);
    }
}

} // namespace Engine
