// Tween shortcuts for transforms: move, local move, rotate, scale, jump, path and shake.
// Each targets the transform (for Kill(transform)) and stops silently once the transform
// is destroyed. Rotations are Euler degrees in the engine's convention; a rotate takes the
// shortest way to the target orientation.
#pragma once

#include "platform/engine/Transform.h"
#include "platform/tween/Tweens.h"

#include <vector>

namespace Engine::Tweens {

ValueTweenHandle<Vector3> TweenMove(Transform* t, const Vector3& end, float duration);
ValueTweenHandle<Vector3> TweenLocalMove(Transform* t, const Vector3& end, float duration);
ValueTweenHandle<float> TweenMoveY(Transform* t, float end, float duration);
ValueTweenHandle<float> TweenLocalMoveY(Transform* t, float end, float duration);
ValueTweenHandle<Vector3> TweenBlendableMoveBy(Transform* t, const Vector3& by, float duration);
ValueTweenHandle<Quaternion> TweenRotate(Transform* t, const Vector3& eulerEnd, float duration);
ValueTweenHandle<Quaternion> TweenRotateQuaternion(Transform* t, const Quaternion& end, float duration);
ValueTweenHandle<Quaternion> TweenLocalRotate(Transform* t, const Vector3& eulerEnd, float duration);
ValueTweenHandle<Quaternion> TweenLocalRotateQuaternion(Transform* t, const Quaternion& end, float duration);
ValueTweenHandle<Vector3> TweenScale(Transform* t, const Vector3& end, float duration);
ValueTweenHandle<Vector3> TweenScale(Transform* t, float end, float duration);
JumpTweenHandle TweenJump(Transform* t, const Vector3& end, float jumpPower, int jumps, float duration);
JumpTweenHandle TweenLocalJump(Transform* t, const Vector3& end, float jumpPower, int jumps, float duration);
PathTweenHandle TweenPath(Transform* t, std::vector<Vector3> waypoints, float duration,
    PathType type = PathType::Linear, PathMode mode = PathMode::Full3D, int resolution = 10);
PathTweenHandle TweenLocalPath(Transform* t, std::vector<Vector3> waypoints, float duration,
    PathType type = PathType::Linear, PathMode mode = PathMode::Full3D, int resolution = 10);
// Shakes the local position; the swings come from the engine's shared random generator.
ShakeTweenHandle TweenShakePosition(Transform* t, float duration, float strength = 1.0f, int vibrato = 10,
    float randomness = 90.0f, bool snapping = false, bool fadeOut = true);
ShakeTweenHandle TweenShakePosition(Transform* t, float duration, Vector3 strength, int vibrato = 10,
    float randomness = 90.0f, bool snapping = false, bool fadeOut = true);

} // namespace Engine::Tweens
