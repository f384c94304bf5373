// Rotations as glm quaternions, with the engine's Euler convention: degrees, applied z, then
// x, then y (q = qy * qx * qz), so a +90 degree turn about y takes +z (forward) to +x (right).
#pragma once

#include "platform/math/Vector.h"

#include <glm/gtc/quaternion.hpp>

namespace Engine {

using Quaternion = glm::quat;

[[nodiscard]] Quaternion QuaternionIdentity();
[[nodiscard]] Quaternion QuaternionFromEuler(const Vector3& degrees);
// Euler angles in degrees, each in [0, 360). At gimbal lock (x = +-90) z is reported as 0
// and the whole turn about the vertical goes into y.
[[nodiscard]] Vector3 EulerFromQuaternion(const Quaternion& q);
[[nodiscard]] Quaternion AngleAxis(float degrees, const Vector3& axis);
// Rotation whose +z looks along forward and whose +y is as close to up as it can be. A zero
// forward gives the identity; a forward parallel to up turns +z onto forward by the shortest arc.
[[nodiscard]] Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3 { 0.0f, 1.0f, 0.0f });
// Shortest-arc rotation taking direction from onto direction to.
[[nodiscard]] Quaternion FromToRotation(const Vector3& from, const Vector3& to);
// Spherical interpolation along the shorter arc; t clamped to 0..1.
[[nodiscard]] Quaternion QuaternionSlerp(const Quaternion& a, const Quaternion& b, float t);
[[nodiscard]] Quaternion QuaternionSlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
// Normalised linear interpolation along the shorter arc; t clamped to 0..1.
[[nodiscard]] Quaternion QuaternionLerp(const Quaternion& a, const Quaternion& b, float t);
[[nodiscard]] Quaternion QuaternionLerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
// Angle in degrees (0..180) of the rotation taking a to b.
[[nodiscard]] float QuaternionAngle(const Quaternion& a, const Quaternion& b);
[[nodiscard]] float QuaternionDot(const Quaternion& a, const Quaternion& b);
[[nodiscard]] Quaternion QuaternionInverse(const Quaternion& q);
// Turns from towards to by at most maxDegrees, never past to.
[[nodiscard]] Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);

} // namespace Engine
