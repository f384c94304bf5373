// The non-template factories and the forwards to the current manager.
#include "platform/tween/Tweens.h"

namespace Engine::Tweens {

namespace {

// The factories taking callbacks build a shared tween, then pass it through one helper that
// registers it with the current manager and gives the same handle back for chaining. A missing
// callback does not stop this path: the refusal text goes to registration along with the tween,
// and the caller still gets a non-null handle. The shake overloads funnel into the one taking
// ShakeSettings, which alone creates the tween. The kill and query functions look the manager up
// on each call and answer 0 or false without one.
template <class Handle> Handle Registered(Handle tween, bool valid, const char* refusal)
{
    RegisterWithCurrent(tween, valid ? nullptr : refusal);
    return tween;
}

} // namespace

ValueTweenHandle<float> Float(float from, float to, float duration, std::function<void(float)> onValue)
{
    // Tested before the move below, because a moved-from std::function is left in an unspecified
    // state and could no longer tell whether a callback was given.
    const bool valid = static_cast<bool>(onValue);
    // The start is wrapped in a getter holding its own copy, so Float(2, 5, 1, f) becomes a tween
    // whose getter returns 2 and whose end value is 5.
    auto tween = std::make_shared<ValueTween<float>>([from] { return from; }, std::move(onValue), to, duration);
    return Registered(std::move(tween), valid, "a float tween needs a value callback");
}

PathTweenHandle Path(PathTween::Getter getter, PathTween::Setter setter, std::vector<Vector3> waypoints, float duration,
    PathType type, PathMode mode, int resolution)
{
    const bool valid = getter && setter;
    auto tween = std::make_shared<PathTween>(
        std::move(getter), std::move(setter), std::move(waypoints), duration, type, mode, resolution);
    return Registered(std::move(tween), valid, "a path tween needs a getter and a setter");
}

ShakeTweenHandle Shake(ShakeTween::Getter getter, ShakeTween::Setter setter, float duration,
    const ShakeSettings& settings, std::mt19937& random)
{
    const bool valid = getter && setter;
    auto tween = std::make_shared<ShakeTween>(std::move(getter), std::move(setter), duration, settings, random);
    return Registered(std::move(tween), valid, "a shake tween needs a getter and a setter");
}

ShakeTweenHandle Shake(ShakeTween::Getter getter, ShakeTween::Setter setter, float duration, float strength,
    std::mt19937& random, int vibrato, float randomness, bool snapping, bool fadeOut)
{
    // One number shakes each axis alike: 0.5 becomes (0.5, 0.5, 0.5). Spelling out Vector3 also
    // selects the overload below instead of calling this one again.
    return Shake(std::move(getter), std::move(setter), duration, Vector3 { strength }, random, vibrato, randomness,
        snapping, fadeOut);
}

ShakeTweenHandle Shake(ShakeTween::Getter getter, ShakeTween::Setter setter, float duration, Vector3 strength,
    std::mt19937& random, int vibrato, float randomness, bool snapping, bool fadeOut)
{
    ShakeSettings settings;
    settings.strength = strength;
    settings.vibrato = vibrato;
    settings.randomness = randomness;
    settings.snapping = snapping;
    settings.fadeOut = fadeOut;
    return Shake(std::move(getter), std::move(setter), duration, settings, random);
}

JumpTweenHandle Jump(
    JumpTween::Getter getter, JumpTween::Setter setter, Vector3 endValue, float jumpPower, int jumps, float duration)
{
    const bool valid = getter && setter;
    auto tween
        = std::make_shared<JumpTween>(std::move(getter), std::move(setter), endValue, jumpPower, jumps, duration);
    return Registered(std::move(tween), valid, "a jump tween needs a getter and a setter");
}

SequenceHandle Sequence()
{
    // The qualified name is needed because plain Sequence means this function inside the
    // namespace.
    auto sequence = std::make_shared<Engine::Sequence>();
    RegisterWithCurrent(sequence);
    return sequence;
}

int KillAll(bool complete)
{
    TweenManager* manager = TweenManager::Current();
    return manager ? manager->KillAll(complete) : 0;
}

int CompleteAll()
{
    // Completion is a kill with the flag set, so the count returned is KillAll's.
    return KillAll(true);
}

int Kill(const void* target, bool complete)
{
    TweenManager* manager = TweenManager::Current();
    return manager ? manager->Kill(target, complete) : 0;
}

int Complete(const void* target)
{
    return Kill(target, true);
}

bool IsTweening(const void* target)
{
    TweenManager* manager = TweenManager::Current();
    return manager && manager->IsTweening(target);
}

} // namespace Engine::Tweens
