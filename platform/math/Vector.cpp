// Vector helpers; degenerate inputs (zero vectors) give zero results rather than NaNs.
#include "platform/math/Vector.h"

#include <algorithm>
#include <cmath>

namespace Engine::Vector3Tools {
namespace {
// Compared with squared lengths, so the cut-off is a length of about 3.2e-8. Shared by Normalized
// and Project.
constexpr float kTinySqr = 1e-15f;
constexpr float kRad2Deg = 57.29577951308232f;
} // namespace

float Magnitude(const Vector3& v)
{
    return glm::length(v);
}
float SqrMagnitude(const Vector3& v)
{
    return glm::dot(v, v);
}
float Distance(const Vector3& a, const Vector3& b)
{
    return glm::length(b - a);
}
float Dot(const Vector3& a, const Vector3& b)
{
    return glm::dot(a, b);
}
Vector3 Cross(const Vector3& a, const Vector3& b)
{
    return glm::cross(a, b);
}

Vector3 Normalized(const Vector3& v)
{
    const float sqr = glm::dot(v, v);
    return sqr > kTinySqr ? v / std::sqrt(sqr) : Zero;
}

float Angle(const Vector3& from, const Vector3& to)
{
    // The root of the product of both squared lengths equals |from| * |to|, with one square root
    // instead of two.
    const float denominator = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
    if (denominator < 1e-15f)
        return 0.0f;
    // Rounding can push the quotient of parallel vectors just past 1, where acos returns NaN. For
    // (1,0,0) and (1,1,0) it is 1 / 1.414 = 0.707, which gives 45 degrees.
    const float c = std::clamp(glm::dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(c) * kRad2Deg;
}

float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis)
{
    const float unsignedAngle = Angle(from, to);
    // From Right to Up the cross product is +z, so the axis Forward gives +90 and Back gives -90.
    // A dot of exactly 0, as with opposite vectors, keeps the positive angle.
    return glm::dot(axis, glm::cross(from, to)) < 0.0f ? -unsignedAngle : unsignedAngle;
}

Vector3 Lerp(const Vector3& a, const Vector3& b, float t)
{
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}
Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t)
{
    return a + (b - a) * t;
}

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta)
{
    const Vector3 delta = target - current;
    const float distance = glm::length(delta);
    // The zero test matters when maxDistanceDelta is negative: the first test then fails for equal
    // points, and the division below would yield NaN.
    if (distance <= maxDistanceDelta || distance == 0.0f)
        return target;
    return current + delta / distance * maxDistanceDelta;
}

Vector3 ClampMagnitude(const Vector3& v, float maxLength)
{
    const float sqr = glm::dot(v, v);
    if (sqr <= maxLength * maxLength)
        return v;
    return v / std::sqrt(sqr) * maxLength;
}

Vector3 Project(const Vector3& v, const Vector3& onNormal)
{
    const float sqr = glm::dot(onNormal, onNormal);
    if (sqr < kTinySqr)
        return Zero;
    // Dividing by the squared length means onNormal need not be a unit vector: v (3,4,0) on
    // (2,0,0) gives 6 / 4 = 1.5, hence (3,0,0).
    return onNormal * (glm::dot(v, onNormal) / sqr);
}

Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal)
{
    // A near-zero normal projects to Zero, so v comes back unchanged.
    return v - Project(v, planeNormal);
}

Vector3 Scale(const Vector3& a, const Vector3& b)
{
    return a * b;
}

Vector3 SlerpUnclamped(const Vector3& a, const Vector3& b, float t)
{
    const float lengthA = glm::length(a);
    const float lengthB = glm::length(b);
    // A vector without length has no direction to turn from or to, so the blend is a straight
    // line.
    if (lengthA < 1e-7f || lengthB < 1e-7f)
        return LerpUnclamped(a, b, t);
    const Vector3 dirA = a / lengthA;
    const Vector3 dirB = b / lengthB;
    const float length = lengthA + (lengthB - lengthA) * t;
    const float c = std::clamp(glm::dot(dirA, dirB), -1.0f, 1.0f);
    const float theta = std::acos(c);
    if (theta < 1e-5f)
        return Normalized(LerpUnclamped(dirA, dirB, t)) * length;

    // Opposite directions have no unique plane: turn through one perpendicular to dirA.
    Vector3 ortho = dirB - dirA * c;
    // The squared length of this remainder is the squared sine of the angle. Nearly equal
    // directions have returned above, which leaves the opposite ones.
    if (glm::dot(ortho, ortho) < 1e-12f) {
        // The helper axis must not be parallel to dirA, or the cross product vanishes. For dirA
        // (1,0,0) Up is taken, which gives (0,0,1).
        ortho = glm::cross(dirA, std::abs(dirA.x) < 0.9f ? Right : Up);
    }
    ortho = glm::normalize(ortho);
    const float angle = theta * t;
    // dirA and ortho are perpendicular unit vectors, so this walks a circle from dirA at t = 0 to
    // dirB at t = 1. Halfway from (2,0,0) to (0,4,0) the length is 3 and the angle 45 degrees:
    // about (2.12, 2.12, 0).
    return (dirA * std::cos(angle) + ortho * std::sin(angle)) * length;
}

Vector3 Slerp(const Vector3& a, const Vector3& b, float t)
{
    return SlerpUnclamped(a, b, std::clamp(t, 0.0f, 1.0f));
}

} // namespace Engine::Vector3Tools

namespace Engine::Vector2Tools {

float Distance(const Vector2& a, const Vector2& b)
{
    return glm::length(b - a);
}
Vector2 Lerp(const Vector2& a, const Vector2& b, float t)
{
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta)
{
    const Vector2 delta = target - current;
    const float distance = glm::length(delta);
    if (distance <= maxDistanceDelta || distance == 0.0f)
        return target;
    return current + delta / distance * maxDistanceDelta;
}

} // namespace Engine::Vector2Tools
