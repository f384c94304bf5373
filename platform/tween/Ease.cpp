// The easing equations, written as the classic Penner set with the Back overshoot 1.70158 and
// the Elastic period 0.3 (0.45 for InOut).
#include "platform/tween/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBackOvershoot = 1.70158f;
// About 2.595. Each half of InOutBack is scaled by 0.5, and the larger factor keeps its overshoot
// near 10 percent, as in InBack.
constexpr float kBackOvershootInOut = kBackOvershoot * 1.525f;

// Four parabolas of equal steepness that meet at height 1, at t = 1/2.75, 2/2.75 and 2.5/2.75.
// Since n equals d * d, the first piece reaches exactly 1 at its end.
float OutBounce(float t)
{
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d)
        return n * t * t;
    if (t < 2.0f / d) {
        // Centres the piece on its low point: t = 1.5/2.75 becomes 0 and gives 0.75.
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// A sine whose amplitude doubles with each tenth of progress, up to 1 at the end. The
// quarter-period shift s puts the sine at -1 when t = 1, so the result there is 1.
float InElastic(float t, float period)
{
    const float s = period / 4.0f;
    const float u = t - 1.0f;
    return -std::exp2(10.0f * u) * std::sin((u - s) * (2.0f * kPi) / period);
}

// InElastic mirrored, 1 - InElastic(1 - t): the swing is largest at the start and dies out around
// 1.
float OutElastic(float t, float period)
{
    const float s = period / 4.0f;
    return std::exp2(-10.0f * t) * std::sin((t - s) * (2.0f * kPi) / period) + 1.0f;
}

// Multiplies n - 1 times, so n = 3 gives t * t * t.
float Power(float t, int n)
{
    float r = t;
    for (int i = 1; i < n; ++i)
        r *= t;
    return r;
}

float InPower(float t, int n)
{
    return Power(t, n);
}
// The In curve turned about the centre: t = 0.5 with n = 3 gives 1 - 0.125 = 0.875.
float OutPower(float t, int n)
{
    return 1.0f - Power(1.0f - t, n);
}
// Each half is a power curve at double speed and half height, and both meet at 0.5. With n = 2, t
// = 0.25 gives 0.125 and t = 0.75 gives 0.875.
float InOutPower(float t, int n)
{
    if (t < 0.5f)
        return 0.5f * Power(2.0f * t, n);
    return 1.0f - 0.5f * Power(2.0f - 2.0f * t, n);
}

// Expects t strictly between 0 and 1, which EaseEvaluate ensures. Some formulas miss the ends:
// InExpo at 0 would give 2^-10, not 0.
float Evaluate(Ease ease, float t)
{
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return 1.0f - std::cos(t * kPi * 0.5f);
    case Ease::OutSine:
        return std::sin(t * kPi * 0.5f);
    case Ease::InOutSine:
        return 0.5f * (1.0f - std::cos(kPi * t));
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        // The expanded form of 1 - (1 - t)^2, the same curve as OutPower(t, 2).
        return t * (2.0f - t);
    case Ease::InOutQuad:
        return InOutPower(t, 2);
    case Ease::InCubic:
        return InPower(t, 3);
    case Ease::OutCubic:
        return OutPower(t, 3);
    case Ease::InOutCubic:
        return InOutPower(t, 3);
    case Ease::InQuart:
        return InPower(t, 4);
    case Ease::OutQuart:
        return OutPower(t, 4);
    case Ease::InOutQuart:
        return InOutPower(t, 4);
    case Ease::InQuint:
        return InPower(t, 5);
    case Ease::OutQuint:
        return OutPower(t, 5);
    case Ease::InOutQuint:
        return InOutPower(t, 5);
    case Ease::InExpo:
        return std::exp2(10.0f * (t - 1.0f));
    case Ease::OutExpo:
        return 1.0f - std::exp2(-10.0f * t);
    case Ease::InOutExpo:
        if (t < 0.5f)
            return 0.5f * std::exp2(20.0f * t - 10.0f);
        // At t = 0.5 the exponent is 0 in both halves, so they join at 0.5.
        return 1.0f - 0.5f * std::exp2(10.0f - 20.0f * t);
    case Ease::InCirc:
        return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::OutCirc:
        // (2 - t) * t equals 1 - (1 - t)^2, so this is a quarter of a unit circle.
        return std::sqrt((2.0f - t) * t);
    case Ease::InOutCirc:
        if (t < 0.5f)
            return 0.5f * (1.0f - std::sqrt(1.0f - 4.0f * t * t));
        return 0.5f * (std::sqrt(1.0f - (2.0f * t - 2.0f) * (2.0f * t - 2.0f)) + 1.0f);
    case Ease::InElastic:
        return InElastic(t, 0.3f);
    case Ease::OutElastic:
        return OutElastic(t, 0.3f);
    case Ease::InOutElastic:
        if (t < 0.5f)
            return 0.5f * InElastic(2.0f * t, 0.45f);
        return 0.5f + 0.5f * OutElastic(2.0f * t - 1.0f, 0.45f);
    case Ease::InBack:
        // Negative until t reaches about 0.63 (1.70158 / 2.70158), which is the pull back before
        // the move.
        return t * t * ((kBackOvershoot + 1.0f) * t - kBackOvershoot);
    case Ease::OutBack: {
        const float u = t - 1.0f;
        // u runs from -1 to 0; the result passes 1 at t of about 0.37 and comes back to it.
        return u * u * ((kBackOvershoot + 1.0f) * u + kBackOvershoot) + 1.0f;
    }
    case Ease::InOutBack: {
        const float s = kBackOvershootInOut;
        if (t < 0.5f) {
            const float u = 2.0f * t;
            return 0.5f * u * u * ((s + 1.0f) * u - s);
        }
        const float u = 2.0f * t - 2.0f;
        // The 2 becomes 1 after halving, the end value reached when u is 0.
        return 0.5f * (u * u * ((s + 1.0f) * u + s) + 2.0f);
    }
    case Ease::InBounce:
        // The bounce reversed in time and height, so the small hops come first.
        return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce:
        return OutBounce(t);
    case Ease::InOutBounce:
        if (t < 0.5f)
            return 0.5f * (1.0f - OutBounce(1.0f - 2.0f * t));
        return 0.5f * OutBounce(2.0f * t - 1.0f) + 0.5f;
    }
    // Reached only by a value outside the enum, which then behaves as Linear.
    return t;
}

} // namespace

// The ends are returned as constants because the formulas may miss them: OutExpo at 1 would give
// about 0.999.
float EaseEvaluate(Ease ease, float t)
{
    // NaN fails both comparisons and would survive std::clamp; read it as the start.
    if (!(t > 0.0f))
        return 0.0f;
    if (t >= 1.0f)
        return 1.0f;
    return Evaluate(ease, t);
}

std::string_view EaseName(Ease ease)
{
    // With no default case, compilers can warn when a new enumerator has no name here.
    switch (ease) {
    case Ease::Linear:
        return "Linear";
    case Ease::InSine:
        return "InSine";
    case Ease::OutSine:
        return "OutSine";
    case Ease::InOutSine:
        return "InOutSine";
    case Ease::InQuad:
        return "InQuad";
    case Ease::OutQuad:
        return "OutQuad";
    case Ease::InOutQuad:
        return "InOutQuad";
    case Ease::InCubic:
        return "InCubic";
    case Ease::OutCubic:
        return "OutCubic";
    case Ease::InOutCubic:
        return "InOutCubic";
    case Ease::InQuart:
        return "InQuart";
    case Ease::OutQuart:
        return "OutQuart";
    case Ease::InOutQuart:
        return "InOutQuart";
    case Ease::InQuint:
        return "InQuint";
    case Ease::OutQuint:
        return "OutQuint";
    case Ease::InOutQuint:
        return "InOutQuint";
    case Ease::InExpo:
        return "InExpo";
    case Ease::OutExpo:
        return "OutExpo";
    case Ease::InOutExpo:
        return "InOutExpo";
    case Ease::InCirc:
        return "InCirc";
    case Ease::OutCirc:
        return "OutCirc";
    case Ease::InOutCirc:
        return "InOutCirc";
    case Ease::InElastic:
        return "InElastic";
    case Ease::OutElastic:
        return "OutElastic";
    case Ease::InOutElastic:
        return "InOutElastic";
    case Ease::InBack:
        return "InBack";
    case Ease::OutBack:
        return "OutBack";
    case Ease::InOutBack:
        return "InOutBack";
    case Ease::InBounce:
        return "InBounce";
    case Ease::OutBounce:
        return "OutBounce";
    case Ease::InOutBounce:
        return "InOutBounce";
    }
    return "Unknown";
}

} // namespace Engine
