// Turning, speed-based moves and child search on the engine's transforms and tweens.
#include "framework/lerp/TransformTools.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/tween/TransformTweens.h"

namespace Tern::Lerp {

using Engine::Transform;
using Engine::Vector3;

Engine::ValueTweenHandle<float> DODirection(Transform* transform, const Vector3& _dest, float _time)
{
    const Vector3 from = transform ? transform->forward() : Vector3(0, 0, 1);
    // The tween holds a Ref and resolves it at each step, so a transform that is gone is skipped.
    // With a null transform the tween is still returned but turns nothing.
    Engine::Ref<Transform> target(transform);
    auto tween = Engine::Tweens::Float(0.0f, 1.0f, _time, [target, from, _dest](float x) {
        if (Transform* t = target.Get())
            t->SetRotation(Engine::LookRotation(Engine::Vector3Tools::Slerp(from, _dest, x)));
    });
    if (transform)
        tween->SetTarget(transform)->SetLifetime(transform->LifeToken());
    return tween;
}

namespace {
float DurationAt(float distance, float speed)
{
    // A distance of 10 at speed 4 takes 2.5 seconds. Zero, negative and NaN speeds all fail this
    // test and give a duration of 0.
    if (speed > 0.0f)
        return distance / speed;
    Engine::Log::Warning("DOMoveBySpeed: the speed must be positive; moving in one step");
    return 0.0f;
}
} // namespace

Engine::ValueTweenHandle<Vector3> DOMoveBySpeed(Transform* transform, const Vector3& _dest, float _speed)
{
    // The distance is measured once, at the call; moving the transform before the tween starts
    // changes the real speed, not the duration.
    const float distance = transform ? glm::distance(transform->position(), _dest) : 0.0f;
    return Engine::Tweens::TweenMove(transform, _dest, DurationAt(distance, _speed));
}

Engine::ValueTweenHandle<Vector3> DOLocalMoveBySpeed(Transform* transform, const Vector3& _dest, float _speed)
{
    // Distance and speed are in the parent's units, so under a parent scaled by 2 the object
    // covers twice the speed in world space.
    const float distance = transform ? glm::distance(transform->localPosition(), _dest) : 0.0f;
    return Engine::Tweens::TweenLocalMove(transform, _dest, DurationAt(distance, _speed));
}

void SetLocalPositionY(Transform* transform, float y)
{
    if (!transform)
        return;
    Vector3 p = transform->localPosition();
    p.y = y;
    transform->SetLocalPosition(p);
}

Engine::Quaternion WorldToLocalRotationInParent(const Transform* transform, const Engine::Quaternion& worldRotation)
{
    const Transform* parent = transform ? transform->parent() : nullptr;
    if (!parent)
        return worldRotation;
    // World rotation is parent times local, so the parent's inverse goes on the left. With the
    // parent turned 90 degrees about y and a wanted 120, the local turn is 30.
    return Engine::QuaternionInverse(parent->rotation()) * worldRotation;
}

Transform* FindChildDeep(Transform* transform, std::string_view childName)
{
    if (!transform)
        return nullptr;
    if (transform->gameObject()->name() == childName)
        return transform;
    // The first hit ends the search at every level of the recursion, so later siblings are not
    // visited.
    for (size_t i = 0; i < transform->childCount(); ++i)
        if (Transform* hit = FindChildDeep(transform->GetChild(i), childName))
            return hit;
    return nullptr;
}

} // namespace Tern::Lerp
