// Curve evaluation at, between and outside keys; presets; key bookkeeping.
#include "platform/math/AnimationCurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>

using namespace Engine;

namespace {
constexpr float kInf = std::numeric_limits<float>::infinity();

// One row of the evaluation table. The curve is held by value, so rows can be built from presets
// and share the named curves.
struct EvalCase {
    const char* name;
    AnimationCurve curve;
    float time;
    float expected;
};
} // namespace

TEST(AnimationCurveTest, EvaluatesAtBetweenAndOutsideKeys)
{
    // Keys are given as time, value, in tangent, out tangent. The segments have different lengths,
    // 1 and 2, so evaluation has to scale time to the segment: time 2 is half-way from 1 to 3,
    // giving (10 + 4) / 2 = 7.
    const AnimationCurve threeKeys({ { 0, 0, 0, 0 }, { 1, 10, 0, 0 }, { 3, 4, 0, 0 } });
    // Only the first key's out tangent of 2 shapes this segment; its in tangent has no segment
    // before it.
    const AnimationCurve sloped({ { 0, 0, 2, 2 }, { 1, 1, 0, 0 } });
    // With flat tangents a segment follows 3s^2 - 2s^3. At s = 0.25 that is 0.1875 - 0.03125 =
    // 0.15625, so a rise of 10 gives 1.5625; at s = 0.1 the ease gives 0.03 - 0.002 = 0.028. An
    // infinite tangent on either side of a segment turns it into a step.
    const EvalCase cases[] = {
        { "empty curve", AnimationCurve {}, 0.5f, 0.0f },
        { "single key anywhere", AnimationCurve({ { 2, 7 } }), -100.0f, 7.0f },
        { "at first key", threeKeys, 0.0f, 0.0f },
        { "at middle key", threeKeys, 1.0f, 10.0f },
        { "at last key", threeKeys, 3.0f, 4.0f },
        { "before first key", threeKeys, -5.0f, 0.0f },
        { "after last key", threeKeys, 50.0f, 4.0f },
        { "flat tangents: half-way is the mean", threeKeys, 0.5f, 5.0f },
        { "flat tangents, second segment", threeKeys, 2.0f, 7.0f },
        { "flat tangents, quarter", threeKeys, 0.25f, 10.0f * (3 * 0.0625f - 2 * 0.015625f) },
        // h = (s^3 - 2s^2 + s) * 2 + (-2s^3 + 3s^2) at s = 0.5: 0.25 + 0.5.
        { "out tangent bends the segment", sloped, 0.5f, 0.75f },
        { "infinite out tangent holds the value", AnimationCurve({ { 0, 1, 0, kInf }, { 1, 5, 0, 0 } }), 0.99f, 1.0f },
        { "infinite in tangent holds the value", AnimationCurve({ { 0, 1, 0, 0 }, { 1, 5, kInf, 0 } }), 0.5f, 1.0f },
        { "step ends at the next key", AnimationCurve({ { 0, 1, 0, kInf }, { 1, 5, 0, 0 } }), 1.0f, 5.0f },
        { "NaN time reads the first key", threeKeys, std::numeric_limits<float>::quiet_NaN(), 0.0f },
        { "Linear middle", AnimationCurve::Linear(0, 0, 2, 10), 0.5f, 2.5f },
        { "Linear clamps after", AnimationCurve::Linear(0, 0, 2, 10), 3.0f, 10.0f },
        { "Linear descending", AnimationCurve::Linear(1, 1, 2, 0), 1.25f, 0.75f },
        { "Constant", AnimationCurve::Constant(0, 1, 3), 0.3f, 3.0f },
        { "EaseInOut middle", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.5f, 0.5f },
        { "EaseInOut starts slowly", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.1f, 0.028f },
        { "zero-length Linear is one key", AnimationCurve::Linear(1, 4, 1, 9), 5.0f, 4.0f },
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-5f) << c.name;
    }
}

TEST(AnimationCurveTest, LinearPresetIsStraightEverywhere)
{
    const AnimationCurve line = AnimationCurve::Linear(0, 0, 1, 1);
    // Twenty-one samples, 0.05 apart, with both end keys included.
    for (int i = 0; i <= 20; ++i) {
        const float t = static_cast<float>(i) / 20.0f;
        EXPECT_NEAR(line.Evaluate(t), t, 1e-6f);
    }
    const AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    // The ease is flat at the two inner sides of its segment; the outer tangents do not affect
    // values between the keys.
    EXPECT_EQ(ease[0].outTangent, 0.0f);
    EXPECT_EQ(ease[1].inTangent, 0.0f);
}

TEST(AnimationCurveTest, KeysStaySortedAndUniqueInTime)
{
    // Given out of order and with time 1 twice: sorting leaves times 0, 1, 2, and the later value
    // 99 is dropped.
    AnimationCurve curve({ { 2, 20 }, { 0, 0 }, { 1, 10 }, { 1, 99 } });
    ASSERT_EQ(curve.length(), 3);
    EXPECT_EQ(curve[1].value, 10.0f); // the first of two keys at one time wins
    // AddKey returns the index where the key ended up: among times 0, 1, 1.5, 2 the new one is at
    // 2. A taken time gives -1 and keeps the old value, and a time before all others gives 0.
    EXPECT_EQ(curve.AddKey(1.5f, 15.0f), 2);
    EXPECT_EQ(curve.AddKey(1.5f, 0.0f), -1);
    EXPECT_EQ(curve.AddKey(-1.0f, -10.0f), 0);
    EXPECT_EQ(curve.length(), 5);
    for (int i = 1; i < curve.length(); ++i)
        EXPECT_LT(curve[i - 1].time, curve[i].time);

    // Moving a key past its neighbours re-sorts; a taken time leaves the curve unchanged.
    EXPECT_EQ(curve.MoveKey(0, { 5, 50 }), 4);
    // The key from time -1 has moved to the end, so the times are now 0, 1, 1.5, 2, 5 and every
    // other key has shifted down by one.
    EXPECT_EQ(curve[4], Keyframe(5, 50));
    // A copy of the whole curve, so the refused move is checked for any change, not just for its
    // result.
    const AnimationCurve before = curve;
    EXPECT_EQ(curve.MoveKey(0, { 5, 1 }), -1);
    EXPECT_EQ(curve, before);
    // An index with no key is refused with the same -1 as a taken time.
    EXPECT_EQ(curve.MoveKey(99, { 7, 1 }), -1);

    // Removes the key at time 0, so time 1 becomes the first of the four left. Indexes held from
    // before a removal no longer fit.
    curve.RemoveKey(0);
    curve.RemoveKey(42); // ignored
    EXPECT_EQ(curve.length(), 4);
    EXPECT_EQ(curve[0].time, 1.0f);
}

// The unit line is evaluated as a clamp; the shortcut must hold only while the keys are
// that line, through every way of editing them.
TEST(AnimationCurveTest, UnitLineShortcutFollowsKeyEdits)
{
    AnimationCurve line = AnimationCurve::Linear(0, 0, 1, 1);
    ASSERT_TRUE(line.isUnitLinear());
    // NaN needs its own case because comparisons with it are false: a plain clamp would hand it
    // back, where the curve must give its first value, 0.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (auto [t, expected] :
        { std::pair { -1.0f, 0.0f }, { 0.0f, 0.0f }, { 0.3f, 0.3f }, { 1.0f, 1.0f }, { 2.0f, 1.0f }, { nan, 0.0f } })
        EXPECT_EQ(line.Evaluate(t), expected) << t;

    EXPECT_FALSE(AnimationCurve::Linear(0, 0, 1, 2).isUnitLinear());
    EXPECT_FALSE(AnimationCurve::EaseInOut(0, 0, 1, 1).isUnitLinear());
    // Right keys, but the last in tangent is 0 and not 1. At the middle the curve gives 0.5 +
    // 0.125 = 0.625 where the line gives 0.5, so comparing times and values alone is not enough.
    EXPECT_FALSE(AnimationCurve({ Keyframe { 0, 0, 1, 1 }, Keyframe { 1, 1, 0, 1 } }).isUnitLinear());

    // The added key lies off the line: a shortcut still in force would answer 0.5 below, not 0.9.
    ASSERT_GE(line.AddKey(0.5f, 0.9f), 0);
    EXPECT_FALSE(line.isUnitLinear());
    EXPECT_FLOAT_EQ(line.Evaluate(0.5f), 0.9f);
    // Taking the middle key out again leaves the first two keys with their tangents as they were,
    // so the curve is the unit line once more.
    line.RemoveKey(1);
    EXPECT_TRUE(line.isUnitLinear());
    // The time stays at 1 and the value becomes 2. A stale clamp would still return 1 at the end.
    ASSERT_GE(line.MoveKey(1, Keyframe { 1, 2, 1, 1 }), 0);
    EXPECT_FALSE(line.isUnitLinear());
    EXPECT_FLOAT_EQ(line.Evaluate(1.0f), 2.0f);
    // The check has to look at the keys after sorting; in the order given here, the first key is
    // the line's end.
    line.SetKeys({ Keyframe { 1, 1, 1, 1 }, Keyframe { 0, 0, 1, 1 } }); // sorted into the line
    EXPECT_TRUE(line.isUnitLinear());
}
