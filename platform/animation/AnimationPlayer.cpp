/*
 * Advances and cross-fades clip states, then writes the blended result to the transforms. Play
 * picks or creates a state, and Bind maps its tracks to slots shared by the layers, so parts are
 * not searched by name each frame. The frame hook added in OnEnable calls Evaluate, which moves
 * weights, lets Advance step the time and fire events, drops faded-out states and finally calls
 * Apply. Event callbacks run in the middle of this and may start clips or destroy the player,
 * which is why state lists are copied and self is checked again after them.
 */
#include "platform/animation/AnimationPlayer.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void AnimationState::AddEvent(float normalizedTime, std::function<void()> callback)
{
    if (callback)
        events_.push_back({ normalizedTime, std::move(callback) });
}

// A negative layer becomes layer 0. Growing the vector can move the layers, so a Layer reference
// must not be held across a call that may add one.
AnimationPlayer::Layer& AnimationPlayer::EnsureLayer(int layer)
{
    layer = std::max(0, layer);
    if (static_cast<size_t>(layer) >= layers_.size())
        layers_.resize(static_cast<size_t>(layer) + 1);
    return layers_[static_cast<size_t>(layer)];
}

std::shared_ptr<AnimationState> AnimationPlayer::Play(
    const std::shared_ptr<AnimationClip>& clip, float fadeDuration, FadeMode mode, int layerIndex)
{
    if (!clip)
        return nullptr;
    Layer& layer = EnsureLayer(layerIndex);
    // A fade of 0.25 s gives a speed of 4 weight units per second. Speed 0 makes Evaluate jump
    // straight to the target weight.
    const float speedOf = fadeDuration > 0 ? 1.0f / fadeDuration : 0.0f;
    std::shared_ptr<AnimationState> target;
    // A state that is already fading out is not picked up again, so replaying its clip gets a new
    // state and the old one finishes its fade.
    for (auto& s : layer.states)
        if (s->clip_ == clip && !s->fadingOut_)
            target = s;
    // Splitting into two states needs an old play that is visible and time to fade it. Otherwise
    // the existing state is rewound in place further down.
    if (target && mode == FadeMode::FromStart && target->weight_ > 0 && fadeDuration > 0) {
        // The old play fades out where it is; a fresh one starts at the beginning.
        target->fadingOut_ = true;
        target = nullptr;
    }
    if (!target) {
        target = std::make_shared<AnimationState>();
        target->clip_ = clip;
        target->layer_ = layerIndex;
        Bind(*target);
        layer.states.push_back(target);
    } else if (mode == FadeMode::FromStart) {
        target->time_ = 0;
    }
    target->playing_ = true;
    target->fadingOut_ = false;
    target->targetWeight_ = 1.0f;
    target->fadeSpeed_ = speedOf;
    if (fadeDuration <= 0)
        target->weight_ = 1.0f;
    // The other states fade at the same speed as the new one rises, so a plain cross-fade from 1
    // to 0 and 0 to 1 keeps a sum of 1. The fadingOut_ mark is what lets Evaluate remove them once
    // their weight reaches 0.
    for (auto& s : layer.states) {
        if (s == target)
            continue;
        s->targetWeight_ = 0;
        s->fadeSpeed_ = speedOf;
        s->fadingOut_ = true;
        if (fadeDuration <= 0)
            s->weight_ = 0;
    }
    return target;
}

std::shared_ptr<AnimationState> AnimationPlayer::PlayImmediate(const std::shared_ptr<AnimationClip>& clip, int layer)
{
    auto state = Play(clip, 0, FadeMode::FromStart, layer);
    if (state)
        state->time_ = 0;
    return state;
}

// The state is not taken out of its layer here. If it was not fading out, a later Play of the same
// clip reuses it from time 0, with its events and speed kept.
void AnimationPlayer::Stop(const std::shared_ptr<AnimationState>& state)
{
    if (!state)
        return;
    state->playing_ = false;
    state->weight_ = 0;
    state->targetWeight_ = 0;
    state->time_ = 0;
}

void AnimationPlayer::StopAll()
{
    for (auto& l : layers_)
        for (auto& s : l.states)
            Stop(s);
}

void AnimationPlayer::SetLayerWeight(int layer, float weight)
{
    EnsureLayer(layer).weight = std::clamp(weight, 0.0f, 1.0f);
}
void AnimationPlayer::SetLayerMask(int layer, std::set<std::string> parts)
{
    EnsureLayer(layer).mask = std::move(parts);
}

std::shared_ptr<AnimationState> AnimationPlayer::CurrentState(int layer) const
{
    if (layer < 0 || static_cast<size_t>(layer) >= layers_.size())
        return nullptr;
    const auto& states = layers_[static_cast<size_t>(layer)].states;
    // Play marks the layer's other states as fading out, so at most one state can match.
    for (auto it = states.rbegin(); it != states.rend(); ++it)
        if (!(*it)->fadingOut_ && (*it)->playing_)
            return *it;
    return nullptr;
}

// A failed lookup gets a slot too, which saves searching for the missing part again. Slots are
// appended and not reordered, so the indices stored in trackSlots_ hold until Rebind clears the
// list.
int AnimationPlayer::SlotFor(const std::string& part)
{
    for (size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].name == part)
            return static_cast<int>(i);
    Slot slot;
    slot.name = part;
    Transform* found = FindPart(transform(), part);
    slot.part = Ref<Transform>(found);
    slot.found = found != nullptr;
    slots_.push_back(std::move(slot));
    return static_cast<int>(slots_.size() - 1);
}

void AnimationPlayer::Bind(AnimationState& state)
{
    state.trackSlots_.clear();
    state.boundTracks_ = nullptr;
    state.boundTrackCount_ = 0;
    if (!state.clip_)
        return;
    const auto& tracks = state.clip_->tracks;
    state.trackSlots_.reserve(tracks.size());
    for (const PartTrack& track : tracks)
        state.trackSlots_.push_back(SlotFor(track.part));
    // The address and count serve as a cheap change test in Apply. Renaming a track's part in
    // place alters neither, so that needs a Rebind.
    state.boundTracks_ = tracks.data();
    state.boundTrackCount_ = tracks.size();
}

void AnimationPlayer::Rebind()
{
    // Clearing the slots makes the indices held by the states stale, so the states on all layers
    // are bound again right away.
    slots_.clear();
    for (auto& layer : layers_)
        for (auto& s : layer.states)
            Bind(*s);
}

Transform* AnimationPlayer::PartOf(Slot& slot)
{
    if (Transform* part = slot.part.Get())
        return part;
    if (!slot.found)
        return nullptr; // not there when bound: looked for again only on Rebind
    // The part was destroyed; a part of the same name may have taken its place.
    Transform* again = FindPart(transform(), slot.name);
    slot.part = Ref<Transform>(again);
    slot.found = again != nullptr;
    return again;
}

void AnimationPlayer::OnEnable()
{
    // One evaluation per frame in the engine's animation step, after routines and tweens.
    Ref<AnimationPlayer> self(this);
    // The hook captures a Ref and tests it on each run, so a run after the player is gone does
    // nothing.
    hook_ = Runtime::Require("AnimationPlayer::OnEnable").AddHook(FramePhase::Animation, [self] {
        if (auto* p = self.Get(); p && p->isActiveAndEnabled())
            p->Evaluate(Time::deltaTime());
    });
}

void AnimationPlayer::OnDisable()
{
    // Current is tested instead of calling Require, so disabling also works when there is no
    // runtime. A hook_ of 0 means nothing is registered.
    if (auto* rt = Runtime::Current(); rt && hook_)
        rt->RemoveHook(hook_);
    hook_ = 0;
}

void AnimationPlayer::Advance(AnimationState& s, float dt)
{
    if (!s.playing_ || !s.clip_)
        return;
    const float len = s.clip_->length;
    const float before = s.time_;
    float after = before + dt * s.speed;
    // A one-shot clip is held at its end, while a looping state's time keeps growing past the
    // length. Apply folds it with WrapTime; the crossing test below needs the unfolded value.
    if (!s.clip_->loop && after > len)
        after = len;
    s.time_ = after;
    // A state that is fading out still moves but fires no events. The same holds for one resting
    // at its end or running backwards.
    if (s.fadingOut_ || after <= before)
        return;
    // Events and clip events between before (exclusive) and after (inclusive), per loop.
    Ref<AnimationPlayer> self(this);
    auto crossed = [&](float atSeconds) {
        if (!s.clip_->loop)
            return before < atSeconds && atSeconds <= after;
        // Starts at the event's place in the loop that contains before, then steps by whole loops.
        // With len 2, before 1.5, after 2.5 and an event at 0.25, it tries 0.25, which is too
        // early, then 2.25, which was crossed.
        float first = std::floor(before / len) * len + atSeconds;
        for (float t = first; t <= after; t += len)
            if (t > before)
                return true;
        return false;
    };
    if (!s.events_.empty()) {
        auto events = s.events_; // callbacks may add events
        for (auto& e : events)
            if (self && crossed(e.normalizedTime * len) && e.callback)
                e.callback();
        if (!self)
            return;
    }
    for (auto& e : s.clip_->events())
        if (crossed(e.time)) {
            if (e.hasInt)
                gameObject()->SendMessage(e.functionName, e.intParameter, SendMessageOptions::DontRequireReceiver);
            else
                gameObject()->SendMessage(e.functionName, e.stringParameter, SendMessageOptions::DontRequireReceiver);
            if (!self)
                return;
        }
}

void AnimationPlayer::Evaluate(float dt)
{
    Ref<AnimationPlayer> self(this);
    for (size_t li = 0; li < layers_.size() && self; ++li) {
        // The copied list keeps the states alive and the iteration valid when a callback calls
        // Play on this layer.
        auto states = layers_[li].states;
        for (auto& s : states) {
            // The min and max stop a fade at its target: weight 0.9 with speed 4 and dt 0.1 would
            // reach 1.3 but ends at 1.
            if (s->fadeSpeed_ <= 0)
                s->weight_ = s->targetWeight_;
            else if (s->weight_ < s->targetWeight_)
                s->weight_ = std::min(s->targetWeight_, s->weight_ + s->fadeSpeed_ * dt);
            else
                s->weight_ = std::max(s->targetWeight_, s->weight_ - s->fadeSpeed_ * dt);
            Advance(*s, dt);
            if (!self)
                return;
        }
        // The layer is indexed afresh because a callback may have added layers and moved the
        // storage. A state at weight 0 that is not fading out stays in the list.
        if (li < layers_.size()) {
            auto& live = layers_[li].states;
            live.erase(
                std::remove_if(live.begin(), live.end(), [](auto& s) { return s->fadingOut_ && s->weight_ <= 0; }),
                live.end());
        }
    }
    if (self)
        Apply();
}

void AnimationPlayer::Apply()
{
    // Blend per part: each layer's states by weight over the part's current pose, then
    // layers in order, each weighted by its layer weight.
    for (auto& layer : layers_) {
        for (auto& s : layer.states) {
            if (!s->clip_ || s->weight_ <= 0 || !s->playing_)
                continue;
            const auto& tracks = s->clip_->tracks;
            // Binding can add slots, so it has to come before layerPose_ is sized to match them.
            if (s->boundTracks_ != tracks.data() || s->boundTrackCount_ != tracks.size())
                Bind(*s);
            if (layerPose_.size() < slots_.size())
                layerPose_.resize(slots_.size());
            const float t = s->clip_->WrapTime(s->time_);
            for (size_t k = 0; k < tracks.size(); ++k) {
                const PartTrack& track = tracks[k];
                if (!layer.mask.empty() && !layer.mask.count(track.part))
                    continue;
                if (track.part.empty() && !applyRootMotion)
                    continue;
                const int slot = s->trackSlots_[k];
                SlotPose& entry = layerPose_[static_cast<size_t>(slot)];
                // Weights that get this far are above 0, so a blank entry means the slot is new to
                // this layer and is listed in touched_ once.
                if (entry.total == 0 && !entry.pose.position && !entry.pose.rotation && !entry.pose.scale)
                    touched_.push_back(slot);
                float& total = entry.total;
                PartPose& pose = entry.pose;
                const float w = s->weight_;
                // This keeps a running weighted average. Value 0 at weight 0.25 followed by value
                // 8 at weight 0.75 gives a share of 0.75 and a result of 6, the same as averaging
                // both at once.
                const float share = total + w > 0 ? w / (total + w) : 1.0f;
                if (!track.position.empty()) {
                    Vector3 v = track.position.Sample(t);
                    pose.position = pose.position ? *pose.position + (v - *pose.position) * share : v;
                }
                if (!track.rotation.empty()) {
                    Quaternion q = track.rotation.Sample(t);
                    pose.rotation = pose.rotation ? QuaternionSlerp(*pose.rotation, q, share) : q;
                }
                if (!track.scale.empty()) {
                    Vector3 v = track.scale.Sample(t);
                    pose.scale = pose.scale ? *pose.scale + (v - *pose.scale) * share : v;
                }
                total += w;
            }
        }
        for (int slot : touched_) {
            SlotPose& entry = layerPose_[static_cast<size_t>(slot)];
            // The cap keeps overlapping fades that sum to more than 1 from overshooting the pose.
            // A total of 0.5 on a full-weight layer moves the part halfway from its current pose.
            const float w = std::min(1.0f, entry.total) * layer.weight;
            const PartPose p = entry.pose;
            // Cleared before the missing-part check can skip ahead, because the next layer and the
            // next frame reuse the same entry.
            entry = {};
            Transform* part = PartOf(slots_[static_cast<size_t>(slot)]);
            if (!part)
                continue;
            // The starting point is the pose the lower layers have just written, which is how a
            // higher layer overrides them by its weight.
            if (p.position)
                part->SetLocalPosition(part->localPosition() + (*p.position - part->localPosition()) * w);
            if (p.rotation)
                part->SetLocalRotation(QuaternionSlerp(part->localRotation(), *p.rotation, w));
            if (p.scale)
                part->SetLocalScale(part->localScale() + (*p.scale - part->localScale()) * w);
        }
        touched_.clear();
    }
}

} // namespace Engine
