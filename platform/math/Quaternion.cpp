// Quaternion helpers. The Euler decomposition works in double: near x = +-90 float asin/atan2
// lose too much for angles to survive a round trip.
#include "platform/math/Quaternion.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr float kDeg2Rad = static_cast<float>(kPi / 180.0);

float WrapDegrees(double degrees)
{
    double wrapped = std::fmod(degrees, 360.0);
    if (wrapped < 0.0)
        wrapped += 360.0;
    // Rounding can land exactly on 360 (for a tiny negative input): report it as 0.
    auto result = static_cast<float>(wrapped);
    return result >= 360.0f ? 0.0f : result;
}

} // namespace

Quaternion QuaternionIdentity()
{
    return Quaternion { 1.0f, 0.0f, 0.0f, 0.0f };
}

Quaternion QuaternionFromEuler(const Vector3& degrees)
{
    const Quaternion qx = glm::angleAxis(degrees.x * kDeg2Rad, Vector3 { 1.0f, 0.0f, 0.0f });
    const Quaternion qy = glm::angleAxis(degrees.y * kDeg2Rad, Vector3 { 0.0f, 1.0f, 0.0f });
    const Quaternion qz = glm::angleAxis(degrees.z * kDeg2Rad, Vector3 { 0.0f, 0.0f, 1.0f });
    return qy * qx * qz;
}

Vector3 EulerFromQuaternion(const Quaternion& quaternion)
{
    // R = Ry * Rx * Rz gives, in row/column terms:
    //   R12 = -sin x,  R10 = cos x sin z,  R11 = cos x cos z,
    //   R02 = sin y cos x,  R22 = cos y cos x.
    const glm::dquat q = glm::normalize(glm::dquat(quaternion.w, quaternion.x, quaternion.y, quaternion.z));
    const double w = q.w, x = q.x, y = q.y, z = q.z;
    const double r12 = 2.0 * (y * z - w * x);
    const double r10 = 2.0 * (x * y + w * z);
    const double r11 = 1.0 - 2.0 * (x * x + z * z);
    const double r02 = 2.0 * (x * z + w * y);
    const double r22 = 1.0 - 2.0 * (x * x + y * y);
    const double cosX = std::sqrt(r10 * r10 + r11 * r11);
    const double ex = std::atan2(-r12, cosX);
    double ey = 0.0;
    double ez = 0.0;
    if (cosX > 1e-6) {
        ey = std::atan2(r02, r22);
        ez = std::atan2(r10, r11);
    } else {
        // Gimbal lock: with z = 0, R = Ry * Rx and R00 = cos y, R20 = -sin y.
        const double r00 = 1.0 - 2.0 * (y * y + z * z);
        const double r20 = 2.0 * (x * z - w * y);
        ey = std::atan2(-r20, r00);
    }
    constexpr double toDegrees = 180.0 / kPi;
    return Vector3 { WrapDegrees(ex * toDegrees), WrapDegrees(ey * toDegrees), WrapDegrees(ez * toDegrees) };
}

Quaternion AngleAxis(float degrees, const Vector3& axis)
{
    const float length = glm::length(axis);
    if (length < 1e-7f)
        return QuaternionIdentity();
    return glm::angleAxis(degrees * kDeg2Rad, axis / length);
}

Quaternion FromToRotation(const Vector3& from, const Vector3& to)
{
    const float lengths = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
    if (lengths < 1e-12f)
        return QuaternionIdentity();
    const float c = glm::dot(from, to) / lengths;
    if (c < -0.999999f) {
        // Half turn: any axis perpendicular to from will do.
        Vector3 axis = glm::cross(Vector3 { 1.0f, 0.0f, 0.0f }, from);
        if (glm::dot(axis, axis) < 1e-12f)
            axis = glm::cross(Vector3 { 0.0f, 1.0f, 0.0f }, from);
        return glm::angleAxis(static_cast<float>(kPi), glm::normalize(axis));
    }
    const Vector3 axis = glm::cross(from, to) / lengths;
    // Half-angle form: (1 + cos, sin * axis) normalised.
    return glm::normalize(Quaternion { 1.0f + c, axis.x, axis.y, axis.z });
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up)
{
    const float forwardLength = glm::length(forward);
    if (forwardLength < 1e-7f)
        return QuaternionIdentity();
    const Vector3 f = forward / forwardLength;
    Vector3 right = glm::cross(up, f);
    const float rightLength = glm::length(right);
    if (rightLength < 1e-6f)
        return FromToRotation(Vector3 { 0.0f, 0.0f, 1.0f }, f);
    right /= rightLength;
    const Vector3 trueUp = glm::cross(f, right);
    const glm::mat3 basis(right, trueUp, f);
    return glm::normalize(glm::quat_cast(basis));
}

Quaternion QuaternionSlerpUnclamped(const Quaternion& a, const Quaternion& b, float t)
{
    // glm::slerp already takes the shorter arc and falls back to lerp for nearly equal inputs.
    return glm::normalize(glm::slerp(a, b, t));
}

Quaternion QuaternionSlerp(const Quaternion& a, const Quaternion& b, float t)
{
    return QuaternionSlerpUnclamped(a, b, std::clamp(t, 0.0f, 1.0f));
}

Quaternion QuaternionLerpUnclamped(const Quaternion& a, const Quaternion& b, float t)
{
    const Quaternion target = glm::dot(a, b) < 0.0f ? -b : b;
    const Quaternion mixed = a * (1.0f - t) + target * t;
    const float length = glm::length(mixed);
    return length < 1e-7f ? QuaternionIdentity() : mixed / length;
}

Quaternion QuaternionLerp(const Quaternion& a, const Quaternion& b, float t)
{
    return QuaternionLerpUnclamped(a, b, std::clamp(t, 0.0f, 1.0f));
}

float QuaternionDot(const Quaternion& a, const Quaternion& b)
{
    return glm::dot(a, b);
}

float QuaternionAngle(const Quaternion& a, const Quaternion& b)
{
    // atan2 of the relative rotation's parts stays exact for tiny angles, where acos(dot) does not.
    const Quaternion relative = glm::inverse(glm::normalize(a)) * glm::normalize(b);
    const double vectorLength = glm::length(glm::dvec3(relative.x, relative.y, relative.z));
    const double halfAngle = std::atan2(vectorLength, std::abs(static_cast<double>(relative.w)));
    return static_cast<float>(2.0 * halfAngle * 180.0 / kPi);
}

Quaternion QuaternionInverse(const Quaternion& q)
{
    return glm::inverse(q);
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees)
{
    const float angle = QuaternionAngle(from, to);
    if (angle == 0.0f)
        return to;
    return QuaternionSlerpUnclamped(from, to, std::min(1.0f, maxDegrees / angle));
}

} // namespace Engine
