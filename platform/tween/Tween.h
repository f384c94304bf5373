// Tween: the time core every tween and sequence shares (delay, loops, ease, callbacks, kill and
// complete), and the handle callers keep.
//
// Lifetime rules, stated once:
// - A tween is owned by the TweenManager that runs it, or by the Sequence it was added to; the
//   caller's TweenHandle only observes it. A handle stays valid after the tween has finished
//   or been killed: every call on a dead tween is a no-op and IsActive() reads false.
// - A tween dies when it completes, or on Kill/Complete. OnKill runs for every death except one:
//   when the lifetime token (SetLifetime) has expired the tween is dropped silently, with no
//   callback and no setter call, because its target object no longer exists.
// - Callbacks may create, kill or complete any tween, this one included; a tween created in a
//   callback first moves on the manager's next Update.
// - Configure a tween before it starts, and before adding it to a sequence (the sequence takes
//   its length at that moment).
#pragma once

#include "platform/tween/Ease.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace Engine {

class AnimationCurve;
class Sequence;
class Tween;
class TweenManager;

using TweenHandle = std::shared_ptr<Tween>;
using TweenCallback = std::function<void()>;

enum class LoopType : uint8_t {
    Restart, // every loop starts again from the start value
    Yoyo, // odd loops play backwards
    Incremental, // every loop continues from where the previous one ended (value tweens)
};

enum class UpdateType : uint8_t {
    Scaled, // game time: follows the time scale, stops when it is 0
    Unscaled, // real time: ignores the time scale (screens, camera moves)
};

class Tween : public std::enable_shared_from_this<Tween> {
public:
    virtual ~Tween();
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // Settings. Each returns the handle, so calls chain:
    //   Tweens::To(get, set, 1.0f, 0.5f)->SetEase(Ease::OutBack)->SetDelay(0.2f)->OnComplete(done);
    TweenHandle SetEase(Ease ease);
    TweenHandle SetEase(EaseFunction ease);
    // The curve is copied; it is read over 0..1.
    TweenHandle SetEase(const AnimationCurve& curve);
    TweenHandle SetDelay(float seconds);
    // count -1 loops forever; 0 is read as 1.
    TweenHandle SetLoops(int count, LoopType type = LoopType::Restart);
    TweenHandle SetUpdate(UpdateType type);
    // true: unscaled (independent of the time scale).
    TweenHandle SetUpdate(bool isIndependentUpdate);
    // End values are offsets from the start value, which is read when the tween starts.
    TweenHandle SetRelative(bool relative = true);
    // An opaque key (usually the animated object) for TweenManager::Kill/Complete/IsTweening.
    // Never dereferenced.
    TweenHandle SetTarget(const void* target);
    // When this token has expired (the object it stands for is destroyed) the tween is dropped
    // silently before it touches anything again.
    TweenHandle SetLifetime(std::weak_ptr<const void> token);

    // Callbacks. OnStart: once, when the tween first moves after its delay. OnUpdate: after every
    // step that moved it (it may replace itself; the new one runs from the next step). OnStepComplete: at the end of
    // each loop. OnComplete: when it finishes (also through Complete()). OnKill: when it dies, except by an expired
    // lifetime token.
    TweenHandle OnStart(TweenCallback callback);
    TweenHandle OnUpdate(TweenCallback callback);
    TweenHandle OnStepComplete(TweenCallback callback);
    TweenHandle OnComplete(TweenCallback callback);
    TweenHandle OnKill(TweenCallback callback);

    // Control. Kill(true) is Complete(). Complete() jumps to the end value (for endless loops,
    // the end of the current loop), runs OnComplete, then kills; callbacks inside a sequence are
    // not replayed on the way.
    void Kill(bool complete = false);
    void Complete();
    void Pause();
    void Play();
    // Moves to `time` seconds (loops included, delay excluded) without running callbacks; the
    // tween then stays paused unless andPlay. A time at or past the end completes it.
    void Goto(float time, bool andPlay = false);

    // State.
    [[nodiscard]] bool IsActive() const { return active_; }
    // Alive and not paused; true during the delay too.
    [[nodiscard]] bool IsPlaying() const { return active_ && playing_; }
    [[nodiscard]] bool IsComplete() const { return completed_; }
    // Time played, delay excluded; with includeLoops false, within the current loop only.
    [[nodiscard]] float Elapsed(bool includeLoops = true) const;
    // One loop, or all loops (infinity for endless loops); the delay is not included.
    [[nodiscard]] float Duration(bool includeLoops = true) const;
    [[nodiscard]] float Delay() const { return delay_; }
    [[nodiscard]] int Loops() const { return loops_; }
    [[nodiscard]] int CompletedLoops() const { return currentLoop_; }
    [[nodiscard]] const void* Target() const { return target_; }
    [[nodiscard]] UpdateType GetUpdateType() const { return updateType_; }
    [[nodiscard]] bool IsRelative() const { return relative_; }
    // Inside a sequence; such a tween follows its sequence's clock.
    [[nodiscard]] bool IsNested() const { return nested_; }

protected:
    explicit Tween(float duration);

    // Reads start values; runs once, when the playhead first reaches the tween.
    virtual void Startup() { }
    // Puts the target in the state of `loopTime` (0..duration) within loop `loopIndex`.
    virtual void RenderLoop(int loopIndex, double loopTime, bool fire) = 0;
    // Runs when the playhead passes from one loop into the next.
    virtual void OnLoopAdvanced() { }
    virtual void OnDeath(bool silent) { }
    // Drops every closure (getters, setters, callbacks) so nothing captured outlives the tween.
    virtual void ReleaseClosures();
    // Calls visit on each tween this one contains (sequences); others have none.
    virtual void VisitChildren(const std::function<void(Tween&)>& visit) { }

    [[nodiscard]] float EvaluateEase(float ratio) const;
    [[nodiscard]] bool IsLinear() const { return !hasCustomEase_ && ease_ == Ease::Linear; }
    [[nodiscard]] bool LifetimeExpired() const { return hasLifetime_ && lifetime_.expired(); }
    [[nodiscard]] double FullDuration() const;
    void SetDefaultEase(Ease ease) { ease_ = ease; }
    // For constructors, where the chainable setters cannot hand out a handle yet.
    void SetRelativeFlag(bool relative) { relative_ = relative; }
    // Calls the callback through a copy, so it may replace itself.
    static void Invoke(const TweenCallback& callback);

    // The timing state the subclasses read.
    [[nodiscard]] float duration() const { return duration_; }
    [[nodiscard]] LoopType loopType() const { return loopType_; }
    [[nodiscard]] bool started() const { return started_; }

private:
    friend class Sequence;
    friend class TweenManager;
    friend void RegisterWithCurrent(const TweenHandle& tween, const char* refusal);

    TweenHandle Self();
    // Advances a top-level tween by its frame time.
    void Advance(float delta);
    // Moves the playhead to total time t (clamped to 0..end). Returns true when this call
    // reached the end.
    bool MoveTo(double t, bool fire);
    void Die(bool silent);
    void LoopAt(double t, int& loop, double& local) const;

    // Callbacks and a custom ease live apart, allocated on first use: most tweens have one
    // callback or none, and the per-step state below then stays within two cache lines.
    struct Closures {
        EaseFunction customEase;
        TweenCallback onStart;
        TweenCallback onUpdate;
        TweenCallback onStepComplete;
        TweenCallback onComplete;
        TweenCallback onKill;
        // An OnUpdate set from inside OnUpdate waits here until that call has returned.
        TweenCallback nextUpdate;
        bool replaceUpdate = false;
    };
    Closures& EnsureClosures();
    // Rare callbacks run through a copy, so they may replace themselves.
    void Fire(TweenCallback Closures::*which) const;
    // OnUpdate runs every step and is called in place: copying it could allocate every frame.
    void FireUpdate();

    // Read on every step.
    double position_ = 0.0;
    double delayElapsed_ = 0.0;
    float duration_ = 0.0f;
    float delay_ = 0.0f;
    int loops_ = 1;
    int currentLoop_ = 0;
    Ease ease_ = DefaultEase;
    LoopType loopType_ = LoopType::Restart;
    UpdateType updateType_ = UpdateType::Scaled;
    bool active_ = true;
    bool playing_ = true;
    bool started_ = false;
    bool completed_ = false;
    bool nested_ = false;
    bool relative_ = false;
    bool hasLifetime_ = false;
    bool hasOnUpdate_ = false;
    bool hasCustomEase_ = false;
    bool inUpdateCallback_ = false;
    bool registered_ = false;

    const void* target_ = nullptr;
    std::weak_ptr<const void> lifetime_;
    std::unique_ptr<Closures> closures_;
};

// Re-declares the chainable settings of Tween so that they return the concrete handle type
// (a Sequence's SetLoops returns a SequenceHandle, and so on).
template <class Self, class Base = Tween> class TweenSetters : public Base {
public:
    using Handle = std::shared_ptr<Self>;

    Handle SetEase(Ease ease)
    {
        Base::SetEase(ease);
        return Typed();
    }
    Handle SetEase(EaseFunction ease)
    {
        Base::SetEase(std::move(ease));
        return Typed();
    }
    Handle SetEase(const AnimationCurve& curve)
    {
        Base::SetEase(curve);
        return Typed();
    }
    Handle SetDelay(float seconds)
    {
        Base::SetDelay(seconds);
        return Typed();
    }
    Handle SetLoops(int count, LoopType type = LoopType::Restart)
    {
        Base::SetLoops(count, type);
        return Typed();
    }
    Handle SetUpdate(UpdateType type)
    {
        Base::SetUpdate(type);
        return Typed();
    }
    Handle SetUpdate(bool isIndependentUpdate)
    {
        Base::SetUpdate(isIndependentUpdate);
        return Typed();
    }
    Handle SetRelative(bool relative = true)
    {
        Base::SetRelative(relative);
        return Typed();
    }
    Handle SetTarget(const void* target)
    {
        Base::SetTarget(target);
        return Typed();
    }
    Handle SetLifetime(std::weak_ptr<const void> token)
    {
        Base::SetLifetime(std::move(token));
        return Typed();
    }
    Handle OnStart(TweenCallback callback)
    {
        Base::OnStart(std::move(callback));
        return Typed();
    }
    Handle OnUpdate(TweenCallback callback)
    {
        Base::OnUpdate(std::move(callback));
        return Typed();
    }
    Handle OnStepComplete(TweenCallback callback)
    {
        Base::OnStepComplete(std::move(callback));
        return Typed();
    }
    Handle OnComplete(TweenCallback callback)
    {
        Base::OnComplete(std::move(callback));
        return Typed();
    }
    Handle OnKill(TweenCallback callback)
    {
        Base::OnKill(std::move(callback));
        return Typed();
    }

protected:
    using Base::Base;
    Handle Typed() { return std::static_pointer_cast<Self>(this->weak_from_this().lock()); }
};

} // namespace Engine
