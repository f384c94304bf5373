// Sequence timeline: placement while building, then forward and backward playback over the
// items in time order.
#include "platform/tween/Sequence.h"

#include "platform/engine/Log.h"

#include <algorithm>
#include <fmt/format.h>

namespace Engine {

// The timeline starts zero seconds long and grows as items and intervals are placed.
Sequence::Sequence()
    : TweenSetters(0.0f)
{
    SetDefaultEase(Ease::Linear);
}

// Edits stop at the start because Startup sorts the items once, and stop at nesting because the
// parent has already stored this sequence's length in its own item.
bool Sequence::CanEdit(const char* operation) const
{
    if (!active_) {
        Log::Warning(fmt::format("Sequence: {} on a dead sequence is ignored", operation));
        return false;
    }
    if (started_ || nested_) {
        Log::Warning(fmt::format("Sequence: {} after the sequence started or joined another is ignored", operation));
        return false;
    }
    return true;
}

// Null is tested before anything is read through the handle, and the first problem found is the
// one logged.
bool Sequence::CanAdd(const TweenHandle& tween)
{
    if (!CanEdit("adding a tween"))
        return false;
    const char* problem = nullptr;
    if (!tween)
        problem = "no tween";
    else if (tween.get() == this)
        problem = "the sequence itself";
    else if (!tween->active_)
        problem = "a dead tween";
    else if (tween->nested_)
        problem = "a tween already in a sequence";
    else if (tween->started_)
        problem = "a tween that has started";
    if (problem) {
        Log::Warning(fmt::format("Sequence: cannot add {}", problem));
        return false;
    }
    return true;
}

void Sequence::Grow(double end)
{
    // An item ending before the current end leaves the length alone: with 3 s placed, an end of 2
    // keeps 3.
    duration_ = std::max(duration_, static_cast<float>(end));
}

// The delay is folded into the start time because MoveTo, which drives nested tweens, does not
// look at it. A 1 s tween with 3 loops and a 0.5 s delay, placed at 2, starts at 2.5, has length 3
// and puts the end at 5.5 or later.
void Sequence::Place(double at, const TweenHandle& tween)
{
    // An endless tween has an infinite FullDuration, which would make the whole timeline infinite.
    if (tween->loops_ < 0) {
        Log::Warning("Sequence: an endless tween inside a sequence plays one loop");
        tween->loops_ = 1;
    }
    Item item;
    item.start = std::max(0.0, at) + tween->delay_;
    item.length = tween->FullDuration();
    item.tween = tween;
    // From here on Advance returns early for this tween, so its own clock no longer moves it.
    tween->nested_ = true;
    tween->playing_ = true;
    Grow(item.start + item.length);
    items_.push_back(std::move(item));
}

void Sequence::Shift(double seconds)
{
    for (Item& item : items_)
        item.start += seconds;
    duration_ += static_cast<float>(seconds);
    // Moved along with the items so that a later Join still lines up with the same tween.
    lastStart_ += seconds;
}

SequenceHandle Sequence::Append(const TweenHandle& tween)
{
    if (CanAdd(tween)) {
        // Kept without the tween's delay, so a joined tween lines up with the slot and then adds
        // its own delay.
        lastStart_ = duration_;
        Place(lastStart_, tween);
    }
    return Typed();
}

SequenceHandle Sequence::Join(const TweenHandle& tween)
{
    if (CanAdd(tween))
        Place(lastStart_, tween);
    return Typed();
}

SequenceHandle Sequence::Insert(float atTime, const TweenHandle& tween)
{
    if (CanAdd(tween)) {
        lastStart_ = std::max(0.0f, atTime);
        Place(lastStart_, tween);
    }
    return Typed();
}

SequenceHandle Sequence::Prepend(const TweenHandle& tween)
{
    if (CanAdd(tween)) {
        if (tween->loops_ < 0)
            tween->loops_ = 1; // Place warns about it
        // The loop count must be finite by now, or every item would move to infinity. For a 1 s
        // tween with a 0.5 s delay the others move 1.5 s later, and the new one fills 0.5 to 1.5.
        Shift(static_cast<double>(tween->delay_) + tween->FullDuration());
        lastStart_ = 0.0;
        Place(0.0, tween);
    }
    return Typed();
}

SequenceHandle Sequence::AppendInterval(float seconds)
{
    // lastStart_ stays put, so a Join after an interval still pairs with the last tween.
    if (CanEdit("AppendInterval") && seconds > 0.0f)
        duration_ += seconds;
    return Typed();
}

SequenceHandle Sequence::PrependInterval(float seconds)
{
    if (CanEdit("PrependInterval") && seconds > 0.0f)
        Shift(seconds);
    return Typed();
}

SequenceHandle Sequence::AppendCallback(TweenCallback callback)
{
    return InsertCallback(duration_, std::move(callback));
}

SequenceHandle Sequence::InsertCallback(float atTime, TweenCallback callback)
{
    if (CanEdit("adding a callback") && callback) {
        Item item;
        item.start = std::max(0.0f, atTime);
        item.callback = std::move(callback);
        // A callback past the current end lengthens the timeline, otherwise the playhead would
        // stop short of it.
        Grow(item.start);
        items_.push_back(std::move(item));
    }
    return Typed();
}

void Sequence::Startup()
{
    std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) { return a.start < b.start; });
}

void Sequence::RenderLoop(int loopIndex, double loopTime, bool fire)
{
    const double d = duration_;
    double t = loopTime;
    // Odd Yoyo loops mirror the time: in a 4 s timeline, 1 s into the second loop is timeline time
    // 3.
    if (loopType_ == LoopType::Yoyo && loopIndex % 2 == 1)
        t = d - t;
    // Linear timelines skip the float round trip of the ease, so items start on their exact times.
    if (d > 0.0 && !IsLinear())
        t = d * EvaluateEase(static_cast<float>(t / d));
    const double from = playhead_;
    // Direction follows the playhead rather than the loop, so an ease that dips back also plays
    // items in reverse.
    if (t >= from)
        PlayForward(from, t, fire);
    else
        PlayBackward(from, t, fire);
    if (!active_)
        return;
    // A silent move to the very start leaves the sequence as if unplayed: its callbacks at 0
    // run again when it next plays.
    playhead_ = (!fire && t <= 0.0) ? -1.0 : t;
}

void Sequence::PlayForward(double from, double to, bool fire)
{
    // Items cannot change once the sequence has started, so indices and references hold even
    // when a callback creates or kills tweens.
    for (Item& item : items_) {
        if (!item.tween) {
            // The range leaves out `from` and takes in `to`: a callback at 3 runs on the step from
            // 2 to 3 and not again from 3 to 4.
            if (fire && item.start > from && item.start <= to)
                Invoke(item.callback);
        } else {
            Tween& tween = *item.tween;
            if (!tween.active_ || item.start > to)
                continue;
            // A finished tween is not rendered again, so it cannot overwrite a later tween on the
            // same value.
            if (from >= item.start + item.length && tween.started_ && tween.position_ >= item.length)
                continue;
            if (tween.LifetimeExpired()) {
                tween.Die(true);
                continue;
            }
            // The result is ignored: a child that reaches its end stays alive, so later loops can
            // replay it.
            tween.MoveTo(std::min(to - item.start, item.length), fire);
        }
        if (!active_)
            return;
    }
}

void Sequence::PlayBackward(double from, double to, bool fire)
{
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        Item& item = *it;
        if (!item.tween) {
            // The mirrored range takes in `to` and leaves out `from`, so a callback at a Yoyo turn
            // does not run twice.
            if (fire && item.start >= to && item.start < from)
                Invoke(item.callback);
        } else {
            Tween& tween = *item.tween;
            if (!tween.active_ || !tween.started_)
                continue;
            if (from <= item.start && tween.position_ <= 0.0)
                continue;
            if (tween.LifetimeExpired()) {
                tween.Die(true);
                continue;
            }
            // An item that starts after `to` clamps to 0 and so goes back to its start.
            tween.MoveTo(std::clamp(to - item.start, 0.0, item.length), fire);
        }
        if (!active_)
            return;
    }
}

void Sequence::Rewind()
{
    // Latest first, so that where several tweens drive one value the earliest start wins.
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        // The children stay started, so the next loop reuses the start values they have already
        // read.
        if (it->tween && it->tween->active_ && it->tween->started_)
            it->tween->MoveTo(0.0, false);
    }
    playhead_ = -1.0;
}

void Sequence::OnLoopAdvanced()
{
    // A Yoyo loop begins where the previous one ended, so a rewind would make it jump.
    if (loopType_ != LoopType::Yoyo)
        Rewind();
}

// Die calls this before firing the sequence's own OnKill, so the children's OnKill callbacks come
// first.
void Sequence::OnDeath(bool silent)
{
    for (Item& item : items_) {
        if (item.tween)
            item.tween->Die(silent);
    }
}

void Sequence::ReleaseClosures()
{
    Tween::ReleaseClosures();
    for (Item& item : items_) {
        if (item.tween)
            item.tween->ReleaseClosures();
    }
    // Dropping the handles lets go of children that nothing else holds.
    items_.clear();
}

void Sequence::VisitChildren(const std::function<void(Tween&)>& visit)
{
    for (Item& item : items_) {
        if (item.tween)
            visit(*item.tween);
    }
}

} // namespace Engine
