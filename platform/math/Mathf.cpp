// Scalar helpers; SmoothDamp uses the usual rational approximation of exp(-omega * dt).
#include "platform/math/Mathf.h"

#include <algorithm>
#include <cmath>

namespace Engine::Mathf {
namespace {

// Lower bound for the divisor in 2 / smoothTime, which keeps omega at or below about 20000 when
// the caller passes 0.
constexpr float kMinSmoothTime = 0.0001f;

// Gives 1 when x is 0 and shrinks as x grows; x = 1 gives 1 / 2.715, about 0.368, close to
// exp(-1).
float DampFactor(float omega, float deltaTime)
{
    const float x = omega * deltaTime;
    return 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
}

} // namespace

float MoveTowards(float current, float target, float maxDelta)
{
    // Returning target itself makes the last step land exactly: from 0 to 10 by 3 goes 3, 6, 9,
    // 10.
    if (std::abs(target - current) <= maxDelta)
        return target;
    return current + Sign(target - current) * maxDelta;
}

bool Approximately(float a, float b)
{
    const float scale = std::max(std::abs(a), std::abs(b));
    // The fixed floor, about 9.5e-7, takes over once both magnitudes are below roughly 0.95;
    // without it, 0 would not even match 0 under the strict comparison.
    return std::abs(b - a) < std::max(1e-6f * scale, 8.0f * std::numeric_limits<float>::epsilon());
}

float Repeat(float t, float length)
{
    if (length <= 0.0f)
        return 0.0f;
    // floor rounds downwards, so negative input wraps up into the range: -30 with length 360
    // becomes 330.
    const float wrapped = t - std::floor(t / length) * length;
    // floor can leave wrapped == length for t just below a multiple: keep the range half-open.
    return wrapped >= length ? 0.0f : std::max(wrapped, 0.0f);
}

float PingPong(float t, float length)
{
    if (length <= 0.0f)
        return 0.0f;
    // A full cycle is twice the length. With length 3, t = 4 gives 3 - |4 - 3| = 2, already on the
    // way back.
    return length - std::abs(Repeat(t, length * 2.0f) - length);
}

float DeltaAngle(float current, float target)
{
    // From 350 to 10, -340 wraps to 20; from 10 to 350, 340 becomes -20. Exactly 180 stays
    // positive.
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f)
        delta -= 360.0f;
    return delta;
}

float LerpAngle(float a, float b, float t)
{
    return a + DeltaAngle(a, b) * Clamp01(t);
}

float MoveTowardsAngle(float current, float target, float maxDelta)
{
    const float delta = DeltaAngle(current, target);
    // Within reach, the caller's own target is returned: 350 towards 10 by 30 gives 10, not 370. A
    // shorter step is not wrapped, so a limit of 15 gives 365.
    if (-maxDelta < delta && delta < maxDelta)
        return target;
    return MoveTowards(current, current + delta, maxDelta);
}

float SmoothStep(float from, float to, float t)
{
    t = Clamp01(t);
    t = t * t * (3.0f - 2.0f * t);
    return from + (to - from) * t;
}

float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed, float deltaTime)
{
    // Written as a negation so that a NaN deltaTime also returns here, leaving currentVelocity
    // alone.
    if (!(deltaTime > 0.0f))
        return current;
    smoothTime = std::max(kMinSmoothTime, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float damp = DampFactor(omega, deltaTime);
    const float maxChange = maxSpeed * smoothTime;
    // Limits speed by pulling the target closer: from 0 to 10 with maxSpeed 5 and smoothTime 1,
    // the spring aims at 5 this frame.
    const float change = std::clamp(current - target, -maxChange, maxChange);
    const float clampedTarget = current - change;
    const float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * damp;
    float output = clampedTarget + (change + temp) * damp;
    // The approximation can step past the target on long frames; land on it instead.
    if ((target - current > 0.0f) == (output > target)) {
        // The velocity is cleared as well, otherwise the next frame would start by moving away
        // from the target.
        output = target;
        currentVelocity = 0.0f;
    }
    return output;
}

Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& currentVelocity, float smoothTime,
    float maxSpeed, float deltaTime)
{
    if (!(deltaTime > 0.0f))
        return current;
    smoothTime = std::max(kMinSmoothTime, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float damp = DampFactor(omega, deltaTime);
    Vector3 change = current - target;
    // The speed limit applies to the vector as a whole so the path stays straight.
    const float maxChange = maxSpeed * smoothTime;
    const float changeSqr = glm::dot(change, change);
    // Comparing squares saves the root in the usual case, and a changeSqr above the limit is
    // positive, so the division is sound.
    if (changeSqr > maxChange * maxChange)
        change *= maxChange / std::sqrt(changeSqr);
    const Vector3 clampedTarget = current - change;
    const Vector3 temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * damp;
    Vector3 output = clampedTarget + (change + temp) * damp;
    // A positive dot product means the output lies beyond the target along the direction of
    // travel, the vector form of the scalar overshoot test.
    if (glm::dot(target - current, output - target) > 0.0f) {
        output = target;
        currentVelocity = Vector3 { 0.0f };
    }
    return output;
}

float SmoothDampAngle(
    float current, float target, float& currentVelocity, float smoothTime, float maxSpeed, float deltaTime)
{
    // Moves target to its nearest equivalent, so 350 towards 10 heads for 370. The result is not
    // wrapped back into 0..360.
    target = current + DeltaAngle(current, target);
    return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

} // namespace Engine::Mathf
