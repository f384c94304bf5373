// The shared time core: delay, loops, completion, kill and the callback order
// (OnStart, then the render, OnUpdate, OnStepComplete, OnComplete, OnKill).
#include "platform/tween/Tween.h"

#include "platform/engine/Log.h"
#include "platform/math/AnimationCurve.h"
#include "platform/tween/Tweener.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine {

namespace {

// Frame times are floats summed in double; a playhead this close to a loop's end counts as
// there, so 60 frames of 1/60 s finish a 1 s tween on the 60th frame whatever the rounding.
constexpr double kTimeEpsilon = 1e-6;
// An endless tween with a tiny loop and a long frame skips ahead instead of replaying every loop.
constexpr int kMaxLoopsPerStep = 64;

} // namespace

// A negative duration becomes 0, a case that LoopAt and Tweener::RenderLoop handle without
// dividing.
Tween::Tween(float duration)
    : duration_(std::max(0.0f, duration))
{
}

Tween::~Tween() = default;

// Tweens live in shared_ptrs (make_shared); a tween that does not gets an empty handle back.
TweenHandle Tween::Self()
{
    return weak_from_this().lock();
}

TweenHandle Tween::SetEase(Ease ease)
{
    ease_ = ease;
    // hasCustomEase_ is set only together with existing closures, so no null test is needed.
    if (hasCustomEase_)
        closures_->customEase = nullptr;
    hasCustomEase_ = false;
    return Self();
}

TweenHandle Tween::SetEase(EaseFunction ease)
{
    // A dead tween stores nothing, so it cannot gain new closures after its own were released. An
    // empty function clears the flag and brings back the Ease value.
    if (active_) {
        hasCustomEase_ = static_cast<bool>(ease);
        EnsureClosures().customEase = std::move(ease);
    }
    return Self();
}

TweenHandle Tween::SetEase(const AnimationCurve& curve)
{
    // The curve is captured by value, so the caller's object need not outlive the tween.
    return SetEase(EaseFunction { [curve](float t) { return curve.Evaluate(t); } });
}

TweenHandle Tween::SetDelay(float seconds)
{
    if (started_)
        Log::Warning("Tween: SetDelay after the tween started is ignored");
    else
        delay_ = std::max(0.0f, seconds);
    return Self();
}

TweenHandle Tween::SetLoops(int count, LoopType type)
{
    // Any negative count means endless and is stored as -1; 0 becomes 1.
    loops_ = count < 0 ? -1 : std::max(1, count);
    loopType_ = type;
    return Self();
}

TweenHandle Tween::SetUpdate(UpdateType type)
{
    updateType_ = type;
    return Self();
}

TweenHandle Tween::SetUpdate(bool isIndependentUpdate)
{
    return SetUpdate(isIndependentUpdate ? UpdateType::Unscaled : UpdateType::Scaled);
}

TweenHandle Tween::SetRelative(bool relative)
{
    relative_ = relative;
    return Self();
}

TweenHandle Tween::SetTarget(const void* target)
{
    target_ = target;
    return Self();
}

TweenHandle Tween::SetLifetime(std::weak_ptr<const void> token)
{
    lifetime_ = std::move(token);
    // A default weak_ptr already reports itself expired, so a flag is needed to tell a tween
    // without a token from one whose token is gone.
    hasLifetime_ = true;
    return Self();
}

TweenHandle Tween::OnStart(TweenCallback callback)
{
    if (active_)
        EnsureClosures().onStart = std::move(callback);
    return Self();
}

TweenHandle Tween::OnUpdate(TweenCallback callback)
{
    if (!active_)
        return Self();
    Closures& closures = EnsureClosures();
    // Assigning onUpdate while it runs would destroy the function being executed, so the new one
    // is parked until FireUpdate swaps it in. The separate flag lets an empty callback count as a
    // removal.
    if (inUpdateCallback_) {
        closures.nextUpdate = std::move(callback);
        closures.replaceUpdate = true;
    } else {
        hasOnUpdate_ = static_cast<bool>(callback);
        closures.onUpdate = std::move(callback);
    }
    return Self();
}

Tween::Closures& Tween::EnsureClosures()
{
    if (!closures_)
        closures_ = std::make_unique<Closures>();
    return *closures_;
}

void Tween::Fire(TweenCallback Closures::*which) const
{
    if (closures_)
        Invoke((*closures_).*which);
}

// Calls the stored function directly, without the copy Invoke makes, since this runs every frame.
// Callers must check hasOnUpdate_ first, which guarantees closures and a non-empty callback.
void Tween::FireUpdate()
{
    inUpdateCallback_ = true;
    closures_->onUpdate();
    inUpdateCallback_ = false;
    // Closures are only released between updates, never during a callback.
    if (closures_->replaceUpdate) {
        closures_->onUpdate = std::move(closures_->nextUpdate);
        closures_->nextUpdate = nullptr;
        closures_->replaceUpdate = false;
        hasOnUpdate_ = static_cast<bool>(closures_->onUpdate);
    }
}

TweenHandle Tween::OnStepComplete(TweenCallback callback)
{
    if (active_)
        EnsureClosures().onStepComplete = std::move(callback);
    return Self();
}

TweenHandle Tween::OnComplete(TweenCallback callback)
{
    if (active_)
        EnsureClosures().onComplete = std::move(callback);
    return Self();
}

TweenHandle Tween::OnKill(TweenCallback callback)
{
    if (active_)
        EnsureClosures().onKill = std::move(callback);
    return Self();
}

void Tween::Invoke(const TweenCallback& callback)
{
    if (callback) {
        // The callback may replace itself through a setter; the copy keeps the running function
        // alive until it returns.
        TweenCallback copy = callback;
        copy();
    }
}

float Tween::EvaluateEase(float ratio) const
{
    if (hasCustomEase_)
        return closures_->customEase(ratio);
    return EaseEvaluate(ease_, ratio);
}

double Tween::FullDuration() const
{
    // Infinity keeps the end tests in MoveTo and Goto false for endless tweens without special
    // cases.
    if (loops_ < 0)
        return std::numeric_limits<double>::infinity();
    return static_cast<double>(duration_) * loops_;
}

float Tween::Elapsed(bool includeLoops) const
{
    if (includeLoops)
        return static_cast<float>(position_);
    // After three 1 s loops the position is 3 and the loop index 2, so this gives 1 rather than 0.
    return static_cast<float>(position_ - static_cast<double>(duration_) * currentLoop_);
}

float Tween::Duration(bool includeLoops) const
{
    return includeLoops ? static_cast<float>(FullDuration()) : duration_;
}

// Splits a total time into a loop index and the time inside that loop. With 1 s loops, 1.5 gives
// loop 1 at 0.5; at the end of 3 loops the index is held at 2, so 3.0 gives loop 2 at 1.0.
void Tween::LoopAt(double t, int& loop, double& local) const
{
    const double full = FullDuration();
    if (duration_ <= 0.0f) {
        loop = (loops_ > 0 && t >= full) ? loops_ - 1 : 0;
        local = 0.0;
        return;
    }
    const double d = duration_;
    double index = std::floor((t + kTimeEpsilon) / d);
    if (loops_ > 0)
        index = std::min(index, static_cast<double>(loops_ - 1));
    // Keeps the conversion to int in range for endless tweens.
    index = std::min(index, static_cast<double>(std::numeric_limits<int>::max() - 1));
    loop = static_cast<int>(index);
    local = std::clamp(t - index * d, 0.0, d);
}

// Moves to a total time, loops included, starting the tween on first use. `fire` false renders
// without callbacks. Returns true only when this call newly reaches the end; killing the tween is
// left to the caller. Any callback may kill it, hence the active_ tests after each one.
bool Tween::MoveTo(double t, bool fire)
{
    if (!started_) {
        started_ = true;
        Startup();
        if (fire)
            Fire(&Closures::onStart);
        if (!active_)
            return false;
    }
    const double full = FullDuration();
    t = std::max(0.0, t);
    // Snapping makes the later `t < full` test exact.
    if (t >= full - kTimeEpsilon)
        t = full;
    int loop = 0;
    double local = t;
    if (loops_ != 1)
        LoopAt(t, loop, local);

    // Going from loop 0 to 100 exceeds the limit, so the index jumps to 99 and a single loop is
    // replayed; those between get no OnStepComplete.
    if (loop - currentLoop_ > kMaxLoopsPerStep)
        currentLoop_ = loop - 1;
    while (currentLoop_ < loop) {
        if (fire) {
            // Each finished loop is rendered at its very end before OnStepComplete, even if the
            // frame stepped past it.
            RenderLoop(currentLoop_, duration_, true);
            if (!active_)
                return false;
            Fire(&Closures::onStepComplete);
            if (!active_)
                return false;
        }
        ++currentLoop_;
        OnLoopAdvanced();
    }
    // Moving backward skips the loop above, so the index is set directly.
    currentLoop_ = loop;
    position_ = t;
    RenderLoop(loop, local, fire);
    if (!active_)
        return false;
    if (fire && hasOnUpdate_)
        FireUpdate();
    if (!active_)
        return false;

    if (t < full) {
        // Leaving the end re-arms completion, while a tween resting there does not complete twice.
        completed_ = false;
        return false;
    }
    if (completed_)
        return false;
    completed_ = true;
    if (fire) {
        // The loop above reports just the earlier loops; the last one reports here, so 3 loops
        // give 3 calls.
        Fire(&Closures::onStepComplete);
        if (!active_)
            return true;
        Fire(&Closures::onComplete);
    }
    return true;
}

void Tween::Advance(float delta)
{
    if (!active_ || nested_)
        return;
    if (LifetimeExpired()) {
        Die(true);
        return;
    }
    if (!playing_)
        return;
    double step = std::max(0.0f, delta);
    if (delayElapsed_ < delay_) {
        delayElapsed_ += step;
        if (delayElapsed_ < delay_ - kTimeEpsilon)
            return;
        // Time beyond the delay is not lost: with a 0.5 s delay, 0.4 elapsed and a 0.2 s step, 0.1
        // s goes to the tween.
        step = std::max(0.0, delayElapsed_ - delay_);
        delayElapsed_ = delay_;
    }
    const double t = position_ + step;
    // The common frame: a running single-loop tween that does not reach its end.
    if (started_ && loops_ == 1 && t < duration_ - kTimeEpsilon) {
        position_ = t;
        RenderLoop(0, t, true);
        if (active_ && hasOnUpdate_)
            FireUpdate();
        return;
    }
    // Natural completion ends in a kill, so OnKill follows OnComplete.
    if (MoveTo(t, true) && active_)
        Die(false);
}

void Tween::Kill(bool complete)
{
    if (!active_)
        return;
    if (complete) {
        Complete();
        return;
    }
    if (LifetimeExpired()) {
        Die(true);
        return;
    }
    Die(false);
}

void Tween::Complete()
{
    if (!active_)
        return;
    if (LifetimeExpired()) {
        Die(true);
        return;
    }
    // An endless tween needs a finite end to land on, so it finishes with the current loop: at
    // index 4 it becomes a 5-loop tween.
    if (loops_ < 0)
        loops_ = currentLoop_ + 1;
    // Saved first because MoveTo sets completed_ itself. The move is silent, so OnComplete is
    // fired by hand, once.
    const bool wasComplete = completed_;
    delayElapsed_ = delay_;
    MoveTo(FullDuration(), false);
    if (!active_)
        return;
    completed_ = true;
    if (!wasComplete)
        Fire(&Closures::onComplete);
    if (active_)
        Die(false);
}

void Tween::Pause()
{
    playing_ = false;
}

void Tween::Play()
{
    if (active_)
        playing_ = true;
}

void Tween::Goto(float time, bool andPlay)
{
    if (!active_)
        return;
    if (nested_) {
        Log::Warning("Tween: Goto on a tween inside a sequence is ignored; move the sequence");
        return;
    }
    if (LifetimeExpired()) {
        Die(true);
        return;
    }
    // Going to the end or past it completes the tween, which also kills it and ignores `andPlay`.
    if (static_cast<double>(time) >= FullDuration() - kTimeEpsilon) {
        Complete();
        return;
    }
    delayElapsed_ = delay_;
    MoveTo(time, false);
    if (active_)
        playing_ = andPlay;
}

void Tween::Die(bool silent)
{
    if (!active_)
        return;
    // Cleared before any callback, so a Kill from inside OnKill returns at once. The closures
    // stay, since Die may run within one of them.
    active_ = false;
    playing_ = false;
    OnDeath(silent);
    if (!silent)
        Fire(&Closures::onKill);
}

void Tween::ReleaseClosures()
{
    // These flags promise that closures_ exists, so they must fall together with it.
    hasOnUpdate_ = false;
    hasCustomEase_ = false;
    closures_.reset();
}

void Tweener::RenderLoop(int loopIndex, double loopTime, bool fire)
{
    // Single precision is plenty for the ratio; its division is the cheaper one.
    const float d = duration();
    // A zero duration counts as finished, so the value lands on its end.
    float ratio = d > 0.0f ? static_cast<float>(loopTime) / d : 1.0f;
    ratio = std::clamp(ratio, 0.0f, 1.0f);
    // Mirrored before easing, so the way back retraces the same curve: 0.25 into an odd loop
    // evaluates the ease at 0.75.
    if (loopType() == LoopType::Yoyo && loopIndex % 2 == 1)
        ratio = 1.0f - ratio;
    const int increments = loopType() == LoopType::Incremental ? loopIndex : 0;
    Apply(ratio, EvaluateEase(ratio), increments, fire);
}

} // namespace Engine
