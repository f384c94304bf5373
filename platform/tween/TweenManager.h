// TweenManager: owns and runs the live tweens. The host calls Update once per frame with the
// frame's scaled and unscaled times; nothing here reads a clock.
//
// Re-entry: callbacks run inside Update and may create, kill or complete tweens. A tween created
// then (or at any time) is picked up by the next Update; kills only mark tweens, which are
// dropped after the pass. Kill, Complete and IsTweening by target reach tweens nested in
// sequences as well.
#pragma once

#include "platform/tween/Tween.h"

#include <vector>

namespace Engine {

class TweenManager {
public:
    // The first manager created becomes the current one (the one Tweens:: factories use) until
    // it is destroyed or another calls MakeCurrent.
    TweenManager();
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    [[nodiscard]] static TweenManager* Current();
    void MakeCurrent();

    // Takes a new top-level tween (factories do this). Dead, nested or already managed tweens
    // are refused with a warning.
    void Add(const TweenHandle& tween);

    // Advances every live tween by its own kind of time.
    void Update(float scaledDelta, float unscaledDelta);

    // Each returns how many tweens it killed or completed. Completing runs OnComplete; killing
    // does not. Only tweens alive at the call are affected, not ones their callbacks create.
    int KillAll(bool complete = false);
    int CompleteAll() { return KillAll(true); }
    int Kill(const void* target, bool complete = false);
    int Complete(const void* target) { return Kill(target, true); }
    [[nodiscard]] bool IsTweening(const void* target) const;
    // Live top-level tweens (a sequence counts once, whatever it holds).
    [[nodiscard]] int ActiveCount() const;

private:
    friend void RegisterWithCurrent(const TweenHandle& tween, const char* refusal);

    template <class Visit> void ForEachLive(Visit&& visit) const;
    // Kills matching tweens at any depth; a matching sequence takes its contents with it.
    static void KillMatching(Tween& tween, const void* target, bool complete, int& count);

    std::vector<TweenHandle> active_;
    // Added since the last Update started; they join active_ at the next one.
    std::vector<TweenHandle> pending_;
    bool updating_ = false;
};

// Hands a new tween to the current manager. With none, or with a refusal (why the tween cannot
// run, e.g. a missing setter), logs an error and kills the tween silently instead, so the caller
// still gets a valid, dead handle.
void RegisterWithCurrent(const TweenHandle& tween, const char* refusal = nullptr);

} // namespace Engine
