// The animation-blending player: clips play as states on layers, cross-fading by
// weight. A layer may be limited to a mask of parts; a higher layer overrides the ones
// below by its weight for the parts in its mask. States carry events at normalized
// times (0 start, 1 end) that fire as playback passes them, once per loop.
#pragma once

#include "platform/animation/AnimationClip.h"
#include "platform/engine/Component.h"

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Engine {

enum class FadeMode {
    FixedSpeed, // a clip already playing keeps its time and fades in from its current weight
    FromStart, // a clip already playing restarts from its beginning while the old play fades out
};

class AnimationState {
public:
    [[nodiscard]] const std::shared_ptr<AnimationClip>& clip() const { return clip_; }
    [[nodiscard]] float time() const { return time_; }
    void SetTime(float t) { time_ = t; }
    [[nodiscard]] float length() const { return clip_ ? clip_->length : 0.0f; }
    [[nodiscard]] float normalizedTime() const { return length() > 0 ? time_ / length() : 0.0f; }
    void SetNormalizedTime(float n) { time_ = n * length(); }
    [[nodiscard]] float weight() const { return weight_; }
    [[nodiscard]] bool isPlaying() const { return playing_; }
    [[nodiscard]] int layer() const { return layer_; }
    float speed = 1.0f;

    // Fires when playback passes `normalizedTime`; for looping clips, once per loop.
    void AddEvent(float normalizedTime, std::function<void()> callback);
    void ClearEvents() { events_.clear(); }
    [[nodiscard]] size_t eventCount() const { return events_.size(); }

private:
    friend class AnimationPlayer;
    struct Event {
        float normalizedTime;
        std::function<void()> callback;
    };
    std::shared_ptr<AnimationClip> clip_;
    float time_ = 0;
    float weight_ = 0;
    float targetWeight_ = 0;
    float fadeSpeed_ = 0; // weight per second; 0 = jump to target
    bool playing_ = false;
    bool fadingOut_ = false;
    int layer_ = 0;
    std::vector<Event> events_;
    // The player's part slot of each track of the clip, resolved when the clip is bound;
    // rebound when the clip's track list changes.
    std::vector<int> trackSlots_;
    const PartTrack* boundTracks_ = nullptr;
    size_t boundTrackCount_ = 0;
};

class AnimationPlayer : public Behaviour {
public:
    struct Layer {
        float weight = 1.0f;
        std::set<std::string> mask; // empty: every part
        std::vector<std::shared_ptr<AnimationState>> states;
    };

    // Plays `clip` on `layer` (created on demand), fading in over `fadeDuration` seconds
    // while the layer's other states fade out. Returns the playing state, or null for a
    // null clip.
    std::shared_ptr<AnimationState> Play(const std::shared_ptr<AnimationClip>& clip, float fadeDuration = 0.25f,
        FadeMode mode = FadeMode::FixedSpeed, int layer = 0);
    // At once, no fade: the state restarts from the beginning.
    std::shared_ptr<AnimationState> PlayImmediate(const std::shared_ptr<AnimationClip>& clip, int layer = 0);
    void Stop(const std::shared_ptr<AnimationState>& state);
    void StopAll();

    void SetLayerWeight(int layer, float weight);
    void SetLayerMask(int layer, std::set<std::string> parts);
    [[nodiscard]] const std::vector<Layer>& layers() const { return layers_; }
    [[nodiscard]] std::shared_ptr<AnimationState> CurrentState(int layer = 0) const;

    bool applyRootMotion = false; // off: the object's own transform is never posed

    // Advances every state by `deltaTime` and poses the parts; called once a frame from
    // the engine's animation step.
    void Evaluate(float deltaTime);

    void OnEnable() override;
    void OnDisable() override;

    // Finds every clip track's part again. Parts are looked up by name once, when a clip
    // is bound; call this after parts were added or renamed under the object. A part that
    // is destroyed is looked up again by itself.
    void Rebind();

private:
    struct Slot {
        std::string name;
        Ref<Transform> part;
        bool found = false;
    };
    struct SlotPose {
        float total = 0;
        PartPose pose;
    };
    Layer& EnsureLayer(int layer);
    void Advance(AnimationState& state, float dt);
    void Apply();
    void Bind(AnimationState& state);
    int SlotFor(const std::string& part);
    Transform* PartOf(Slot& slot);

    std::vector<Layer> layers_;
    std::vector<Slot> slots_;
    std::vector<SlotPose> layerPose_; // per slot, reused by every layer of every frame
    std::vector<int> touched_;
    int hook_ = 0;
};

} // namespace Engine
