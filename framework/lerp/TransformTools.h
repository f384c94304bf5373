// Transform helpers shared by the map, the roles, the camera and the coin display: turning
// and moving at a speed as tweens, single-axis writes, parent-relative rotations and a deep
// child search by name.
#pragma once

#include "platform/engine/Transform.h"
#include "platform/tween/ValueTween.h"

#include <string_view>

namespace Tern::Lerp {

// Turns the facing direction (+z) from where it points now towards _dest over _time seconds,
// by spherical interpolation of the two directions, with the tween library's default ease.
// The start direction is read now, not when the tween starts.
Engine::ValueTweenHandle<float> DODirection(Engine::Transform* transform, const Engine::Vector3& _dest, float _time);

// Moves to _dest at _speed units per second: the duration is the distance from the current
// position divided by the speed. A speed that is not positive moves there in one step.
Engine::ValueTweenHandle<Engine::Vector3> DOMoveBySpeed(
    Engine::Transform* transform, const Engine::Vector3& _dest, float _speed);
Engine::ValueTweenHandle<Engine::Vector3> DOLocalMoveBySpeed(
    Engine::Transform* transform, const Engine::Vector3& _dest, float _speed);

// Replaces only the local y coordinate.
void SetLocalPositionY(Engine::Transform* transform, float y);

// The local rotation that gives this transform worldRotation under its current parent.
[[nodiscard]] Engine::Quaternion WorldToLocalRotationInParent(
    const Engine::Transform* transform, const Engine::Quaternion& worldRotation);

// Depth-first pre-order search by object name, the transform itself included: of two matches
// in different branches the one in the earlier branch wins. Null when nothing matches.
[[nodiscard]] Engine::Transform* FindChildDeep(Engine::Transform* transform, std::string_view childName);

} // namespace Tern::Lerp
