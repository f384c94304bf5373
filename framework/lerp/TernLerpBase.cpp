// Progress application, events and progress tweens of every lerp component.
#include "framework/lerp/TernLerpBase.h"

#include "platform/tween/Tweens.h"

#include <any>

namespace Tern::Lerp {

namespace {
// Senders pass 0, 1.0 or 0.5f alike; anything else is not a progress.
bool ReadProgress(const std::any& value, float& out)
{
    // any_cast on a pointer needs the exact type and gives null on a mismatch instead of throwing,
    // so each accepted type is tried in turn.
    if (const auto* f = std::any_cast<float>(&value))
        out = *f;
    else if (const auto* d = std::any_cast<double>(&value))
        out = static_cast<float>(*d);
    else if (const auto* i = std::any_cast<int>(&value))
        out = static_cast<float>(*i);
    else
        return false;
    return true;
}
} // namespace

TernLerpBase::TernLerpBase()
{
    OnMessage("SetPercent", [this](const std::any& value) {
        float t = 0.0f;
        // An unreadable value leaves the current progress untouched.
        if (ReadProgress(value, t))
            SetPercent(t);
    });
}

void TernLerpBase::Awake()
{
    Init();
}

void TernLerpBase::Init()
{
    CleanExec(true);
}

void TernLerpBase::Lerp(float _percent, bool _isGroup, bool _event)
{
    if (_isGroup && lockByGroup)
        return;
    // The raw value is stored, not the curved one, because AnimationTo starts its tween from
    // percent and feeds the results back through this method.
    percent = _percent;
    _Lerp(isCurve ? curve.Evaluate(_percent) : _percent);
    if (_event)
        ExecEvent(percent);
}

void TernLerpBase::CleanExec(bool _force)
{
    if (!_force && isOnceEvent)
        return;
    for (auto& e : eventData)
        e.isExec = false;
}

void TernLerpBase::ExecEvent(float _percent)
{
    // By index: a listener may append events (the vector can move, each list cannot).
    for (size_t i = 0; i < eventData.size(); ++i) {
        TernLerpEvent& e = eventData[i];
        // Written as a negated comparison so that a NaN progress fires nothing.
        if (e.isExec || !(_percent >= e.progress))
            continue;
        // Marked before the call, so a listener that applies progress to this component again does
        // not fire the same event twice. After Invoke, e may dangle if the list of events grew.
        e.isExec = true;
        if (CallbackList* list = e.mEvent.get())
            list->Invoke();
    }
}

Engine::ValueTweenHandle<float> TernLerpBase::AnimationTo(float _per, float _time)
{
    // The lambdas hold a Ref instead of a raw this, and both check it before touching the
    // component.
    Engine::Ref<TernLerpBase> self(this);
    auto tween = Engine::Tweens::To([self] { return self ? self->percent : 0.0f; },
        [self](float x) {
            if (TernLerpBase* lerp = self.Get())
                lerp->Lerp(x, false, true);
        },
        _per, _time);
    tween->SetTarget(this)->SetLifetime(LifeToken());
    return tween;
}

Engine::ValueTweenHandle<float> TernLerpBase::AnimationTo(float _time)
{
    // Goes through the virtual overload, so a subclass that overrides the two-argument form
    // changes this one as well.
    return AnimationTo(1.0f, _time);
}

void TernLerpBase::AnimationShow(float _time)
{
    (void)AnimationTo(1.0f, _time);
}

} // namespace Tern::Lerp
