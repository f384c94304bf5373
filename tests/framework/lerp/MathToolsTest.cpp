// Range map, Catmull-Rom spline and Bezier points.
#include "framework/lerp/MathTools.h"
#include "framework/lerp/FloatLerpConvert.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/math/Quaternion.h"
#include "tests/support/EngineTest.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

using namespace Tern::Lerp;
using Engine::Vector3;

namespace {

// Compares each axis with an absolute tolerance. Callers widen it to 1e-4 where a rotation or an
// inexact parameter such as 1/3 adds rounding error.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-5f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The first five fields follow the parameter order of MathTools::Lerp, so a row reads like a call
// followed by its result.
struct RangeCase {
    float inMin, inMax, outMin, outMax, v, expected;
};

// NaN compares false with everything, so clamping by comparison alone may let it through to the
// result.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

} // namespace

TEST(MathToolsTest, RangeMapClampsAndHandlesDegenerateRanges)
{
    // Reversed ranges need no special formula. Input 1 to 0 at 0.25 gives (0.25 - 1) / (0 - 1) =
    // 0.75, which is 7.5 on 0 to 10. Output 10 to 0 at 0.25 gives 10 - 2.5 = 7.5.
    const RangeCase cases[] = {
        { 0, 1, 0, 100, 0.5f, 50 }, { 0, 1, 0, 100, 1.5f, 100 }, // clamped above
        { 0, 1, 0, 100, -3, 0 }, // clamped below
        { 2, 2, 5, 9, 2, 5 }, // empty input range: output minimum
        { 2, 2, 5, 9, 100, 5 }, { 1, 0, 0, 10, 0.25f, 7.5f }, // reversed input range
        { 0, 1, 10, 0, 0.25f, 7.5f }, // reversed output range
        { 0, 1, 3, 7, kNaN, 3 }, // NaN value counts as the start
        { 0, kInf, 3, 7, kInf, 3 }, // inf / inf is NaN too
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "[" << c.inMin << "," << c.inMax << "]->[" << c.outMin << "," << c.outMax
                                        << "] v=" << c.v);
        EXPECT_FLOAT_EQ(MathTools::Lerp(c.inMin, c.inMax, c.outMin, c.outMax, c.v), c.expected);
        // The converter object must agree with the static function on every row, the degenerate
        // ones included.
        EXPECT_FLOAT_EQ(FloatLerpConvert(c.inMin, c.inMax, c.outMin, c.outMax).Lerp(c.v), c.expected);
    }
}

TEST(MathToolsTest, FloatLerpConvertFollowsItsSetters)
{
    FloatLerpConvert convert(0, 1, 0, 1);
    // Both setters replace the constructor's bounds. 15 lies halfway between 10 and 20, and
    // halfway from -1 to 1 is 0.
    convert.SetInput(10, 20);
    convert.SetOutput(-1, 1);
    EXPECT_FLOAT_EQ(convert.Lerp(15), 0.0f);
    EXPECT_EQ(convert.input_min, 10.0f);
    EXPECT_EQ(convert.output_max, 1.0f);
}

TEST(MathToolsTest, BetweenIncludesBothEnds)
{
    EXPECT_TRUE(MathTools::Between(1.0f, 1.0f, 2.0f));
    EXPECT_TRUE(MathTools::Between(2.0f, 1.0f, 2.0f));
    EXPECT_FALSE(MathTools::Between(2.5f, 1.0f, 2.0f));
    // Integer arguments are covered as well as floats. A range of a single value still contains
    // that value.
    EXPECT_TRUE(MathTools::Between(3, 3, 3));
    EXPECT_FALSE(MathTools::Between(0, 1, 5));
    EXPECT_FALSE(MathTools::Between(3, 5, 1)); // reversed bounds hold nothing
}

TEST(MathToolsTest, SplineRunsFromSecondToSecondToLastPoint)
{
    // With four points the curve covers the stretch from the second to the third; the outer two
    // only shape the tangents. At the middle the weights are (-p0 + 9 p1 + 9 p2 - p3) / 16, so x =
    // (9 + 18 - 3) / 16 = 1.5 and y = (9 - 1) / 16 = 0.5.
    const std::vector<Vector3> four { { 0, 0, 0 }, { 1, 0, 0 }, { 2, 1, 0 }, { 3, 1, 0 } };
    ExpectNear(MathTools::GetSplinePoint(four, 0.0f), four[1]);
    ExpectNear(MathTools::GetSplinePoint(four, 1.0f), four[2]);
    // Symmetric control points put the middle half-way.
    ExpectNear(MathTools::GetSplinePoint(four, 0.5f), { 1.5f, 0.5f, 0 });

    // Six points make three segments. The fourth point is lifted off the line, so landing on a
    // neighbour by mistake would show in y.
    const std::vector<Vector3> six { { 0, 0, 0 }, { 0, 0, 1 }, { 0, 0, 2 }, { 0, 5, 3 }, { 0, 0, 4 }, { 0, 0, 5 } };
    // s = 3t: each interior point is hit at t = i / 3.
    ExpectNear(MathTools::GetSplinePoint(six, 1.0f / 3.0f), six[2], 1e-4f);
    ExpectNear(MathTools::GetSplinePoint(six, 2.0f / 3.0f), six[3], 1e-4f);
    // Here s = 3, one past the last segment's index. It must resolve to the end of the third
    // segment, not to the start of a fourth.
    ExpectNear(MathTools::GetSplinePoint(six, 1.0f), six[4]);
    // Evenly spaced points on a line give uniform motion.
    const std::vector<Vector3> line { { 0, 0, -1 }, { 0, 0, 0 }, { 0, 0, 1 }, { 0, 0, 2 }, { 0, 0, 3 } };
    // Five points make two segments, so s = 2t: 0.25 gives z = 0.5 and 0.8 gives z = 1.6.
    ExpectNear(MathTools::GetSplinePoint(line, 0.25f), { 0, 0, 0.5f });
    ExpectNear(MathTools::GetSplinePoint(line, 0.8f), { 0, 0, 1.6f });
}

TEST(MathToolsTest, SplineWithFewPointsOrOutsideRangeStaysSafe)
{
    const Vector3 a { 1, 2, 3 };
    const Vector3 b { 4, 6, 3 };
    // A spline needs four points, so shorter lists take other rules: none gives zero, one gives
    // that point, two run from first to last, and three pass through the middle one at 0.5.
    ExpectNear(MathTools::GetSplinePoint(std::vector<Vector3> {}, 0.5f), { 0, 0, 0 });
    ExpectNear(MathTools::GetSplinePoint(std::vector<Vector3> { a }, 0.5f), a);
    ExpectNear(MathTools::GetSplinePoint(std::vector<Vector3> { a, b }, 0.0f), a);
    ExpectNear(MathTools::GetSplinePoint(std::vector<Vector3> { a, b }, 1.0f), b);
    ExpectNear(MathTools::GetSplinePoint(std::vector<Vector3> { a, b, a }, 0.5f), b);
    // Out-of-range t extrapolates the end segments instead of reading outside the list.
    const std::vector<Vector3> line { { 0, 0, -1 }, { 0, 0, 0 }, { 0, 0, 1 }, { 0, 0, 2 } };
    // One segment on an evenly spaced line means z equals t, even outside 0 to 1.
    ExpectNear(MathTools::GetSplinePoint(line, -1.0f), { 0, 0, -1 });
    ExpectNear(MathTools::GetSplinePoint(line, 2.0f), { 0, 0, 2 });
}

using SplineParentTest = TestSupport::EngineTest;

TEST_F(SplineParentTest, PointsAreTakenToWorldThroughTheParent)
{
    auto* parent = Engine::GameObject::Create("Path");
    // Offset, yaw and scale are all non-trivial, so applying them in the wrong order shows.
    // Scaling after the move, for instance, would give x = (10 + 1) x 2 = 22 at the start instead
    // of 12.
    parent->transform()->SetPosition({ 10, 0, 0 });
    parent->transform()->SetRotation(Engine::QuaternionFromEuler({ 0, 90, 0 }));
    parent->transform()->SetLocalScale({ 2, 2, 2 });
    const std::vector<Vector3> local { { 0, 0, 0 }, { 0, 0, 1 }, { 0, 0, 2 }, { 0, 0, 3 } };
    // Local +z is world +x after the yaw; scale 2 doubles the spacing.
    ExpectNear(MathTools::GetSplinePoint(local, 0.0f, parent->transform()), { 12, 0, 0 }, 1e-4f);
    // Halfway the local z is 1.5; doubled to 3 and turned onto x, it lands at 10 + 3 = 13.
    ExpectNear(MathTools::GetSplinePoint(local, 0.5f, parent->transform()), { 13, 0, 0 }, 1e-4f);
    ExpectNear(MathTools::GetSplinePoint(local, 1.0f, parent->transform()), { 14, 0, 0 }, 1e-4f);
}

TEST(MathToolsTest, BezierPointsClampTheirParameter)
{
    const Vector3 s { 0, 0, 0 };
    const Vector3 m { 1, 2, 0 };
    const Vector3 e { 2, 0, 0 };
    // The quadratic at 0.5 is (s + 2m + e) / 4, so x = (2 + 2) / 4 = 1 and y = 4 / 4 = 1.
    ExpectNear(MathTools::GetBezierPoint(s, m, e, 0.5f), { 1, 1, 0 });
    // Unlike the spline, which extrapolates, a Bezier parameter outside 0 to 1 sticks to the
    // nearer end point.
    ExpectNear(MathTools::GetBezierPoint(s, m, e, -1.0f), s);
    ExpectNear(MathTools::GetBezierPoint(s, m, e, 9.0f), e);
    // With a fourth point, m and e become the inner controls and the curve ends at p3. The middle
    // is then (12 / 8, 9 / 8) = (1.5, 1.125).
    const Vector3 p3 { 3, 3, 0 };
    // B(0.5) = (p0 + 3 p1 + 3 p2 + p3) / 8.
    ExpectNear(MathTools::GetBezierPoint(s, m, e, p3, 0.5f), (s + 3.0f * m + 3.0f * e + p3) / 8.0f);
    ExpectNear(MathTools::GetBezierPoint(s, m, e, p3, 1.5f), p3);
}

TEST(MathToolsTest, MutiMultipliesComponentWise)
{
    // The products stay separate, 1 x 4, 2 x -5 and 3 x 0, and are not summed as in a dot product.
    ExpectNear(Muti({ 1, 2, 3 }, { 4, -5, 0 }), { 4, -10, 0 });
}
