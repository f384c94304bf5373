// Sequence: a timeline of tweens, intervals and callbacks, itself a tween (loops, delay,
// callbacks, nesting in other sequences). Created by Tweens::Sequence.
//
// Building: add everything before the sequence starts (the next TweenManager::Update); a
// started or nested sequence refuses additions. A tween can be in one sequence only, must not
// have started, and is then driven by the sequence alone (its own update type and play state
// no longer apply). A tween's delay places it later on the timeline.
//
// Playing: items at the same time run in the order they were added. A callback runs when the
// playhead reaches its time (once per loop); tweens start when the playhead reaches them, reading
// their start values then, so chained moves continue from each other. A tween inside that is
// killed or completed on its own (handle, TweenManager::Kill by target) drops out of the
// timeline, and the rest plays on. Killing or completing the sequence kills everything in it
// (their OnKill runs; Complete lands them on their end values without their OnComplete).
// Sequences run their timeline linearly unless SetEase is called. LoopType::Incremental plays
// as Restart.
#pragma once

#include "platform/tween/Tween.h"

#include <memory>
#include <vector>

namespace Engine {

class Sequence;
using SequenceHandle = std::shared_ptr<Sequence>;

class Sequence final : public TweenSetters<Sequence> {
public:
    // Prefer Tweens::Sequence, which also hands it to the current TweenManager.
    Sequence();

    // At the end of the timeline.
    SequenceHandle Append(const TweenHandle& tween);
    // At the same time as the last tween appended, joined, inserted or prepended.
    SequenceHandle Join(const TweenHandle& tween);
    // At `atTime` seconds from the timeline's start.
    SequenceHandle Insert(float atTime, const TweenHandle& tween);
    // At the start, pushing everything else later by the tween's length.
    SequenceHandle Prepend(const TweenHandle& tween);
    SequenceHandle AppendInterval(float seconds);
    SequenceHandle PrependInterval(float seconds);
    SequenceHandle AppendCallback(TweenCallback callback);
    SequenceHandle InsertCallback(float atTime, TweenCallback callback);

    // Tweens and callbacks on the timeline.
    [[nodiscard]] int ItemCount() const { return static_cast<int>(items_.size()); }

private:
    struct Item {
        double start = 0.0;
        double length = 0.0;
        TweenHandle tween; // null for a callback
        TweenCallback callback; // empty for a tween
    };

    [[nodiscard]] bool CanAdd(const TweenHandle& tween);
    [[nodiscard]] bool CanEdit(const char* operation) const;
    void Place(double at, const TweenHandle& tween);
    void Shift(double seconds);
    void Grow(double end);

    void Startup() override;
    void RenderLoop(int loopIndex, double loopTime, bool fire) override;
    void OnLoopAdvanced() override;
    void OnDeath(bool silent) override;
    void ReleaseClosures() override;
    void VisitChildren(const std::function<void(Tween&)>& visit) override;

    void PlayForward(double from, double to, bool fire);
    void PlayBackward(double from, double to, bool fire);
    void Rewind();

    std::vector<Item> items_;
    double lastStart_ = 0.0;
    // Timeline time of the last render; negative before the first, so callbacks at 0 run.
    double playhead_ = -1.0;
};

} // namespace Engine
