/*
 * Builds tweens that drive a transform's position, rotation or scale. A typical function wraps the
 * transform in a Ref, makes a getter and a setter lambda over it, and hands both to a factory such
 * as To, Jump, Path or Shake; BindToObject then ties the result to the transform. The lambdas test
 * the Ref on each call, so once it is empty the getter returns a neutral value and the setter does
 * nothing. The Euler, uniform scale and scalar shake overloads convert one argument and forward to
 * a sibling. The only shared state is the random generator used by the shakes.
 */
#include "platform/tween/TransformTweens.h"

#include "platform/engine/Random.h"

namespace Engine::Tweens {

ValueTweenHandle<Vector3> TweenMove(Transform* t, const Vector3& end, float d)
{
    // The lambdas outlive this call, so they capture the Ref by copy; a captured raw `t` would
    // dangle once the transform is destroyed.
    Ref<Transform> r(t);
    return BindToObject(To([r] { return r ? r->position() : Vector3(0); },
                            [r](const Vector3& v) {
                                if (r)
                                    r->SetPosition(v);
                            },
                            end, d),
        t);
}

// Reads and writes the local position on both sides; mixing it with position() would make a
// parented transform jump on the first render.
ValueTweenHandle<Vector3> TweenLocalMove(Transform* t, const Vector3& end, float d)
{
    Ref<Transform> r(t);
    return BindToObject(To([r] { return r ? r->localPosition() : Vector3(0); },
                            [r](const Vector3& v) {
                                if (r)
                                    r->SetLocalPosition(v);
                            },
                            end, d),
        t);
}

ValueTweenHandle<float> TweenMoveY(Transform* t, float end, float d)
{
    Ref<Transform> r(t);
    return BindToObject(To([r] { return r ? r->position().y : 0.0f; },
                            [r](float y) {
                                if (!r)
                                    return;
                                // The whole position is read again on each write and only y is
                                // replaced, so x and z changes made elsewhere meanwhile survive.
                                // With the transform at (1, 2, 3), a value of 5 writes (1, 5, 3).
                                Vector3 p = r->position();
                                p.y = y;
                                r->SetPosition(p);
                            },
                            end, d),
        t);
}

ValueTweenHandle<float> TweenLocalMoveY(Transform* t, float end, float d)
{
    Ref<Transform> r(t);
    return BindToObject(To([r] { return r ? r->localPosition().y : 0.0f; },
                            [r](float y) {
                                if (!r)
                                    return;
                                // Same fresh read as in TweenMoveY, here in local space: x and z
                                // keep whatever they hold at this moment.
                                Vector3 p = r->localPosition();
                                p.y = y;
                                r->SetLocalPosition(p);
                            },
                            end, d),
        t);
}

ValueTweenHandle<Vector3> TweenBlendableMoveBy(Transform* t, const Vector3& by, float d)
{
    Ref<Transform> r(t);
    // `by` is a displacement and not a destination, which is why it goes to BlendableBy instead of
    // To.
    return BindToObject(BlendableBy([r] { return r ? r->position() : Vector3(0); },
                            [r](const Vector3& v) {
                                if (r)
                                    r->SetPosition(v);
                            },
                            by, d),
        t);
}

ValueTweenHandle<Quaternion> TweenRotateQuaternion(Transform* t, const Quaternion& end, float d)
{
    // An empty Ref reads as the identity rotation, since a zero quaternion would not be a valid
    // orientation.
    Ref<Transform> r(t);
    return BindToObject(To([r] { return r ? r->rotation() : QuaternionIdentity(); },
                            [r](const Quaternion& q) {
                                if (r)
                                    r->SetRotation(q);
                            },
                            end, d),
        t);
}

ValueTweenHandle<Quaternion> TweenRotate(Transform* t, const Vector3& e, float d)
{
    // The angles become one orientation before the tween exists, so whole turns are lost: 370
    // degrees about one axis ends at the same orientation as 10.
    return TweenRotateQuaternion(t, QuaternionFromEuler(e), d);
}

ValueTweenHandle<Quaternion> TweenLocalRotateQuaternion(Transform* t, const Quaternion& end, float d)
{
    Ref<Transform> r(t);
    return BindToObject(To([r] { return r ? r->localRotation() : QuaternionIdentity(); },
                            [r](const Quaternion& q) {
                                if (r)
                                    r->SetLocalRotation(q);
                            },
                            end, d),
        t);
}

ValueTweenHandle<Quaternion> TweenLocalRotate(Transform* t, const Vector3& e, float d)
{
    // Whole turns are lost here as well, because the local tween also receives just an
    // orientation.
    return TweenLocalRotateQuaternion(t, QuaternionFromEuler(e), d);
}

ValueTweenHandle<Vector3> TweenScale(Transform* t, const Vector3& end, float d)
{
    Ref<Transform> r(t);
    // The neutral scale is 1 on each axis, where the position getters fall back to 0.
    return BindToObject(To([r] { return r ? r->localScale() : Vector3(1); },
                            [r](const Vector3& v) {
                                if (r)
                                    r->SetLocalScale(v);
                            },
                            end, d),
        t);
}

ValueTweenHandle<Vector3> TweenScale(Transform* t, float end, float d)
{
    // Spreads one factor over the three axes: 2 becomes (2, 2, 2).
    return TweenScale(t, Vector3(end), d);
}

JumpTweenHandle TweenJump(Transform* t, const Vector3& end, float power, int jumps, float d)
{
    Ref<Transform> r(t);
    // `end` is the landing point in world space; `power` and `jumps` pass through unchanged.
    return BindToObject(Jump([r] { return r ? r->position() : Vector3(0); },
                            [r](const Vector3& v) {
                                if (r)
                                    r->SetPosition(v);
                            },
                            end, power, jumps, d),
        t);
}

JumpTweenHandle TweenLocalJump(Transform* t, const Vector3& end, float power, int jumps, float d)
{
    Ref<Transform> r(t);
    return BindToObject(Jump([r] { return r ? r->localPosition() : Vector3(0); },
                            [r](const Vector3& v) {
                                if (r)
                                    r->SetLocalPosition(v);
                            },
                            end, power, jumps, d),
        t);
}

PathTweenHandle TweenPath(
    Transform* t, std::vector<Vector3> points, float d, PathType type, PathMode mode, int resolution)
{
    Ref<Transform> r(t);
    // The points came in by value and are moved on, so the caller's vector is not touched while
    // the tween runs.
    return BindToObject(Path([r] { return r ? r->position() : Vector3(0); },
                            [r](const Vector3& v) {
                                if (r)
                                    r->SetPosition(v);
                            },
                            std::move(points), d, type, mode, resolution),
        t);
}

PathTweenHandle TweenLocalPath(
    Transform* t, std::vector<Vector3> points, float d, PathType type, PathMode mode, int resolution)
{
    Ref<Transform> r(t);
    // The waypoints are read in local space here, so the same points trace a different world path
    // under a moved or rotated parent.
    return BindToObject(Path([r] { return r ? r->localPosition() : Vector3(0); },
                            [r](const Vector3& v) {
                                if (r)
                                    r->SetLocalPosition(v);
                            },
                            std::move(points), d, type, mode, resolution),
        t);
}

ShakeTweenHandle TweenShakePosition(
    Transform* t, float d, float strength, int vibrato, float randomness, bool snapping, bool fadeOut)
{
    // The Vector3 argument selects the overload below; passing the float on would call this
    // function again.
    return TweenShakePosition(t, d, Vector3(strength), vibrato, randomness, snapping, fadeOut);
}

ShakeTweenHandle TweenShakePosition(
    Transform* t, float d, Vector3 strength, int vibrato, float randomness, bool snapping, bool fadeOut)
{
    Ref<Transform> r(t);
    // Drawing from the shared generator advances it, so the shape of a shake depends on what was
    // drawn before. Code that needs a repeatable shake can call Shake with its own seeded
    // generator.
    return BindToObject(Shake([r] { return r ? r->localPosition() : Vector3(0); },
                            [r](const Vector3& v) {
                                if (r)
                                    r->SetLocalPosition(v);
                            },
                            d, strength, Random::Engine(), vibrato, randomness, snapping, fadeOut),
        t);
}

} // namespace Engine::Tweens
