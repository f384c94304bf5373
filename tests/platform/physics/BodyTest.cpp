// Bodies under simulation: landing, layers letting bodies pass, kinematic switches,
// gravity, poses with offset colliders, and the fixed-step accumulator.
#include "PhysicsTestWorld.h"

#include <gtest/gtest.h>

#include <limits>

namespace Engine {
namespace {
using namespace PhysicsTest;

// Runs small physics worlds for a set number of steps and compares poses, velocities and collision
// events with values from simple mechanics. Most tests place bodies, step the world and read the
// state back through handles. An EventLog gathers collisions over many steps and so must exist
// before the contact it is meant to record. Parameterised cases cover shapes, layer rules and
// frame times; the expected figures rest on a fixed step of 0.02 seconds.
struct LandingCase {
    const char* name;
    ColliderShape shape;
    float restHeight; // of the body's origin above the floor
};

class Landing : public ::testing::TestWithParam<LandingCase> { };

TEST_P(Landing, FallsRestsOnTopAndBeginsOnce)
{
    const LandingCase& c = GetParam();
    PhysicsWorld world;
    const Placed floor = AddFloor(world);
    const Placed body = AddBody(world, BodyType::Dynamic, { 1.0f, 3.0f, -2.0f }, c.shape, 0, false, 7);
    // Attached before the first step, so the landing cannot be missed.
    EventLog log(world);

    int begunInLists = 0;
    for (int i = 0; i < 100; ++i) {
        world.Step();
        // The list is read after every step and summed; a resting body that was reported again
        // would push the total above one.
        begunInLists += static_cast<int>(world.CollisionsBegun().size());
    }

    const Pose pose = world.GetPose(body.body);
    EXPECT_NEAR(pose.position.y, c.restHeight, 0.03f);
    EXPECT_NEAR(pose.position.x, 1.0f, 0.1f);
    EXPECT_NEAR(pose.position.z, -2.0f, 0.1f);
    EXPECT_LT(glm::length(world.GetVelocity(body.body)), 0.05f);

    ASSERT_EQ(log.collisions.size(), 1u);
    EXPECT_EQ(begunInLists, 1);
    Collision hit = log.collisions.front();
    // The event may name either collider first, so it is turned round when needed to describe the
    // contact from the falling body's side.
    if (hit.collider != body.collider)
        hit = hit.Swapped();
    EXPECT_EQ(hit.collider, body.collider);
    EXPECT_EQ(hit.otherCollider, floor.collider);
    EXPECT_EQ(hit.body, body.body);
    EXPECT_EQ(hit.userId, 7u);
    EXPECT_EQ(hit.otherUserId, 1u);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f); // from the floor up into the falling body
    EXPECT_NEAR(hit.point.y, 0.0f, 0.1f); // less half a step's sinking at impact speed
    // Fell about 3 - restHeight: the floor rushes up at the body at roughly sqrt(2 g h).
    const float impact = std::sqrt(2.0f * 9.81f * (3.0f - c.restHeight));
    // Positive because it is the floor's velocity as seen from the body. A drop of 2.5 gives
    // sqrt(2 * 9.81 * 2.5), about 7.0.
    EXPECT_NEAR(hit.relativeVelocity.y, impact, 0.3f);
}

// Rest heights follow from the shapes: the lying capsule rests on its radius, 0.3, and the offset
// sphere has its centre 1 above the origin, so the origin ends at 0.5 - 1 = -0.5.
INSTANTIATE_TEST_SUITE_P(Shapes, Landing,
    ::testing::Values(LandingCase { "Sphere", ColliderShape::Sphere(0.5f), 0.5f },
        LandingCase { "Box", ColliderShape::Box({ 1.0f, 1.0f, 1.0f }), 0.5f },
        LandingCase { "LyingCapsule", ColliderShape::Capsule(0.3f, 2.0f, Axis::X), 0.3f },
        LandingCase { "OffsetSphere", ColliderShape::Sphere(0.5f, { 0.0f, 1.0f, 0.0f }), -0.5f }),
    [](const auto& info) { return info.param.name; });

struct MatrixCase {
    const char* name;
    bool collide;
    // Chooses whether the rule is set before the colliders exist or after they have already been
    // simulated for a step.
    bool setAfterCreation;
};

class LayerMatrix : public ::testing::TestWithParam<MatrixCase> { };

TEST_P(LayerMatrix, DisabledPairFallsThrough)
{
    const MatrixCase& c = GetParam();
    PhysicsWorld world;
    if (!c.setAfterCreation)
        world.SetLayerCollision(3, 9, c.collide);
    AddFloor(world, 3);
    const Placed ball = AddBody(world, BodyType::Dynamic, { 0, 2, 0 }, ColliderShape::Sphere(0.5f), 9);
    if (c.setAfterCreation) {
        world.Step();
        // The layers are passed in the opposite order to the call above, since the rule has to
        // hold for the pair either way round.
        world.SetLayerCollision(9, 3, c.collide);
    }
    EventLog log(world);
    StepSeconds(world, 2.0f);

    EXPECT_EQ(world.GetLayerCollision(3, 9), c.collide);
    EXPECT_EQ(world.GetLayerCollision(9, 3), c.collide);
    if (c.collide) {
        EXPECT_NEAR(world.GetPose(ball.body).position.y, 0.5f, 0.03f);
        EXPECT_EQ(log.collisions.size(), 1u);
    } else {
        // Two seconds of free fall cover almost 20 units, so a ball that met no floor is far below
        // this limit.
        EXPECT_LT(world.GetPose(ball.body).position.y, -5.0f);
        EXPECT_TRUE(log.collisions.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, LayerMatrix,
    ::testing::Values(MatrixCase { "Collide", true, false }, MatrixCase { "Pass", false, false },
        MatrixCase { "PassSetLater", false, true }),
    [](const auto& info) { return info.param.name; });

TEST(LayerMatrix, OtherLayersStillCollide)
{
    PhysicsWorld world;
    world.SetLayerCollision(3, 9, false);
    AddFloor(world, 3);
    // Layer 4 is not part of the disabled pair, so its contact with layer 3 has to survive.
    const Placed ball = AddBody(world, BodyType::Dynamic, { 0, 2, 0 }, ColliderShape::Sphere(0.5f), 4);
    StepSeconds(world, 2.0f);
    EXPECT_NEAR(world.GetPose(ball.body).position.y, 0.5f, 0.03f);
}

TEST(Kinematic, HoldsUntilSwitchedThenFliesWithSetVelocity)
{
    PhysicsWorld world;
    const Placed role = AddBody(world, BodyType::Kinematic, { 0, 5, 0 }, ColliderShape::Capsule(0.3f, 1.8f));
    StepSeconds(world, 1.0f);
    EXPECT_TRUE(world.IsKinematic(role.body));
    EXPECT_NEAR(world.GetPose(role.body).position.y, 5.0f, 1e-5f);

    // A knocked-off rival: dynamic, then thrown sideways and up.
    world.SetKinematic(role.body, false);
    EXPECT_EQ(world.GetBodyType(role.body), BodyType::Dynamic);
    world.SetVelocity(role.body, { -10.0f, 10.0f, 0.0f });
    world.Step();
    const glm::vec3 v = world.GetVelocity(role.body);
    EXPECT_NEAR(v.x, -10.0f, 1e-3f);
    // One step of gravity is already included: 10 - 9.81 * 0.02 is about 9.8.
    EXPECT_NEAR(v.y, 10.0f - 9.81f * PhysicsWorld::FixedStep, 1e-3f);
    // One step at -10 moves the body about -0.2.
    EXPECT_LT(world.GetPose(role.body).position.x, -0.15f);

    world.SetKinematic(role.body, true);
    // Taken after the switch, so any drift from the earlier throw would show as a difference.
    const Pose held = world.GetPose(role.body);
    StepSeconds(world, 0.5f);
    EXPECT_NEAR(glm::length(world.GetPose(role.body).position - held.position), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::length(world.GetVelocity(role.body)), 0.0f, 1e-5f);
}

TEST(Kinematic, StaticBodiesRefuseTheSwitch)
{
    PhysicsWorld world;
    const Placed floor = AddFloor(world);
    // Both values are tried, because either one could turn the floor into a movable body.
    world.SetKinematic(floor.body, false);
    world.SetKinematic(floor.body, true);
    EXPECT_EQ(world.GetBodyType(floor.body), BodyType::Static);
}

TEST(Kinematic, MovedBodyPushesAndCollidesOnce)
{
    PhysicsWorld world;
    AddFloor(world);
    const Placed ball = AddBody(world, BodyType::Dynamic, { 0, 0.5f, 0 }, ColliderShape::Sphere(0.5f));
    const Placed pusher = AddBody(world, BodyType::Kinematic, { -3, 0.5f, 0 }, ColliderShape::Box({ 1, 1, 1 }));
    StepSeconds(world, 0.5f);
    EventLog log(world);
    // 2.5 m/s; the faces meet after 40 steps, then six steps of pushing.
    for (int i = 0; i < 46; ++i) {
        // 0.05 per step of 0.02 seconds is 2.5 m/s. The faces start 2 units apart, which makes 40
        // steps, and six more push the ball about 0.3.
        world.SetPose(pusher.body, { { -3.0f + 0.05f * static_cast<float>(i + 1), 0.5f, 0.0f }, {} });
        world.Step();
    }
    EXPECT_GT(world.GetPose(ball.body).position.x, 0.2f);
    int withPusher = 0;
    for (Collision c : log.collisions) {
        // The ball also touches the floor, so contacts without the pusher are left out of the
        // count.
        if (c.body != pusher.body && c.otherBody != pusher.body)
            continue;
        ++withPusher;
        if (c.body != ball.body)
            c = c.Swapped();
        // No velocity was ever set on the pusher; the 2.5 has to come from its successive poses.
        EXPECT_NEAR(c.relativeVelocity.x, 2.5f, 0.1f); // the pusher closing in on the ball
        EXPECT_NEAR(c.normal.x, 1.0f, 1e-3f);
    }
    EXPECT_EQ(withPusher, 1);
}

TEST(Gravity, OffBodyKeepsItsVelocity)
{
    PhysicsWorld world;
    BodyDesc desc;
    desc.useGravity = false;
    desc.pose.position = { 0, 10, 0 };
    const BodyHandle body = world.CreateBody(desc);
    ColliderDesc collider;
    collider.shape = ColliderShape::Sphere(0.5f);
    const ColliderHandle sphere = world.CreateCollider(body, collider);
    ASSERT_FALSE(sphere.IsNull());
    world.SetVelocity(body, { 1, 0, 0 });
    StepSeconds(world, 1.0f);
    // One second at 1 m/s; the tight tolerance also rules out noticeable damping.
    EXPECT_NEAR(world.GetPose(body).position.x, 1.0f, 1e-3f);
    EXPECT_NEAR(world.GetPose(body).position.y, 10.0f, 1e-5f);

    world.SetUseGravity(body, true);
    EXPECT_TRUE(world.UsesGravity(body));
    world.Step();
    // A single step of gravity gives about -0.196.
    EXPECT_LT(world.GetVelocity(body).y, -0.1f);
}

TEST(Pose, BodyFrameSurvivesOffsetCollidersAndRebuilds)
{
    PhysicsWorld world;
    // Without gravity the final step leaves the body where it was put, so every pose can be
    // compared directly.
    world.SetGravity({ 0, 0, 0 });
    BodyDesc desc;
    desc.pose = { { 1, 2, 3 }, glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0)) };
    const BodyHandle body = world.CreateBody(desc);
    ColliderDesc a;
    a.shape = ColliderShape::Box({ 1, 1, 1 }, { 0, 1, 0 });
    ColliderDesc b;
    b.shape = ColliderShape::Sphere(0.4f);
    // One collider is offset through its shape and the other through its local pose; GetPose must
    // report the body's own origin in both cases.
    b.localPose.position = { 2, 0, 0 };
    const ColliderHandle first = world.CreateCollider(body, a);
    const ColliderHandle second = world.CreateCollider(body, b);

    auto expectPose = [&](const Pose& expected) {
        const Pose actual = world.GetPose(body);
        EXPECT_NEAR(glm::length(actual.position - expected.position), 0.0f, 1e-4f);
        // The absolute value is needed because q and -q are the same rotation.
        EXPECT_NEAR(std::abs(glm::dot(actual.rotation, expected.rotation)), 1.0f, 1e-5f);
    };
    expectPose(desc.pose);
    world.SetColliderEnabled(second, false);
    expectPose(desc.pose);
    const Pose moved { { -4, 0, 9 }, glm::angleAxis(glm::radians(-70.0f), glm::normalize(glm::vec3(1, 1, 0))) };
    world.SetPose(body, moved);
    expectPose(moved);
    // The second collider is still disabled here, so the body has no enabled collider until the
    // next call, and its pose must outlast that.
    world.DestroyCollider(first);
    world.SetColliderEnabled(second, true);
    world.Step();
    expectPose(moved);
}

TEST(Pose, MovingAStaticBodyWakesWhatRestsOnIt)
{
    PhysicsWorld world;
    const Placed board = AddFloor(world);
    const Placed role = AddBody(world, BodyType::Dynamic, { 0, 0.5f, 0 }, ColliderShape::Sphere(0.5f));
    StepSeconds(world, 4.0f); // resting long enough to fall asleep
    world.SetPose(board.body, { { 0, -2.5f, 0 }, {} });
    StepSeconds(world, 1.0f);
    // The floor drops by 2, so the ball should go from 0.5 to -1.5, a fall of about 0.64 seconds.
    // A body left asleep would still be at 0.5.
    EXPECT_NEAR(world.GetPose(role.body).position.y, -1.5f, 0.05f);
}

TEST(Mass, HeavierBodyIsPushedLess)
{
    PhysicsWorld world;
    world.SetGravity({ 0, 0, 0 });
    const Placed light = AddBody(world, BodyType::Dynamic, { -1, 0, 0 }, ColliderShape::Sphere(0.5f));
    const Placed heavy = AddBody(world, BodyType::Dynamic, { 1, 0, 0 }, ColliderShape::Sphere(0.5f));
    world.SetMass(heavy.body, 10.0f);
    // The refused value must leave the mass of 1 in place, which the momentum sum below relies on.
    world.SetMass(light.body, -1.0f); // refused
    EXPECT_FLOAT_EQ(world.Mass(heavy.body), 10.0f);
    EXPECT_FLOAT_EQ(world.Mass(light.body), 1.0f);
    world.SetVelocity(light.body, { 5, 0, 0 });
    // The surfaces are 1 unit apart and close at 5 m/s, so they meet after about 0.2 seconds.
    StepSeconds(world, 0.5f);
    const float vLight = world.GetVelocity(light.body).x;
    const float vHeavy = world.GetVelocity(heavy.body).x;
    // Even if the two moved on together, the heavy body would reach 5 / 11, about 0.45.
    EXPECT_GT(vHeavy, 0.3f);
    // Momentum is kept: 1 * 5 = vLight + 10 * vHeavy.
    EXPECT_NEAR(vLight + 10.0f * vHeavy, 5.0f, 0.05f);
}

struct AdvanceCase {
    const char* name;
    std::vector<float> frames;
    int expectedSteps;
};

class Accumulator : public ::testing::TestWithParam<AdvanceCase> { };

TEST_P(Accumulator, RunsTheStepsThatFit)
{
    const AdvanceCase& c = GetParam();
    PhysicsWorld world;
    int steps = 0;
    for (float dt : c.frames) {
        const int ran = world.Advance(dt);
        // The cap applies to each call, not to the total over all frames.
        EXPECT_LE(ran, PhysicsWorld::MaxStepsPerAdvance);
        steps += ran;
    }
    EXPECT_EQ(steps, c.expectedSteps);
    EXPECT_GE(world.PendingTime(), 0.0f);
    // Less than one step may remain, even after a stall, so time beyond the cap is dropped and not
    // carried over.
    EXPECT_LT(world.PendingTime(), PhysicsWorld::FixedStep);
}

// A one-second stall holds 50 steps but runs 8, and the frame after it adds just one, giving 9.
// Negative and NaN times add nothing; the NaN case follows with 0.02 to show that the stored time
// is still usable.
INSTANTIATE_TEST_SUITE_P(Frames, Accumulator,
    ::testing::Values(AdvanceCase { "OneStep", { 0.02f }, 1 }, AdvanceCase { "TwoHalves", { 0.01f, 0.01f }, 1 },
        AdvanceCase { "SixtyHertzSecond", std::vector<float>(60, 1.0f / 60.0f), 50 },
        AdvanceCase { "ThirtyHertzSecond", std::vector<float>(30, 1.0f / 30.0f), 50 },
        AdvanceCase { "StallIsCapped", { 1.0f }, 8 }, AdvanceCase { "StallThenFrame", { 1.0f, 0.02f }, 9 },
        AdvanceCase { "Zero", { 0.0f }, 0 }, AdvanceCase { "Negative", { -0.5f }, 0 },
        AdvanceCase { "NotANumber", { std::numeric_limits<float>::quiet_NaN(), 0.02f }, 1 }),
    [](const auto& info) { return info.param.name; });

TEST(Accumulator, EventsCoverEveryStepOfTheCall)
{
    PhysicsWorld world;
    AddFloor(world);
    // The ball starts 0.02 above contact and lands within the first few of the eight steps, so its
    // event must still be listed when the call returns.
    AddBody(world, BodyType::Dynamic, { 0, 0.52f, 0 }, ColliderShape::Sphere(0.5f));
    EXPECT_EQ(world.Advance(0.16f), 8);
    EXPECT_EQ(world.CollisionsBegun().size(), 1u);
    EXPECT_EQ(world.Advance(0.16f), 8);
    // The ball is still resting on the floor, but the contact began in the earlier call, so the
    // new list is empty.
    EXPECT_TRUE(world.CollisionsBegun().empty());
}

} // namespace
} // namespace Engine
