// Tweens: the factory functions game code calls. Each creates a tween, hands it to the current
// TweenManager and returns its handle for chaining:
//   Tweens::To([&] { return alpha; }, [&](float a) { alpha = a; }, 0.0f, 0.6f)
//       ->SetEase(Ease::Linear)->OnComplete([] { ... });
// A shortcut for an engine object is a few lines on top: a getter and setter over the object,
// SetTarget(&object) for kill-by-target and SetLifetime(object.LifeToken()) so the tween stops
// at once when the object is destroyed.
#pragma once

#include "platform/tween/JumpTween.h"
#include "platform/tween/PathTween.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/ShakeTween.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/ValueTween.h"

#include <random>
#include <type_traits>
#include <vector>

namespace Engine::Tweens {

template <class Getter> using ValueOf = std::decay_t<std::invoke_result_t<Getter&>>;

namespace detail {

template <class T, class Getter, class Setter>
ValueTweenHandle<T> MakeValue(Getter&& getter, Setter&& setter, const T& endValue, float duration, bool blendable)
{
    typename ValueTween<T>::Getter get(std::forward<Getter>(getter));
    typename ValueTween<T>::Setter set(std::forward<Setter>(setter));
    const bool valid = static_cast<bool>(get) && static_cast<bool>(set);
    auto tween = std::make_shared<ValueTween<T>>(std::move(get), std::move(set), endValue, duration, blendable);
    RegisterWithCurrent(tween, valid ? nullptr : "a value tween needs a getter and a setter");
    return tween;
}

} // namespace detail

// From the value the getter returns at start to endValue. The value type is the getter's.
template <class Getter, class Setter>
ValueTweenHandle<ValueOf<Getter>> To(Getter&& getter, Setter&& setter, const ValueOf<Getter>& endValue, float duration)
{
    return detail::MakeValue<ValueOf<Getter>>(
        std::forward<Getter>(getter), std::forward<Setter>(setter), endValue, duration, false);
}

// Changes the value by `by`, adding to what other tweens on the same value do at the same time
// (a blendable move). The getter is read on every step.
template <class Getter, class Setter>
ValueTweenHandle<ValueOf<Getter>> BlendableBy(
    Getter&& getter, Setter&& setter, const ValueOf<Getter>& by, float duration)
{
    return detail::MakeValue<ValueOf<Getter>>(
        std::forward<Getter>(getter), std::forward<Setter>(setter), by, duration, true);
}

// A float from `from` to `to`, handed to onValue on every step; nothing else is read or kept.
ValueTweenHandle<float> Float(float from, float to, float duration, std::function<void(float)> onValue);

// Through the waypoints from the value at start (see PathTween).
PathTweenHandle Path(PathTween::Getter getter, PathTween::Setter setter, std::vector<Vector3> waypoints, float duration,
    PathType type = PathType::Linear, PathMode mode = PathMode::Full3D, int resolution = 10);

// Shakes around the value at start (see ShakeTween); the swings are drawn from `random` now.
ShakeTweenHandle Shake(ShakeTween::Getter getter, ShakeTween::Setter setter, float duration,
    const ShakeSettings& settings, std::mt19937& random);
ShakeTweenHandle Shake(ShakeTween::Getter getter, ShakeTween::Setter setter, float duration, float strength,
    std::mt19937& random, int vibrato = 10, float randomness = 90.0f, bool snapping = false, bool fadeOut = true);
ShakeTweenHandle Shake(ShakeTween::Getter getter, ShakeTween::Setter setter, float duration, Vector3 strength,
    std::mt19937& random, int vibrato = 10, float randomness = 90.0f, bool snapping = false, bool fadeOut = true);

// To endValue in `jumps` hops `jumpPower` high (see JumpTween).
JumpTweenHandle Jump(
    JumpTween::Getter getter, JumpTween::Setter setter, Vector3 endValue, float jumpPower, int jumps, float duration);

// An empty sequence to fill before the next Update.
SequenceHandle Sequence();

// Ties a tween to an engine object: Kill(object) finds it, and it stops silently once
// the object is destroyed. The shortcuts of every layer go through this.
template <class Handle, class Object> Handle BindToObject(Handle tween, Object* object)
{
    if (tween && object) {
        tween->SetTarget(object);
        tween->SetLifetime(object->LifeToken());
    }
    return tween;
}

// The current manager's operations; 0 or false without one.
int KillAll(bool complete = false);
int CompleteAll();
int Kill(const void* target, bool complete = false);
int Complete(const void* target);
[[nodiscard]] bool IsTweening(const void* target);

} // namespace Engine::Tweens
