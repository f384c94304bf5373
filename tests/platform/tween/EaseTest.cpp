// Ease equations at their fixed points and known midpoints, and the In/Out mirror symmetry
// that catches a mistyped constant anywhere along a curve.
#include "platform/tween/Ease.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

using namespace Engine;

namespace {

// Evaluates the ease curves at their ends, at the middle and at even steps between, against known
// values and against each other. AllEases supplies the list for the end point test by counting
// through the enum values, so it relies on Linear being the first, InOutBounce the last and the
// values between having no gaps. The later tests name their eases by hand, so a new ease has to be
// added to the fitting table as well.
std::vector<Ease> AllEases()
{
    std::vector<Ease> all;
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e)
        all.push_back(static_cast<Ease>(e));
    return all;
}

struct Midpoint {
    Ease ease;
    float expected;
};

} // namespace

TEST(Ease, EveryEaseStartsAtExactlyZeroAndEndsAtExactlyOne)
{
    for (Ease ease : AllEases()) {
        SCOPED_TRACE(std::string(EaseName(ease)));
        // The comparison is exact, because a curve built from powers or sines can miss its end by
        // a rounding error that a tolerance would hide.
        EXPECT_EQ(EaseEvaluate(ease, 0.0f), 0.0f);
        EXPECT_EQ(EaseEvaluate(ease, 1.0f), 1.0f);
        // Outside 0..1 the progress is clamped, NaN reads as the start.
        EXPECT_EQ(EaseEvaluate(ease, -0.5f), 0.0f);
        EXPECT_EQ(EaseEvaluate(ease, 1.5f), 1.0f);
        EXPECT_EQ(EaseEvaluate(ease, std::nanf("")), 0.0f);
    }
}

TEST(Ease, KnownValuesAtTheMidpoint)
{
    // The power curves give 0.5 to the nth: 0.25 for InQuad, 0.03125 for InQuint, and the Out form
    // is 1 minus that. InCirc is 1 - sqrt(0.75), about 0.13397. Back and Elastic leave the range
    // 0..1 on purpose, so their values here must not be clamped.
    const Midpoint cases[] = {
        { Ease::Linear, 0.5f },
        { Ease::InQuad, 0.25f },
        { Ease::OutQuad, 0.75f },
        { Ease::InOutQuad, 0.5f },
        { Ease::InCubic, 0.125f },
        { Ease::OutCubic, 0.875f },
        { Ease::InQuart, 0.0625f },
        { Ease::OutQuart, 0.9375f },
        { Ease::InQuint, 0.03125f },
        { Ease::OutQuint, 0.96875f },
        { Ease::InSine, 0.2928932f },
        { Ease::OutSine, 0.7071068f },
        { Ease::InExpo, 0.03125f },
        { Ease::OutExpo, 0.96875f },
        { Ease::InCirc, 0.1339746f },
        { Ease::OutCirc, 0.8660254f },
        { Ease::InBack, -0.0876975f },
        { Ease::OutBack, 1.0876975f },
        { Ease::InBounce, 0.234375f },
        { Ease::OutBounce, 0.765625f },
        { Ease::InElastic, -0.015625f },
        { Ease::OutElastic, 1.015625f },
    };
    for (const Midpoint& c : cases) {
        SCOPED_TRACE(std::string(EaseName(c.ease)));
        EXPECT_NEAR(EaseEvaluate(c.ease, 0.5f), c.expected, 1e-5f);
    }
}

TEST(Ease, InOutEasesPassTheMiddleAtOneHalf)
{
    for (Ease ease : { Ease::InOutSine, Ease::InOutQuad, Ease::InOutCubic, Ease::InOutQuart, Ease::InOutQuint,
             Ease::InOutExpo, Ease::InOutCirc, Ease::InOutElastic, Ease::InOutBack, Ease::InOutBounce }) {
        SCOPED_TRACE(std::string(EaseName(ease)));
        EXPECT_NEAR(EaseEvaluate(ease, 0.5f), 0.5f, 1e-5f);
        // Point symmetry about the middle: f(t) + f(1 - t) = 1.
        for (float t = 0.05f; t < 0.5f; t += 0.05f)
            EXPECT_NEAR(EaseEvaluate(ease, t) + EaseEvaluate(ease, 1.0f - t), 1.0f, 1e-4f) << "t=" << t;
    }
}

TEST(Ease, OutIsInMirrored)
{
    // Each pair must satisfy out(t) = 1 - in(1 - t). For quad at t = 0.2, in(0.8) is 0.64, so out
    // must be 0.36. A wrong constant used by both halves of a pair would still pass here, and only
    // the midpoint table can show it.
    const std::pair<Ease, Ease> pairs[] = {
        { Ease::InSine, Ease::OutSine },
        { Ease::InQuad, Ease::OutQuad },
        { Ease::InCubic, Ease::OutCubic },
        { Ease::InQuart, Ease::OutQuart },
        { Ease::InQuint, Ease::OutQuint },
        { Ease::InExpo, Ease::OutExpo },
        { Ease::InCirc, Ease::OutCirc },
        { Ease::InElastic, Ease::OutElastic },
        { Ease::InBack, Ease::OutBack },
        { Ease::InBounce, Ease::OutBounce },
    };
    for (const auto& [in, out] : pairs) {
        SCOPED_TRACE(std::string(EaseName(in)));
        for (float t = 0.05f; t < 1.0f; t += 0.05f)
            EXPECT_NEAR(EaseEvaluate(out, t), 1.0f - EaseEvaluate(in, 1.0f - t), 1e-4f) << "t=" << t;
    }
}

TEST(Ease, TheDefaultIsOutQuad)
{
    // A change of the default has to be made here too.
    EXPECT_EQ(DefaultEase, Ease::OutQuad);
}
