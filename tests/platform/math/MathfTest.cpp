// Scalar helpers: wrapping, angles and the no-overshoot guarantee of SmoothDamp.
#include "platform/math/Mathf.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Engine;

// Compares scalar helpers with values worked out by hand, then runs the damping functions over
// many simulated frames. The damping loops feed each result into the next call and keep one
// velocity variable per run, which SmoothDamp reads and updates by reference, so value and
// velocity together carry the motion between frames. Overshoot and distance are asserted inside
// the loops because a brief pass beyond the target would no longer show in the final value.
TEST(MathfTest, ClampLerpAndInverseLerp)
{
    EXPECT_EQ(Mathf::Clamp(5.0f, 0.0f, 1.0f), 1.0f);
    EXPECT_EQ(Mathf::Clamp(-2, 0, 3), 0);
    EXPECT_EQ(Mathf::Clamp01(-0.5f), 0.0f);
    EXPECT_FLOAT_EQ(Mathf::Lerp(2, 4, 0.25f), 2.5f);
    EXPECT_EQ(Mathf::Lerp(2, 4, 3.0f), 4.0f);
    // Nothing limits the factor here: 2 + (4 - 2) * 3 = 8, where Lerp above stops at 4.
    EXPECT_EQ(Mathf::LerpUnclamped(2, 4, 3.0f), 8.0f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2, 4, 3), 0.5f);
    // (5 - 4) / (2 - 4) is -0.5, which clamps to 0.
    EXPECT_EQ(Mathf::InverseLerp(4, 2, 5), 0.0f); // reversed ranges clamp too
    EXPECT_EQ(Mathf::InverseLerp(3, 3, 3), 0.0f); // empty range: no division by zero
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.1f), -1.0f);
    EXPECT_FLOAT_EQ(Mathf::Deg2Rad * 180.0f, Mathf::PI);
    EXPECT_FLOAT_EQ(Mathf::Rad2Deg * Mathf::PI, 180.0f);
}

TEST(MathfTest, MoveTowardsNeverPassesTheTarget)
{
    EXPECT_EQ(Mathf::MoveTowards(0, 10, 3), 3.0f);
    EXPECT_EQ(Mathf::MoveTowards(0, -10, 3), -3.0f);
    EXPECT_EQ(Mathf::MoveTowards(9, 10, 3), 10.0f);
    // The short way from 350 to 10 is +20 degrees, so a step of 5 goes up to 355 instead of down.
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 10, 5), 355.0f);
    // A step of 50 exceeds the remaining 20, so the result is the target as given, 10 and not 370.
    EXPECT_EQ(Mathf::MoveTowardsAngle(350, 10, 50), 10.0f);
}

TEST(MathfTest, Approximately)
{
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-5f));
    // The tolerance must grow with the operands: 0.5 passes at a million, while 1e-5 next to zero
    // fails.
    EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
}

TEST(MathfTest, RepeatPingPongAndAngles)
{
    struct Case {
        float actual, expected;
    };
    // Repeat floors, so -1 becomes -1 + 3 = 2, and PingPong folds 4 back to 6 - 4 = 2. DeltaAngle
    // gives +180 for a half turn. LerpAngle does not wrap its result: 350 plus half of 20 is 360.
    const Case cases[] = {
        { Mathf::Repeat(7, 3), 1 },
        { Mathf::Repeat(-1, 3), 2 },
        { Mathf::Repeat(3, 3), 0 },
        { Mathf::Repeat(-3, 3), 0 },
        { Mathf::Repeat(5, 0), 0 },
        { Mathf::PingPong(1, 3), 1 },
        { Mathf::PingPong(4, 3), 2 },
        { Mathf::PingPong(3, 3), 3 },
        { Mathf::PingPong(-1, 3), 1 },
        { Mathf::DeltaAngle(10, 350), -20 },
        { Mathf::DeltaAngle(350, 10), 20 },
        { Mathf::DeltaAngle(0, 180), 180 },
        { Mathf::DeltaAngle(0, 540), 180 },
        { Mathf::DeltaAngle(0, -190), 170 },
        { Mathf::LerpAngle(350, 10, 0.5f), 360 },
        { Mathf::LerpAngle(10, 350, 0.5f), 0 },
        { Mathf::LerpAngle(0, 90, 2.0f), 90 },
        { Mathf::SmoothStep(0, 10, 0.5f), 5 },
        { Mathf::SmoothStep(0, 10, 2.0f), 10 },
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_NEAR(cases[i].actual, cases[i].expected, 1e-4f) << "case " << i;
    }
    // Just below a multiple of the length, floor rounding must not yield the length itself.
    EXPECT_LT(Mathf::Repeat(-1e-9f, 360.0f), 360.0f);
}

namespace {
struct DampCase {
    float start, target, smoothTime, deltaTime;
};
} // namespace

TEST(MathfTest, SmoothDampConvergesWithoutOvershoot)
{
    const DampCase cases[] = {
        { 0, 10, 0.3f, 1.0f / 60 }, { 10, 0, 0.3f, 1.0f / 60 }, { 0, 10, 0.3f, 0.5f }, { 0, 10, 0.05f, 0.25f },
        { -5, 5, 1.0f, 1.0f / 30 }, { 0, 1, 0.0f, 1.0f / 60 }, // zero smooth time still works
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(
            testing::Message() << c.start << "->" << c.target << " T=" << c.smoothTime << " dt=" << c.deltaTime);
        float value = c.start;
        float velocity = 0.0f;
        float previousDistance = std::abs(c.target - c.start);
        // The sign lets one assertion serve both directions: going from 10 to 0, a value of 2
        // gives (2 - 0) * -1 = -2, still short of the target.
        const float direction = c.target > c.start ? 1.0f : -1.0f;
        for (int frame = 0; frame < 2000; ++frame) {
            value = Mathf::SmoothDamp(value, c.target, velocity, c.smoothTime, Mathf::Infinity, c.deltaTime);
            ASSERT_LE((value - c.target) * direction, 0.0f) << "overshoot at frame " << frame;
            const float distance = std::abs(c.target - value);
            // Equality has to pass, since the distance stops shrinking once the value has arrived.
            ASSERT_LE(distance, previousDistance);
            previousDistance = distance;
        }
        EXPECT_NEAR(value, c.target, 1e-3f);
    }
}

TEST(MathfTest, SmoothDampTakesAboutSmoothTimeAndRespectsMaxSpeed)
{
    float value = 0.0f;
    float velocity = 0.0f;
    const float dt = 1.0f / 60;
    for (int frame = 0; frame < 60; ++frame)
        value = Mathf::SmoothDamp(value, 1.0f, velocity, 0.25f, Mathf::Infinity, dt);
    EXPECT_GT(value, 0.95f); // four smooth times in: nearly there

    value = 0.0f;
    velocity = 0.0f;
    float fastest = 0.0f;
    // Ten seconds at 2 units per second cover about 20 of the 100 units, so the speed limit
    // governs the whole run.
    for (int frame = 0; frame < 600; ++frame) {
        const float next = Mathf::SmoothDamp(value, 100.0f, velocity, 0.5f, 2.0f, dt);
        // Speed is taken from the change in position, so the limit is checked on real movement and
        // not on the velocity variable.
        fastest = std::max(fastest, (next - value) / dt);
        value = next;
    }
    EXPECT_LT(fastest, 2.0f * 1.01f);
    EXPECT_GT(fastest, 2.0f * 0.95f);
}

TEST(MathfTest, SmoothDampWithNoTimeChangesNothing)
{
    // The velocity starts nonzero so that a call which reset it would be noticed.
    float velocity = 3.0f;
    EXPECT_EQ(Mathf::SmoothDamp(1.0f, 5.0f, velocity, 0.3f, Mathf::Infinity, 0.0f), 1.0f);
    EXPECT_EQ(velocity, 3.0f);
    Vector3 velocity3 { 1, 2, 3 };
    EXPECT_EQ(Mathf::SmoothDamp(Vector3 { 1, 1, 1 }, Vector3 { 5, 5, 5 }, velocity3, 0.3f, Mathf::Infinity, 0.0f),
        Vector3(1, 1, 1));
    EXPECT_EQ(velocity3, Vector3(1, 2, 3));
}

TEST(MathfTest, SmoothDampVectorStaysOnTheLineAndStops)
{
    const Vector3 start { 0, 0, 0 };
    const Vector3 target { 3, -4, 12 };
    for (float dt : { 1.0f / 60, 0.4f }) {
        Vector3 value = start;
        Vector3 velocity { 0.0f };
        float previousDistance = glm::length(target - start);
        for (int frame = 0; frame < 1000; ++frame) {
            value = Mathf::SmoothDamp(value, target, velocity, 0.2f, Mathf::Infinity, dt);
            const float distance = glm::length(target - value);
            ASSERT_LE(distance, previousDistance + 1e-5f);
            // The dot product turns negative once the value lies beyond the target along the path.
            ASSERT_GE(glm::dot(target - value, target - start), -1e-4f) << "overshoot at frame " << frame;
            previousDistance = distance;
        }
        EXPECT_LT(glm::length(target - value), 1e-3f);
        // The path is 13 units long, so this cross product is 13 times the distance from the line.
        EXPECT_LT(glm::length(glm::cross(value - start, target - start)), 1e-3f);
    }
}

TEST(MathfTest, SmoothDampAngleTakesTheShortWay)
{
    float angle = 350.0f;
    float velocity = 0.0f;
    for (int frame = 0; frame < 300; ++frame) {
        angle = Mathf::SmoothDampAngle(angle, 10.0f, velocity, 0.2f, Mathf::Infinity, 1.0f / 60);
        // The angle climbs from 350 towards 370 without wrapping; the long way round would take it
        // below 350 at once.
        ASSERT_GE(angle, 349.9f);
    }
    EXPECT_NEAR(Mathf::Repeat(angle, 360.0f), 10.0f, 1e-2f);
}
