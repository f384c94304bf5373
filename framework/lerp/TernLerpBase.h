// TernLerpBase: every component the lerp system animates by one progress value from 0 to 1.
// Lerp() is the single entry that applies a progress: optional shaping curve, the target's own
// _Lerp, then the progress events. Groups push progress into their members with _isGroup set,
// which a member with lockByGroup ignores.
#pragma once

#include "framework/lerp/TernLerpEvent.h"
#include "platform/engine/Component.h"
#include "platform/math/AnimationCurve.h"
#include "platform/tween/ValueTween.h"

#include <vector>

namespace Tern::Lerp {

class TernLerpBase : public Engine::Behaviour {
public:
    // Also the receiver of the message "SetPercent" (a float, double or int value).
    TernLerpBase();

    float percent = 0.0f; // the last progress given to Lerp, before the curve
    Engine::AnimationCurve curve;
    bool isCurve = false;
    bool isValueCurve = false; // read by targets that have a curve-driven mode
    bool isOnceEvent = false; // events fire in the first pass only, until Init re-arms them
    std::vector<TernLerpEvent> eventData;
    bool lockByGroup = false;

    // Re-arms every event. Runs when the component is created (Awake).
    virtual void Init();
    // Puts the target into the state of progress _per (after the curve). Empty here.
    virtual void _Lerp(float _per) { }
    // A tween of the progress from the current percent to _per over _time seconds, applied
    // through Lerp(x, false, true), with the tween library's default ease unless the caller
    // sets another. It stops silently when this component is destroyed.
    virtual Engine::ValueTweenHandle<float> AnimationTo(float _per, float _time);
    virtual Engine::ValueTweenHandle<float> AnimationTo(float _time);
    // AnimationTo(1, _time) for callers that do not keep the tween.
    virtual void AnimationShow(float _time);

    // Ignored when pushed by a group (_isGroup) into a member with lockByGroup. Events see the
    // progress before the curve.
    void Lerp(float _percent, bool _isGroup = false, bool _event = true);
    // Applies a progress without events.
    void SetPercent(float _t) { Lerp(_t, false, false); }
    // Re-arms the events when _force or when they are not once-only.
    void CleanExec(bool _force);
    // Fires, in list order, every event not yet fired whose progress is at or below _percent.
    // Listeners may add events; they must not remove them.
    void ExecEvent(float _percent);

    void Awake() override;
};

} // namespace Tern::Lerp
