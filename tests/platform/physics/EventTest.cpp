// Contact events: triggers entered and left once per pass, disabled colliders silent,
// the right collider named on multi-collider bodies, and changes made from inside
// callbacks (destroying, disabling, creating, unregistering) held back safely.
#include "PhysicsTestWorld.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {
using namespace PhysicsTest;

// Builds a small world for each test, steps it and checks which trigger and collision events come
// out. Events are read in two ways: from callbacks, which EventLog or a test's own lambdas receive
// during Step, and from the world's TriggerEnters and TriggerExits lists, which hold the events of
// the latest step. A recorder therefore has to be registered before the steps it should hear, and
// the lists have to be read after every step that matters. The Delivery tests change the world
// from inside a callback, then check both what the callback sees at once and what is left after
// Step returns.
struct PassCase {
    const char* name;
    // Shape of the solid body, whichever of the two bodies does the moving.
    ColliderShape mover;
    bool triggerMoves; // else the solid body moves through a still trigger
};

class TriggerPass : public ::testing::TestWithParam<PassCase> { };

// Something moves from z = -3 to z = +3 through the other, 0.1 per step.
TEST_P(TriggerPass, EntersOnceAndExitsOnce)
{
    const PassCase& c = GetParam();
    PhysicsWorld world;
    const ColliderShape zone = ColliderShape::Box({ 1, 1, 1 });
    // The mover is kinematic and the other body static, so gravity and contacts push neither of
    // them and the path is just what SetPose gives. The trigger sits on layer 2 and the solid on
    // layer 0, so the case also needs those two layers to meet by default. The ids 10 and 20 tell
    // the two sides apart in the events.
    const Placed trigger = c.triggerMoves ? AddBody(world, BodyType::Kinematic, { 0, 0, -3 }, zone, 2, true, 10)
                                          : AddBody(world, BodyType::Static, { 0, 0, 0 }, zone, 2, true, 10);
    const Placed solid = c.triggerMoves ? AddBody(world, BodyType::Static, { 0, 0, 0 }, c.mover, 0, false, 20)
                                        : AddBody(world, BodyType::Kinematic, { 0, 0, -3 }, c.mover, 0, false, 20);
    const BodyHandle moving = c.triggerMoves ? trigger.body : solid.body;
    EventLog log(world);

    int enterStep = -1, exitStep = -1, listEnters = 0, listExits = 0;
    for (int i = 0; i < 60; ++i) {
        // Step 0 puts the mover at z = -2.9 and step 59 at z = 3.0, so it starts and ends clear of
        // the other body.
        world.SetPose(moving, { { 0.0f, 0.0f, -3.0f + 0.1f * static_cast<float>(i + 1) }, {} });
        world.Step();
        // The lists cover a single step, so they are summed here. An enter repeated while the
        // bodies still overlap would push the sum above 1.
        listEnters += static_cast<int>(world.TriggerEnters().size());
        listExits += static_cast<int>(world.TriggerExits().size());
        if (!world.TriggerEnters().empty())
            enterStep = i;
        if (!world.TriggerExits().empty())
            exitStep = i;
    }
    // These stop the test on a wrong count, since front() on an empty vector below would be
    // undefined.
    ASSERT_EQ(log.enters.size(), 1u);
    ASSERT_EQ(log.exits.size(), 1u);
    EXPECT_EQ(listEnters, 1);
    EXPECT_EQ(listExits, 1);
    EXPECT_LT(enterStep, exitStep);
    // Touching for about the combined depth (1 + mover's depth) over 0.1 per step.
    EXPECT_GT(exitStep - enterStep, 10);
    // Both events must name the pair the same way round, trigger first, even in the case where the
    // trigger is the one that moves.
    for (const TriggerEvent& e : { log.enters.front(), log.exits.front() }) {
        EXPECT_EQ(e.trigger, trigger.collider);
        EXPECT_EQ(e.triggerBody, trigger.body);
        EXPECT_EQ(e.triggerUserId, 10u);
        EXPECT_EQ(e.other, solid.collider);
        EXPECT_EQ(e.otherBody, solid.body);
        EXPECT_EQ(e.otherUserId, 20u);
    }
    // An overlap with a trigger is not a collision, so the same pass must leave the collision
    // callback silent.
    EXPECT_TRUE(log.collisions.empty());
}

// Expected overlap in steps: the 0.5 deep boxes give (1 + 0.5) / 0.1 = 15, the sphere (1 + 0.6) /
// 0.1 = 16 and the capsule 15, all well over the limit of 10 in the test. LargerThanTrigger is 3 x
// 3 across, so it swallows the whole trigger instead of passing through its middle. The names
// become test name suffixes, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Movers, TriggerPass,
    ::testing::Values(PassCase { "Box", ColliderShape::Box({ 0.5f, 0.5f, 0.5f }), false },
        PassCase { "Sphere", ColliderShape::Sphere(0.3f), false },
        PassCase { "Capsule", ColliderShape::Capsule(0.25f, 1.8f, Axis::Y), false },
        PassCase { "LargerThanTrigger", ColliderShape::Box({ 3, 3, 0.5f }), false },
        PassCase { "TriggerOverStaticBox", ColliderShape::Box({ 0.5f, 0.5f, 0.5f }), true }),
    [](const auto& info) { return info.param.name; });

// The zone spans y = 0 to 2 and the ball starts above it with its lowest point at 3.5. It comes to
// rest with its centre at 0.5, still inside. The floor touches the zone's underside, but both are
// static, so the ball's enter is the one expected.
TEST(Trigger, FallingBodyEntersAndStays)
{
    PhysicsWorld world;
    AddFloor(world);
    const Placed zone = AddBody(world, BodyType::Static, { 0, 1, 0 }, ColliderShape::Box({ 4, 2, 4 }), 0, true);
    AddBody(world, BodyType::Dynamic, { 0, 4, 0 }, ColliderShape::Sphere(0.5f));
    EventLog log(world);
    StepSeconds(world, 5.0f); // long enough for the ball to fall asleep inside
    ASSERT_EQ(log.enters.size(), 1u);
    EXPECT_EQ(log.enters.front().trigger, zone.collider);
    // A body that stops moving or sleeps inside a trigger has not left it.
    EXPECT_TRUE(log.exits.empty());
    EXPECT_EQ(log.collisions.size(), 1u); // with the floor
}

// The two boxes overlap from the start and neither moves, so an enter here could come from nothing
// but a static pair.
TEST(Trigger, StaticCollidersAreIgnoredByStaticTriggers)
{
    PhysicsWorld world;
    AddBody(world, BodyType::Static, { 0, 0, 0 }, ColliderShape::Box({ 2, 2, 2 }), 0, true);
    AddBody(world, BodyType::Static, { 0, 0, 0 }, ColliderShape::Box({ 1, 1, 1 }));
    EventLog log(world);
    StepSeconds(world, 0.2f);
    EXPECT_TRUE(log.enters.empty());
}

class DisabledTrigger : public ::testing::Test {
protected:
    DisabledTrigger()
    {
        trigger = AddBody(world, BodyType::Static, { 0, 0, 0 }, ColliderShape::Box({ 1, 1, 1 }), 0, true);
        mover = AddBody(world, BodyType::Kinematic, { 0, 0, -3 }, ColliderShape::Sphere(0.3f));
    }
    // Pairs one pose with one step, so each call gives the world a single chance to raise events
    // for the new place.
    void MoveTo(float z)
    {
        world.SetPose(mover.body, { { 0, 0, z }, {} });
        world.Step();
    }
    PhysicsWorld world;
    Placed trigger, mover;
    // Must stay below world, because its initialiser registers callbacks there and members are
    // built in the order they are declared. It is already listening when the constructor body adds
    // the two bodies.
    EventLog log { world };
};

TEST_F(DisabledTrigger, RaisesNothingWhileDisabled)
{
    world.SetColliderEnabled(trigger.collider, false);
    EXPECT_FALSE(world.IsColliderEnabled(trigger.collider));
    // Steps of 0.1 put the sphere inside the overlap range many times, so silence cannot come from
    // jumping over the trigger.
    for (float z = -3.0f; z <= 3.0f; z += 0.1f)
        MoveTo(z);
    EXPECT_TRUE(log.enters.empty());
    EXPECT_TRUE(log.exits.empty());
}

TEST_F(DisabledTrigger, LeavesSilentlyAndReentersWhenEnabledInside)
{
    MoveTo(0.0f);
    ASSERT_EQ(log.enters.size(), 1u);
    // Disabling happens while the sphere is inside. The world drops the pair without an exit, so
    // moving out and back in below leaves the counts at one enter and no exits.
    world.SetColliderEnabled(trigger.collider, false);
    MoveTo(3.0f);
    MoveTo(0.0f);
    EXPECT_EQ(log.enters.size(), 1u);
    EXPECT_TRUE(log.exits.empty());

    world.SetColliderEnabled(trigger.collider, true);
    // The sphere was already inside when the trigger came back, and that counts as a new enter on
    // the next step. Enters are now 2 with no exit between them, so a listener must not expect the
    // two kinds to balance when colliders are switched off.
    MoveTo(0.05f);
    EXPECT_EQ(log.enters.size(), 2u);
    MoveTo(3.0f);
    // The first exit of the whole test: leaving is reported again once the trigger is enabled.
    EXPECT_EQ(log.exits.size(), 1u);
}

// Same rule as for a disabled collider, but switched on the moving body: its overlap ends without
// an exit, and enabling it while it is still inside raises a second enter.
TEST_F(DisabledTrigger, DisabledBodyTakesItsCollidersOut)
{
    MoveTo(0.0f);
    world.SetBodyEnabled(mover.body, false);
    MoveTo(0.05f);
    EXPECT_TRUE(log.exits.empty());
    world.SetBodyEnabled(mover.body, true);
    MoveTo(0.1f);
    EXPECT_EQ(log.enters.size(), 2u);
}

TEST(Collisions, DisabledColliderLetsBodiesThroughSilently)
{
    PhysicsWorld world;
    const Placed floor = AddFloor(world);
    world.SetColliderEnabled(floor.collider, false);
    const Placed ball = AddBody(world, BodyType::Dynamic, { 0, 2, 0 }, ColliderShape::Sphere(0.5f));
    EventLog log(world);
    StepSeconds(world, 2.0f);
    // Two seconds of free fall cover about 0.5 * 9.81 * 4 = 19.6 m, so a ball that met nothing is
    // near y = -17.6. The limit of -5 only has to rule out a stop at the floor.
    EXPECT_LT(world.GetPose(ball.body).position.y, -5.0f);
    EXPECT_TRUE(log.collisions.empty());
}

// Two bodies with two colliders each touch in two places. Each collision must name the colliders
// that met and not just some collider of the right body.
TEST(Collisions, NameTheColliderThatWasHit)
{
    PhysicsWorld world;
    const BodyHandle board = world.CreateBody({ .type = BodyType::Static });
    ColliderDesc left;
    // The left half covers x = -3 to -1 and the right half x = 1 to 3, both with their top at y =
    // 0. The gap between them keeps each ball over one half.
    left.shape = ColliderShape::Box({ 2, 1, 2 }, { -2, -0.5f, 0 });
    ColliderDesc right = left;
    right.shape.center = { 2, -0.5f, 0 };
    right.userId = 2;
    ASSERT_FALSE(world.CreateCollider(board, left).IsNull());
    const ColliderHandle rightCollider = world.CreateCollider(board, right);

    // A dynamic body of two spheres, one above each half of the board.
    const BodyHandle dumbbell = world.CreateBody({ .pose = { { 0, 2, 0 }, {} } });
    ColliderDesc ballA;
    ballA.shape = ColliderShape::Sphere(0.4f, { -2, 0, 0 });
    ColliderDesc ballB;
    ballB.shape = ColliderShape::Sphere(0.4f, { 2, 0, 0 });
    ballB.userId = 9;
    const ColliderHandle a = world.CreateCollider(dumbbell, ballA);
    const ColliderHandle b = world.CreateCollider(dumbbell, ballB);
    EventLog log(world);
    StepSeconds(world, 2.0f);

    // Resting height of the body's origin is the ball radius, since the balls are centred at the
    // body's own height.
    EXPECT_NEAR(world.GetPose(dumbbell).position.y, 0.4f, 0.03f);
    ASSERT_EQ(log.collisions.size(), 2u);
    int rightPairs = 0;
    // Taken by value because the loop may replace it with its swapped form.
    for (Collision c : log.collisions) {
        // Which body comes first in a collision is not something to rely on. Swapping puts the
        // dumbbell on the near side, so the checks below can be written one way round.
        if (c.body != dumbbell)
            c = c.Swapped();
        EXPECT_TRUE(c.collider == a || c.collider == b);
        if (c.collider == b) {
            EXPECT_EQ(c.otherCollider, rightCollider);
            EXPECT_EQ(c.userId, 9u);
            EXPECT_EQ(c.otherUserId, 2u);
            // The ball sits 2 along x from a body at x = 0, so the point must be in world space
            // and under that ball.
            EXPECT_NEAR(c.point.x, 2.0f, 0.05f);
            ++rightPairs;
        } else {
            EXPECT_NE(c.otherCollider, rightCollider);
        }
    }
    // With two collisions in total and one of them from ball b, the other has to be ball a on the
    // left half.
    EXPECT_EQ(rightPairs, 1);
}

// --- Changes made while events are being delivered ---------------------------------------

TEST(Delivery, DestroyingFromACallbackIsSafeAndImmediate)
{
    PhysicsWorld world;
    const Placed zone = AddBody(world, BodyType::Static, { 0, 0, 0 }, ColliderShape::Box({ 2, 2, 2 }), 0, true);
    const Placed a = AddBody(world, BodyType::Kinematic, { 0, 0, 0 }, ColliderShape::Sphere(0.3f));
    const Placed b = AddBody(world, BodyType::Kinematic, { 0.2f, 0, 0 }, ColliderShape::Sphere(0.3f));

    int calls = 0, laterCalls = 0;
    BodyHandle spawned;
    // Both spheres are inside the zone at the first step, so two enters are waiting when this runs
    // for the first of them. It destroys the zone, which both events refer to, and so decides what
    // happens to the remaining deliveries.
    auto first = world.AddTriggerEnterCallback([&](const TriggerEvent& e) {
        ++calls;
        // Whichever enters first takes the other one and the trigger with it.
        world.DestroyBody(e.otherBody == a.body ? b.body : a.body);
        world.DestroyBody(zone.body);
        // Handles turn invalid at once, inside the callback, and not when Step ends.
        EXPECT_FALSE(world.IsValid(zone.body));
        EXPECT_FALSE(world.IsValid(zone.collider));
        // The ray runs down x = -0.9, inside the zone's 2 wide box but left of both spheres, which
        // reach no further than x = -0.3. Triggers are asked for, so a zone that was still present
        // would be hit.
        EXPECT_FALSE(world.Raycast({ -0.9f, 5, 0 }, { 0, -1, 0 }, 10.0f, AllPhysicsLayers, TriggerQuery::Hit));
        spawned = AddBody(world, BodyType::Static, { 0, -3, 0 }, ColliderShape::Box({ 1, 1, 1 })).body;
    });
    // Registered second, so it comes after the callback that destroys the zone.
    auto second = world.AddTriggerEnterCallback([&](const TriggerEvent&) { ++laterCalls; });
    world.Step();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(laterCalls, 0); // its trigger was gone before its turn
    EXPECT_EQ(world.TriggerEnters().size(), 2u); // the list keeps what happened
    EXPECT_FALSE(world.IsValid(zone.body));
    // Either sphere may enter first, so the test counts survivors and does not name one.
    EXPECT_EQ(world.IsValid(a.body) + world.IsValid(b.body), 1);
    ASSERT_TRUE(world.IsValid(spawned));
    const auto below = world.Raycast({ 0, -1, 0 }, { 0, -1, 0 }, 10.0f);
    ASSERT_TRUE(below.has_value());
    // The new box is centred at y = -3 and 1 high, so its top is at -2.5, which is 1.5 below the
    // ray's start at -1.
    EXPECT_NEAR(below->distance, 1.5f, 1e-3f);

    StepSeconds(world, 0.2f);
    EXPECT_EQ(calls, 1);
    // Destroying a trigger raises no exit for the sphere that was still inside it.
    EXPECT_TRUE(world.TriggerExits().empty());
    world.RemoveCallback(first);
    world.RemoveCallback(second);
}

TEST(Delivery, RaysFromACallbackSkipWhatWasJustRemoved)
{
    PhysicsWorld world;
    AddFloor(world);
    const Placed ball = AddBody(world, BodyType::Dynamic, { 0, 0.55f, 0 }, ColliderShape::Sphere(0.5f));
    const Placed wall = AddBody(world, BodyType::Static, { 0, 0, 5 }, ColliderShape::Box({ 1, 1, 1 }));
    int calls = 0;
    auto id = world.AddCollisionBeginCallback([&](const Collision&) {
        ++calls;
        world.DestroyBody(ball.body);
        world.SetColliderEnabled(wall.collider, false);
        // The ray starts at y = 3 and ends at y = 0.1, just above the floor, so the ball is the
        // one thing it could meet.
        EXPECT_FALSE(world.Raycast({ 0, 3, 0 }, { 0, -1, 0 }, 2.9f).has_value()); // the ball
        // The wall's near face is at z = 4.5, well within reach. It was disabled and not
        // destroyed, so this covers the other way a collider drops out.
        EXPECT_FALSE(world.Raycast({ 0, 0, 0 }, { 0, 0, 1 }, 10.0f).has_value()); // the wall
    });
    StepSeconds(world, 0.5f);
    EXPECT_EQ(calls, 1);
    // Asked again after the step has finished, to show the change made in the callback lasts.
    EXPECT_FALSE(world.Raycast({ 0, 0, 0 }, { 0, 0, 1 }, 10.0f).has_value());
    world.RemoveCallback(id);
}

TEST(Delivery, CollisionCallbackMayDestroyBothBodies)
{
    PhysicsWorld world;
    const Placed floor = AddFloor(world);
    // Both balls hang 0.005 above the floor and 3 apart, so a single step brings two floor
    // contacts and none between the balls.
    const Placed ball = AddBody(world, BodyType::Dynamic, { 0, 0.505f, 0 }, ColliderShape::Sphere(0.5f));
    const Placed other = AddBody(world, BodyType::Dynamic, { 3, 0.505f, 0 }, ColliderShape::Sphere(0.5f));
    int calls = 0;
    auto id = world.AddCollisionBeginCallback([&](const Collision& c) {
        ++calls;
        // One of these two is the floor, whichever side it is reported on, so both calls together
        // remove it.
        world.DestroyBody(c.body);
        world.DestroyBody(c.otherBody);
        world.DestroyCollider(c.otherCollider); // already stale: ignored
    });
    world.Step();
    EXPECT_EQ(calls, 1); // the second ball's contact was with the floor, now gone
    EXPECT_FALSE(world.IsValid(floor.body));
    EXPECT_EQ(world.IsValid(ball.body) + world.IsValid(other.body), 1);
    // The remaining ball now falls with nothing under it, so no further collision may arrive.
    StepSeconds(world, 1.0f);
    EXPECT_EQ(calls, 1);
    world.RemoveCallback(id);
}

TEST(Delivery, CallbacksAddedOrRemovedDuringDeliveryWaitForTheNextStep)
{
    PhysicsWorld world;
    const Placed zone = AddBody(world, BodyType::Static, { 0, 0, 0 }, ColliderShape::Box({ 4, 4, 4 }), 0, true);
    AddBody(world, BodyType::Kinematic, { 0, 0, 0 }, ColliderShape::Sphere(0.3f));
    AddBody(world, BodyType::Kinematic, { 1, 0, 0 }, ColliderShape::Sphere(0.3f));
    int selfRemoving = 0, added = 0;
    // Declared ahead of the lambda, which captures it by reference, because the id is known only
    // once registration returns.
    PhysicsWorld::CallbackId selfId = 0;
    selfId = world.AddTriggerEnterCallback([&](const TriggerEvent&) {
        ++selfRemoving;
        world.RemoveCallback(selfId);
        // The new callback's id is not kept. What matters is that it is added while the second
        // enter is still to be delivered.
        [[maybe_unused]] auto late = world.AddTriggerEnterCallback([&](const TriggerEvent&) { ++added; });
    });
    world.Step();
    EXPECT_EQ(world.TriggerEnters().size(), 2u);
    // Two events but one call: the removal already counts for the second event of the same step.
    EXPECT_EQ(selfRemoving, 1);
    // The callback added during the first event is not called for the second one, so an addition
    // does not join the delivery in progress.
    EXPECT_EQ(added, 0);
    EXPECT_EQ(zone.collider, world.TriggerEnters().front().trigger);
}

TEST(Delivery, StepFromACallbackIsRefused)
{
    PhysicsWorld world;
    AddBody(world, BodyType::Static, { 0, 0, 0 }, ColliderShape::Box({ 4, 4, 4 }), 0, true);
    AddBody(world, BodyType::Kinematic, { 0, 0, 0 }, ColliderShape::Sphere(0.3f));
    int calls = 0;
    auto id = world.AddTriggerEnterCallback([&](const TriggerEvent&) {
        ++calls;
        world.Step();
        // Advance returns 0, so no step was run although a whole second was offered. The refusal
        // covers both ways of stepping.
        EXPECT_EQ(world.Advance(1.0f), 0);
    });
    world.Step();
    EXPECT_EQ(calls, 1);
    // The nested calls neither cleared nor rebuilt the list that the outer step is delivering
    // from.
    EXPECT_EQ(world.TriggerEnters().size(), 1u);
    world.RemoveCallback(id);
}

} // namespace
} // namespace Engine
