// Euler convention (z, then x, then y; left-handed, +z forward), round trips and interpolation.
#include "platform/math/Quaternion.h"

#include <gtest/gtest.h>

#include <random>

using namespace Engine;

namespace {

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Angles that differ by 360 are the same; compare on the circle.
float CircleDistance(float a, float b)
{
    float d = std::fmod(std::abs(a - b), 360.0f);
    return std::min(d, 360.0f - d);
}

struct ImageCase {
    Vector3 euler;
    Vector3 input;
    Vector3 expected;
};

} // namespace

TEST(QuaternionTest, EulerRotatesAxesAsTheFrameRequires)
{
    const ImageCase cases[] = {
        { { 0, 90, 0 }, { 0, 0, 1 }, { 1, 0, 0 } }, // yaw right: forward turns to the right
        { { 0, -90, 0 }, { 0, 0, 1 }, { -1, 0, 0 } },
        { { 0, 180, 0 }, { 0, 0, 1 }, { 0, 0, -1 } },
        { { 90, 0, 0 }, { 0, 0, 1 }, { 0, -1, 0 } }, // pitch down
        { { -90, 0, 0 }, { 0, 0, 1 }, { 0, 1, 0 } },
        { { 0, 0, 90 }, { 0, 0, 1 }, { 0, 0, 1 } }, // roll leaves forward alone
        { { 0, 0, 90 }, { 1, 0, 0 }, { 0, 1, 0 } },
        { { 90, 0, 0 }, { 0, 1, 0 }, { 0, 0, 1 } },
        // Order: x is applied before y, so x first turns (1,0,0) nowhere and y then takes it to -z.
        { { 90, 90, 0 }, { 1, 0, 0 }, { 0, 0, -1 } },
        { { 90, 90, 0 }, { 0, 0, 1 }, { 0, -1, 0 } },
        // z is applied before x: z takes +x to +y, x then takes +y to +z.
        { { 90, 0, 90 }, { 1, 0, 0 }, { 0, 0, 1 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "euler " << c.euler.x << "," << c.euler.y << "," << c.euler.z);
        ExpectNear(QuaternionFromEuler(c.euler) * c.input, c.expected);
    }
}

TEST(QuaternionTest, EulerRoundTripsInsideTheCanonicalRange)
{
    const Vector3 cases[] = {
        { 0, 0, 0 },
        { 30, 0, 0 },
        { 0, 45, 0 },
        { 0, 0, 60 },
        { 10, 20, 30 },
        { 330, 200, 5 },
        { 89, 359, 1 },
        { 271, 90, 180 },
        { 45, 135, 270 },
        { 0.5f, 0.25f, 359.5f },
    };
    for (const auto& euler : cases) {
        SCOPED_TRACE(testing::Message() << "euler " << euler.x << "," << euler.y << "," << euler.z);
        const Vector3 back = EulerFromQuaternion(QuaternionFromEuler(euler));
        EXPECT_LT(CircleDistance(back.x, euler.x), 2e-3f);
        EXPECT_LT(CircleDistance(back.y, euler.y), 2e-3f);
        EXPECT_LT(CircleDistance(back.z, euler.z), 2e-3f);
    }
}

TEST(QuaternionTest, EulerIsWrappedIntoZeroTo360)
{
    ExpectNear(EulerFromQuaternion(QuaternionFromEuler({ -30, 400, -10 })), { 330, 40, 350 }, 2e-3f);
    // A pitch past the vertical comes back as the equivalent (180 - x, y + 180, z + 180).
    ExpectNear(EulerFromQuaternion(QuaternionFromEuler({ 120, 0, 0 })), { 60, 180, 180 }, 2e-3f);
    const Vector3 identity = EulerFromQuaternion(QuaternionIdentity());
    ExpectNear(identity, { 0, 0, 0 }, 0.0f);
}

TEST(QuaternionTest, GimbalLockKeepsTheRotationAndZeroesZ)
{
    for (float x : { 90.0f, -90.0f }) {
        const Quaternion q = QuaternionFromEuler({ x, 30, 40 });
        const Vector3 euler = EulerFromQuaternion(q);
        EXPECT_EQ(euler.z, 0.0f);
        EXPECT_LT(QuaternionAngle(QuaternionFromEuler(euler), q), 0.05f);
    }
}

TEST(QuaternionTest, AnyRotationSurvivesEulerAndBack)
{
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> component(-1.0f, 1.0f);
    for (int i = 0; i < 2000; ++i) {
        const Quaternion q
            = glm::normalize(Quaternion { component(rng), component(rng), component(rng), component(rng) });
        const Vector3 euler = EulerFromQuaternion(q);
        for (int axis = 0; axis < 3; ++axis) {
            ASSERT_GE(euler[axis], 0.0f);
            ASSERT_LT(euler[axis], 360.0f);
        }
        ASSERT_LT(QuaternionAngle(QuaternionFromEuler(euler), q), 0.05f) << "sample " << i;
    }
}

TEST(QuaternionTest, AngleAxisAndAngleBetween)
{
    EXPECT_NEAR(QuaternionAngle(QuaternionIdentity(), AngleAxis(30, { 1, 0, 0 })), 30.0f, 1e-3f);
    EXPECT_NEAR(QuaternionAngle(AngleAxis(10, { 0, 1, 0 }), AngleAxis(-20, { 0, 1, 0 })), 30.0f, 1e-3f);
    // q and -q are the same rotation.
    EXPECT_NEAR(QuaternionAngle(AngleAxis(50, { 0, 0, 1 }), -AngleAxis(50, { 0, 0, 1 })), 0.0f, 1e-3f);
    // Small angles must not collapse to zero (acos of a dot near 1 would).
    EXPECT_NEAR(QuaternionAngle(QuaternionIdentity(), AngleAxis(0.05f, { 0, 1, 0 })), 0.05f, 1e-3f);
    // The axis needs no normalising by the caller; a zero axis is no rotation.
    ExpectNear(AngleAxis(90, { 0, 5, 0 }) * Vector3 { 0, 0, 1 }, { 1, 0, 0 });
    EXPECT_EQ(AngleAxis(90, { 0, 0, 0 }), QuaternionIdentity());
}

TEST(QuaternionTest, SlerpAndLerpInterpolateAlongTheShortArc)
{
    const Quaternion a = QuaternionIdentity();
    const Quaternion b = AngleAxis(90, { 0, 1, 0 });
    EXPECT_NEAR(QuaternionAngle(QuaternionSlerp(a, b, 0.5f), AngleAxis(45, { 0, 1, 0 })), 0.0f, 1e-3f);
    EXPECT_NEAR(QuaternionAngle(QuaternionSlerp(a, b, 0.25f), AngleAxis(22.5f, { 0, 1, 0 })), 0.0f, 1e-3f);
    // Clamped variants stop at the ends, unclamped ones carry on.
    EXPECT_NEAR(QuaternionAngle(QuaternionSlerp(a, b, 2.0f), b), 0.0f, 1e-3f);
    EXPECT_NEAR(QuaternionAngle(QuaternionSlerp(a, b, -1.0f), a), 0.0f, 1e-3f);
    EXPECT_NEAR(QuaternionAngle(QuaternionSlerpUnclamped(a, b, 1.5f), AngleAxis(135, { 0, 1, 0 })), 0.0f, 1e-2f);
    EXPECT_NEAR(QuaternionAngle(QuaternionLerp(a, b, 3.0f), b), 0.0f, 1e-3f);
    // Nlerp matches slerp at the middle of a symmetric arc and stays unit length.
    const Quaternion half = QuaternionLerp(a, b, 0.5f);
    EXPECT_NEAR(glm::length(half), 1.0f, 1e-6f);
    EXPECT_NEAR(QuaternionAngle(half, AngleAxis(45, { 0, 1, 0 })), 0.0f, 1e-3f);
    EXPECT_NEAR(glm::length(QuaternionLerpUnclamped(a, b, 1.5f)), 1.0f, 1e-6f);
    // The negated target is the same rotation: the path must not go the long way round.
    EXPECT_NEAR(QuaternionAngle(QuaternionSlerp(a, -b, 0.5f), AngleAxis(45, { 0, 1, 0 })), 0.0f, 1e-3f);
    EXPECT_NEAR(QuaternionAngle(QuaternionLerp(a, -b, 0.5f), AngleAxis(45, { 0, 1, 0 })), 0.0f, 1e-3f);
}

TEST(QuaternionTest, RotateTowardsStepsWithoutPassingTheTarget)
{
    const Quaternion target = AngleAxis(90, { 0, 1, 0 });
    EXPECT_NEAR(
        QuaternionAngle(RotateTowards(QuaternionIdentity(), target, 30), AngleAxis(30, { 0, 1, 0 })), 0.0f, 1e-2f);
    EXPECT_NEAR(QuaternionAngle(RotateTowards(QuaternionIdentity(), target, 500), target), 0.0f, 1e-3f);
}

TEST(QuaternionTest, LookRotationFacesForwardWithUpKept)
{
    ExpectNear(EulerFromQuaternion(LookRotation({ 1, 0, 0 })), { 0, 90, 0 }, 1e-3f);
    ExpectNear(EulerFromQuaternion(LookRotation({ 0, 0, -1 })), { 0, 180, 0 }, 1e-3f);
    const Vector3 forward = glm::normalize(Vector3 { 1, -2, 3 });
    const Quaternion q = LookRotation(forward * 4.0f);
    ExpectNear(q * Vector3 { 0, 0, 1 }, forward);
    EXPECT_NEAR((q * Vector3 { 1, 0, 0 }).y, 0.0f, 1e-5f); // no roll: right stays horizontal
    EXPECT_GT((q * Vector3 { 0, 1, 0 }).y, 0.0f);
    // A custom up rolls the frame.
    ExpectNear(LookRotation({ 0, 0, 1 }, { 1, 0, 0 }) * Vector3 { 0, 1, 0 }, { 1, 0, 0 });
    // Degenerate inputs stay finite.
    ExpectNear(LookRotation({ 0, 1, 0 }) * Vector3 { 0, 0, 1 }, { 0, 1, 0 });
    EXPECT_EQ(LookRotation({ 0, 0, 0 }), QuaternionIdentity());
}

TEST(QuaternionTest, FromToRotationIncludingOpposites)
{
    ExpectNear(FromToRotation({ 0, 0, 1 }, { 1, 0, 0 }) * Vector3 { 0, 0, 1 }, { 1, 0, 0 });
    ExpectNear(FromToRotation({ 0, 0, 2 }, { 0, 0, -3 }) * Vector3 { 0, 0, 1 }, { 0, 0, -1 });
    ExpectNear(FromToRotation({ 1, 0, 0 }, { -1, 0, 0 }) * Vector3 { 1, 0, 0 }, { -1, 0, 0 });
}
