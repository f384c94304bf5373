// Vector helpers, colours and rects: degenerate inputs and edges.
#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {
// Checks vector, colour and rectangle helpers on small inputs whose results can be worked out by
// hand. Vector results mostly go through this helper, which compares each component within a
// tolerance, while colours and rectangles are compared exactly. NaN fails both kinds of check, so
// the degenerate cases need no separate test for it.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-5f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}
} // namespace

TEST(VectorTest, SlerpTurnsEvenlyAndInterpolatesLength)
{
    using namespace Vector3Tools;
    // About 0.707, the x and z component of a unit vector halfway between Right and Forward.
    const float h = std::sqrt(0.5f);
    ExpectNear(Slerp(Right, Forward, 0.5f), { h, 0, h });
    // Direction and length are interpolated separately: 45 degrees, and halfway from 2 to 4 is 3.
    ExpectNear(Slerp(Right * 2.0f, Forward * 4.0f, 0.5f), Vector3 { h, 0, h } * 3.0f);
    // A third of 90 degrees is 30; a normalised straight lerp would give about 26.6.
    EXPECT_NEAR(Angle(Right, Slerp(Right, Forward, 1.0f / 3.0f)), 30.0f, 1e-3f);
    ExpectNear(Slerp(Right, Forward, 5.0f), Forward);
    // Twice the quarter turn from Right to Forward is a half turn, ending at Left.
    ExpectNear(SlerpUnclamped(Right, Forward, 2.0f), Left);
    // Opposite directions turn through some perpendicular, keeping the length.
    const Vector3 middle = Slerp(Forward, Back, 0.5f);
    EXPECT_NEAR(glm::length(middle), 1.0f, 1e-5f);
    EXPECT_NEAR(glm::dot(middle, Forward), 0.0f, 1e-5f);
    // Zero vectors fall back to a straight lerp rather than NaNs.
    ExpectNear(Slerp(Zero, Up, 0.5f), { 0, 0.5f, 0 });
}

TEST(VectorTest, DegenerateInputsGiveZeroNotNaN)
{
    using namespace Vector3Tools;
    ExpectNear(Normalized(Zero), Zero);
    EXPECT_EQ(Angle(Zero, Up), 0.0f);
    ExpectNear(Project(Up, Zero), Zero);
    ExpectNear(MoveTowards(Zero, Zero, 1.0f), Zero);
}

TEST(VectorTest, AnglesMovesAndProjections)
{
    using namespace Vector3Tools;
    EXPECT_NEAR(Angle(Right, Forward), 90.0f, 1e-4f);
    EXPECT_NEAR(Angle(Right, Left), 180.0f, 1e-4f);
    EXPECT_NEAR(SignedAngle(Forward, Right, Up), 90.0f, 1e-4f); // turning right about up is positive
    EXPECT_NEAR(SignedAngle(Forward, Left, Up), -90.0f, 1e-4f);
    ExpectNear(MoveTowards(Zero, { 10, 0, 0 }, 3.0f), { 3, 0, 0 });
    ExpectNear(MoveTowards(Zero, { 1, 0, 0 }, 3.0f), { 1, 0, 0 });
    ExpectNear(ClampMagnitude({ 3, 4, 0 }, 1.0f), { 0.6f, 0.8f, 0 });
    // The normal need not be unit length: the part along it is 10 / 25 * (0, 5, 0) = (0, 2, 0),
    // which is removed.
    ExpectNear(ProjectOnPlane({ 1, 2, 3 }, Up * 5.0f), { 1, 0, 3 });
    EXPECT_FLOAT_EQ(Distance({ 1, 1, 1 }, { 4, 5, 1 }), 5.0f);
    EXPECT_FLOAT_EQ(Vector2Tools::Distance({ 0, 0 }, { 3, 4 }), 5.0f);
}

TEST(VectorTest, DefaultConstructedTypesAreZeroOrIdentity)
{
    EXPECT_EQ(Vector3 {}, Vector3(0, 0, 0));
    EXPECT_EQ(Matrix4 {}, Matrix4(1.0f));
}

TEST(ColorTest, LerpArithmeticAndConstants)
{
    EXPECT_EQ(Color::Lerp(Color::black, Color::white, 0.5f), Color(0.5f, 0.5f, 0.5f, 1.0f));
    EXPECT_EQ(Color::Lerp(Color::black, Color::white, 4.0f), Color::white);
    // Alpha is extrapolated with the other channels and nothing saturates at 1.
    EXPECT_EQ(Color::LerpUnclamped(Color::clear, Color::red, 2.0f), Color(2, 0, 0, 2));
    EXPECT_EQ(Color::white * Color::red, Color::red);
    EXPECT_EQ(Color::red + Color::green, Color(1, 1, 0, 2));
    EXPECT_EQ(Color::white * 0.5f, Color(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_EQ(Color::red.WithAlpha(0.25f), Color(1, 0, 0, 0.25f));
    EXPECT_EQ(Color {}, Color::black);
    EXPECT_EQ(Color::clear.a, 0.0f);
}

TEST(RectTest, ContainsIncludesMinEdgesOnly)
{
    // Position then size, so it spans x 10 to 40 and y 20 to 60.
    const Rect r { 10, 20, 30, 40 };
    EXPECT_TRUE(r.Contains({ 10, 20 }));
    EXPECT_TRUE(r.Contains({ 39.9f, 59.9f }));
    EXPECT_FALSE(r.Contains({ 40, 30 }));
    EXPECT_FALSE(r.Contains({ 20, 60 }));
    EXPECT_FALSE(r.Contains({ 9.9f, 30 }));
    EXPECT_EQ(r.center(), Vector2(25, 40));
    // A negative size still has ordered edges.
    const Rect flipped { 40, 60, -30, -40 };
    // 40 - 30 = 10 is the smaller x edge; the flipped rectangle covers the same area as r.
    EXPECT_EQ(flipped.xMin(), 10.0f);
    EXPECT_EQ(flipped.yMax(), 60.0f);
    EXPECT_TRUE(flipped.Contains({ 25, 40 }));
    EXPECT_EQ(Rect::MinMaxRect(1, 2, 4, 6), Rect(1, 2, 3, 4));
    // The shared area is x 35 to 40 and y 55 to 60.
    EXPECT_TRUE(r.Overlaps({ 35, 55, 10, 10 }));
    EXPECT_FALSE(r.Overlaps({ 40, 20, 5, 5 })); // touching edges do not overlap
}
