#include "platform/tween/TransformTweens.h"

#include "platform/engine/Random.h"

namespace Engine::Tweens {

ValueTweenHandle<Vector3> DOMove(Transform* t, const Vector3& end, float d)
{
    Ref<Transform> r(t);
    return BindToObject(To([r] { return r ? r->position() : Vector3(0); }, [r](const Vector3& v) { if (r) r->SetPosition(v); },
                   end, d),
                t);
}

ValueTweenHandle<Vector3> DOLocalMove(Transform* t, const Vector3& end, float d)
{
    Ref<Transform> r(t);
    return BindToObject(To([r] { return r ? r->localPosition() : Vector3(0); },
                   [r](const Vector3& v) { if (r) r->SetLocalPosition(v); }, end, d),
                t);
}

ValueTweenHandle<float> DOMoveY(Transform* t, float end, float d)
{
    Ref<Transform> r(t);
    return BindToObject(To([r] { return r ? r->position().y : 0.0f; },
                   [r](float y) {
                       if (!r)
                           return;
                       Vector3 p = r->position();
                       p.y = y;
                       r->SetPosition(p);
                   },
                   end, d),
                t);
}

ValueTweenHandle<float> DOLocalMoveY(Transform* t, float end, float d)
{
    Ref<Transform> r(t);
    return BindToObject(To([r] { return r ? r->localPosition().y : 0.0f; },
                   [r](float y) {
                       if (!r)
                           return;
                       Vector3 p = r->localPosition();
                       p.y = y;
                       r->SetLocalPosition(p);
                   },
                   end, d),
                t);
}

ValueTweenHandle<Vector3> DOBlendableMoveBy(Transform* t, const Vector3& by, float d)
{
    Ref<Transform> r(t);
    return BindToObject(BlendableBy([r] { return r ? r->position() : Vector3(0); },
                            [r](const Vector3& v) { if (r) r->SetPosition(v); }, by, d),
                t);
}

ValueTweenHandle<Quaternion> DORotateQuaternion(Transform* t, const Quaternion& end, float d)
{
    Ref<Transform> r(t);
    return BindToObject(To([r] { return r ? r->rotation() : QuaternionIdentity(); },
                   [r](const Quaternion& q) { if (r) r->SetRotation(q); }, end, d),
                t);
}

ValueTweenHandle<Quaternion> DORotate(Transform* t, const Vector3& e, float d)
{
    return DORotateQuaternion(t, QuaternionFromEuler(e), d);
}

ValueTweenHandle<Quaternion> DOLocalRotateQuaternion(Transform* t, const Quaternion& end, float d)
{
    Ref<Transform> r(t);
    return BindToObject(To([r] { return r ? r->localRotation() : QuaternionIdentity(); },
                   [r](const Quaternion& q) { if (r) r->SetLocalRotation(q); }, end, d),
                t);
}

ValueTweenHandle<Quaternion> DOLocalRotate(Transform* t, const Vector3& e, float d)
{
    return DOLocalRotateQuaternion(t, QuaternionFromEuler(e), d);
}

ValueTweenHandle<Vector3> DOScale(Transform* t, const Vector3& end, float d)
{
    Ref<Transform> r(t);
    return BindToObject(To([r] { return r ? r->localScale() : Vector3(1); },
                   [r](const Vector3& v) { if (r) r->SetLocalScale(v); }, end, d),
                t);
}

ValueTweenHandle<Vector3> DOScale(Transform* t, float end, float d) { return DOScale(t, Vector3(end), d); }

JumpTweenHandle DOJump(Transform* t, const Vector3& end, float power, int jumps, float d)
{
    Ref<Transform> r(t);
    return BindToObject(Jump([r] { return r ? r->position() : Vector3(0); }, [r](const Vector3& v) { if (r) r->SetPosition(v); },
                     end, power, jumps, d),
                t);
}

JumpTweenHandle DOLocalJump(Transform* t, const Vector3& end, float power, int jumps, float d)
{
    Ref<Transform> r(t);
    return BindToObject(Jump([r] { return r ? r->localPosition() : Vector3(0); },
                     [r](const Vector3& v) { if (r) r->SetLocalPosition(v); }, end, power, jumps, d),
                t);
}

PathTweenHandle DOPath(Transform* t, std::vector<Vector3> points, float d, PathType type, PathMode mode, int resolution)
{
    Ref<Transform> r(t);
    return BindToObject(Path([r] { return r ? r->position() : Vector3(0); }, [r](const Vector3& v) { if (r) r->SetPosition(v); },
                     std::move(points), d, type, mode, resolution),
                t);
}

PathTweenHandle DOLocalPath(Transform* t, std::vector<Vector3> points, float d, PathType type, PathMode mode,
                            int resolution)
{
    Ref<Transform> r(t);
    return BindToObject(Path([r] { return r ? r->localPosition() : Vector3(0); },
                     [r](const Vector3& v) { if (r) r->SetLocalPosition(v); }, std::move(points), d, type, mode,
                     resolution),
                t);
}

ShakeTweenHandle DOShakePosition(Transform* t, float d, float strength, int vibrato, float randomness, bool snapping,
                                 bool fadeOut)
{
    return DOShakePosition(t, d, Vector3(strength), vibrato, randomness, snapping, fadeOut);
}

ShakeTweenHandle DOShakePosition(Transform* t, float d, Vector3 strength, int vibrato, float randomness, bool snapping,
                                 bool fadeOut)
{
    Ref<Transform> r(t);
    return BindToObject(Shake([r] { return r ? r->localPosition() : Vector3(0); },
                      [r](const Vector3& v) { if (r) r->SetLocalPosition(v); }, d, strength, Random::Engine(), vibrato,
                      randomness, snapping, fadeOut),
                t);
}

} // namespace Engine::Tweens
