// Scalar helpers in the shape game code expects (clamps, lerps, angle wrapping, smoothing).
// Nothing here reads a clock: smoothing takes the frame time from the caller.
#pragma once

#include "platform/math/Vector.h"

#include <limits>

namespace Engine::Mathf {

inline constexpr float PI = 3.14159265358979323846f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
inline constexpr float Infinity = std::numeric_limits<float>::infinity();
inline constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();
inline constexpr float Epsilon = std::numeric_limits<float>::denorm_min();

[[nodiscard]] constexpr float Clamp(float value, float min, float max)
{
    return value < min ? min : (value > max ? max : value);
}
[[nodiscard]] constexpr int Clamp(int value, int min, int max)
{
    return value < min ? min : (value > max ? max : value);
}
[[nodiscard]] constexpr float Clamp01(float value)
{
    return Clamp(value, 0.0f, 1.0f);
}
[[nodiscard]] constexpr float Lerp(float a, float b, float t)
{
    return a + (b - a) * Clamp01(t);
}
[[nodiscard]] constexpr float LerpUnclamped(float a, float b, float t)
{
    return a + (b - a) * t;
}
// Where value lies between a and b, clamped to 0..1; 0 when a == b.
[[nodiscard]] constexpr float InverseLerp(float a, float b, float value)
{
    return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
}
// 1 for zero and positive values, -1 for negative ones.
[[nodiscard]] constexpr float Sign(float f)
{
    return f >= 0.0f ? 1.0f : -1.0f;
}

[[nodiscard]] float MoveTowards(float current, float target, float maxDelta);
// Relative comparison with a floor for values near zero.
[[nodiscard]] bool Approximately(float a, float b);
// Wraps t into [0, length).
[[nodiscard]] float Repeat(float t, float length);
// Bounces t between 0 and length.
[[nodiscard]] float PingPong(float t, float length);
// Shortest signed difference from current to target in degrees, in (-180, 180].
[[nodiscard]] float DeltaAngle(float current, float target);
// Interpolates degrees along the shorter way round; t clamped to 0..1.
[[nodiscard]] float LerpAngle(float a, float b, float t);
[[nodiscard]] float MoveTowardsAngle(float current, float target, float maxDelta);
// Hermite ease from `from` to `to`; t clamped to 0..1.
[[nodiscard]] float SmoothStep(float from, float to, float t);

// Critically damped spring towards target, reaching it in about smoothTime seconds and never
// overshooting. currentVelocity is the caller's state between frames. A deltaTime of zero or
// less changes nothing.
[[nodiscard]] float SmoothDamp(
    float current, float target, float& currentVelocity, float smoothTime, float maxSpeed, float deltaTime);
[[nodiscard]] Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& currentVelocity,
    float smoothTime, float maxSpeed, float deltaTime);
[[nodiscard]] float SmoothDampAngle(
    float current, float target, float& currentVelocity, float smoothTime, float maxSpeed, float deltaTime);

} // namespace Engine::Mathf
