// Vector and matrix types of the engine layer, on glm, and the vector helpers
// (distances, angles, MoveTowards, projections) that game code expects to find next to them.
#pragma once

#include <glm/glm.hpp>

namespace Engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Matrix4 = glm::mat4;

namespace Vector3Tools {

// Directions of the left-handed frame: +x right, +y up, +z forward.
inline constexpr Vector3 Zero { 0.0f, 0.0f, 0.0f };
inline constexpr Vector3 One { 1.0f, 1.0f, 1.0f };
inline constexpr Vector3 Right { 1.0f, 0.0f, 0.0f };
inline constexpr Vector3 Left { -1.0f, 0.0f, 0.0f };
inline constexpr Vector3 Up { 0.0f, 1.0f, 0.0f };
inline constexpr Vector3 Down { 0.0f, -1.0f, 0.0f };
inline constexpr Vector3 Forward { 0.0f, 0.0f, 1.0f };
inline constexpr Vector3 Back { 0.0f, 0.0f, -1.0f };

[[nodiscard]] float Magnitude(const Vector3& v);
[[nodiscard]] float SqrMagnitude(const Vector3& v);
[[nodiscard]] float Distance(const Vector3& a, const Vector3& b);
[[nodiscard]] float Dot(const Vector3& a, const Vector3& b);
[[nodiscard]] Vector3 Cross(const Vector3& a, const Vector3& b);
// Unit vector, or zero for a (near) zero vector instead of NaNs.
[[nodiscard]] Vector3 Normalized(const Vector3& v);
// Unsigned angle in degrees, 0..180; 0 when either vector is zero.
[[nodiscard]] float Angle(const Vector3& from, const Vector3& to);
// Angle in degrees, signed by the side of `axis` the rotation from `from` to `to` turns.
[[nodiscard]] float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);
[[nodiscard]] Vector3 Lerp(const Vector3& a, const Vector3& b, float t);
[[nodiscard]] Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t);
// Moves at most maxDistanceDelta towards target and never past it.
[[nodiscard]] Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta);
[[nodiscard]] Vector3 ClampMagnitude(const Vector3& v, float maxLength);
[[nodiscard]] Vector3 Project(const Vector3& v, const Vector3& onNormal);
[[nodiscard]] Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal);
[[nodiscard]] Vector3 Scale(const Vector3& a, const Vector3& b);
// Spherical interpolation of directions: the direction turns at an even angular rate and the
// length is interpolated linearly. t is clamped to 0..1.
[[nodiscard]] Vector3 Slerp(const Vector3& a, const Vector3& b, float t);
[[nodiscard]] Vector3 SlerpUnclamped(const Vector3& a, const Vector3& b, float t);

} // namespace Vector3Tools

namespace Vector2Tools {

inline constexpr Vector2 Zero { 0.0f, 0.0f };
inline constexpr Vector2 One { 1.0f, 1.0f };

[[nodiscard]] float Distance(const Vector2& a, const Vector2& b);
[[nodiscard]] Vector2 Lerp(const Vector2& a, const Vector2& b, float t);
[[nodiscard]] Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta);

} // namespace Vector2Tools

} // namespace Engine
