// Handles: stale and null handles are ignored everywhere, reused slots get new
// generations, and unusable creation data is refused with a null handle.
#include "PhysicsTestWorld.h"
#include "platform/engine/Log.h"

#include <gtest/gtest.h>

#include <limits>

namespace Engine {
namespace {
using namespace PhysicsTest;

// Drives the world through handles that no longer name anything, or never did, and checks that
// living objects stay as they were. The stale handle test destroys a body, lets a new one take
// over its slots and then calls setters, destroyers and getters with the old handles. The refusal
// tests go the other way and feed unusable descriptions or poses in, expecting a null handle or an
// unchanged body. Ray casts serve as a second opinion on shape and place, beside the getters.
TEST(Handles, StaleHandlesAreIgnored)
{
    PhysicsWorld world;
    world.SetGravity({ 0, 0, 0 });
    const Placed old = AddBody(world, BodyType::Dynamic, { 0, 0, 0 }, ColliderShape::Sphere(0.5f), 0, false, 1);
    world.DestroyBody(old.body);
    EXPECT_FALSE(world.IsValid(old.body));
    EXPECT_FALSE(world.IsValid(old.collider));

    // The freed slots are reused under new generations.
    const Placed fresh = AddBody(world, BodyType::Dynamic, { 5, 0, 0 }, ColliderShape::Sphere(0.5f), 0, false, 2);
    // The rest of the test depends on the slots being reused at once. If the old index named an
    // empty slot, the calls below would prove nothing about telling old from new.
    EXPECT_EQ(fresh.body.index, old.body.index);
    EXPECT_NE(fresh.body, old.body);
    EXPECT_EQ(fresh.collider.index, old.collider.index);
    EXPECT_NE(fresh.collider, old.collider);

    // Nothing done through the old handles reaches the new objects.
    world.SetPose(old.body, { { -9, -9, -9 }, {} });
    // The values written through the old handles differ from the new object's state, such as
    // kinematic against dynamic or layer 4 against 0, so a leak shows up in the checks further
    // down.
    world.SetVelocity(old.body, { 3, 0, 0 });
    world.SetKinematic(old.body, true);
    world.SetBodyEnabled(old.body, false);
    world.SetColliderEnabled(old.collider, false);
    world.SetColliderLayer(old.collider, 4);
    world.SetColliderShape(old.collider, ColliderShape::Box({ 9, 9, 9 }));
    world.DestroyCollider(old.collider);
    world.DestroyBody(old.body);
    // A collider cannot be attached through a stale body handle either, even though its slot now
    // holds a living body.
    EXPECT_TRUE(world.CreateCollider(old.body, ColliderDesc {}).IsNull());

    EXPECT_TRUE(world.IsValid(fresh.body));
    EXPECT_TRUE(world.IsValid(fresh.collider));
    EXPECT_EQ(world.GetPose(fresh.body).position, glm::vec3(5, 0, 0));
    EXPECT_EQ(world.GetVelocity(fresh.body), glm::vec3(0));
    EXPECT_EQ(world.GetBodyType(fresh.body), BodyType::Dynamic);
    EXPECT_TRUE(world.IsBodyEnabled(fresh.body));
    EXPECT_TRUE(world.IsColliderEnabled(fresh.collider));
    EXPECT_EQ(world.ColliderLayer(fresh.collider), 0);
    EXPECT_EQ(world.ColliderUserId(fresh.collider), 2u);
    // Tests shape and place together. Had the 9 wide box got through, its top at 4.5 would give a
    // distance of 0.5, and had the pose got through, the ray would miss.
    const auto hit = world.Raycast({ 5, 5, 0 }, { 0, -1, 0 }, 10.0f);
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->distance, 4.5f, 1e-3f); // still a sphere of radius 0.5

    // Reads through stale handles give defaults.
    EXPECT_EQ(world.GetPose(old.body).position, glm::vec3(0));
    EXPECT_EQ(world.BodyUserId(old.body), 0u);
    EXPECT_EQ(world.ColliderUserId(old.collider), 0u);
    EXPECT_TRUE(world.ColliderBody(old.collider).IsNull());
    EXPECT_FALSE(world.IsTrigger(old.collider));
}

TEST(Handles, NullHandlesAreIgnored)
{
    PhysicsWorld world;
    // A default constructed handle is the null handle.
    const BodyHandle none;
    const ColliderHandle noCollider;
    EXPECT_TRUE(none.IsNull());
    EXPECT_FALSE(world.IsValid(none));
    EXPECT_FALSE(world.IsValid(noCollider));
    world.SetPose(none, {});
    world.DestroyBody(none);
    world.DestroyCollider(noCollider);
    EXPECT_TRUE(world.CreateCollider(none, ColliderDesc {}).IsNull());
    // The ignored calls must leave a world that can still be stepped.
    world.Step();
}

TEST(Handles, DestroyingAColliderLeavesItsBody)
{
    PhysicsWorld world;
    const Placed placed = AddBody(world, BodyType::Static, { 0, 0, 0 }, ColliderShape::Box({ 1, 1, 1 }));
    world.DestroyCollider(placed.collider);
    EXPECT_FALSE(world.IsValid(placed.collider));
    EXPECT_TRUE(world.IsValid(placed.body));
    // The body lives on without a collider, but a ray has nothing to hit.
    EXPECT_FALSE(world.Raycast({ 0, 5, 0 }, { 0, -1, 0 }, 10.0f).has_value());
    ColliderDesc again;
    again.shape = ColliderShape::Sphere(1.0f);
    const ColliderHandle replacement = world.CreateCollider(placed.body, again);
    ASSERT_TRUE(world.IsValid(replacement));
    // The sphere's top is at y = 1, giving 4.0, where the old box would have given 4.5. The
    // distance shows which shape is in place.
    EXPECT_NEAR(world.Raycast({ 0, 5, 0 }, { 0, -1, 0 }, 10.0f)->distance, 4.0f, 1e-3f);
}

struct BadCollider {
    const char* name;
    ColliderDesc desc;
};

// Leaves the remaining fields at their defaults, so a case built from it is bad for the one reason
// in its name.
ColliderDesc With(ColliderShape shape, int layer = 0)
{
    ColliderDesc desc;
    desc.shape = shape;
    desc.layer = layer;
    return desc;
}

class RefusedCollider : public ::testing::TestWithParam<BadCollider> { };

TEST_P(RefusedCollider, GivesNullHandleAndLeavesBodyAsItWas)
{
    PhysicsWorld world;
    const Placed placed = AddBody(world, BodyType::Static, { 0, 0, 0 }, ColliderShape::Box({ 1, 1, 1 }));
    EXPECT_TRUE(world.CreateCollider(placed.body, GetParam().desc).IsNull());
    const auto hit = world.Raycast({ 0, 5, 0 }, { 0, -1, 0 }, 10.0f);
    ASSERT_TRUE(hit.has_value());
    // The ray must find the first collider. A radius 1 sphere that slipped in despite its bad
    // layer would be hit at 4.0, ahead of the box at 4.5.
    EXPECT_EQ(hit->collider, placed.collider);
    EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);
}

// Comparisons such as NaN <= 0 are false, so a check that only looks for sizes that are not
// positive in that form would let it pass. That is why it gets cases of its own.
const float NaN = std::numeric_limits<float>::quiet_NaN();

// Layers 32 and -1 are the nearest values outside 0 to 31. Neither has a bit in a 32 bit layer
// mask, and shifting by such an amount is undefined in C++.
INSTANTIATE_TEST_SUITE_P(Data, RefusedCollider,
    ::testing::Values(BadCollider { "ZeroBox", With(ColliderShape::Box({ 1, 0, 1 })) },
        BadCollider { "NegativeRadius", With(ColliderShape::Sphere(-1.0f)) },
        BadCollider { "NaNCapsule", With(ColliderShape::Capsule(0.5f, NaN)) },
        BadCollider { "NaNCenter", With(ColliderShape::Sphere(1.0f, { NaN, 0, 0 })) },
        BadCollider { "LayerTooHigh", With(ColliderShape::Sphere(1.0f), 32) },
        BadCollider { "NegativeLayer", With(ColliderShape::Sphere(1.0f), -1) }),
    [](const auto& info) { return info.param.name; });

TEST(Handles, RefusalIsAWarningInTheEngineLog)
{
    PhysicsWorld world;
    const Placed placed = AddBody(world, BodyType::Static, { 0, 0, 0 }, ColliderShape::Sphere(1.0f));
    // Starts after the valid body is made, so the single line expected below belongs to the
    // refusal.
    LogCapture log;
    EXPECT_TRUE(world.CreateCollider(placed.body, With(ColliderShape::Box({ 1, 0, 1 }))).IsNull());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
    // Compared in full, so a change to the wording has to be made here too.
    EXPECT_EQ(log.Lines()[0].text, "[Physics] collider shape has a size that is not positive; none created");
}

TEST(Handles, UnusablePosesAreRefused)
{
    PhysicsWorld world;
    BodyDesc desc;
    desc.pose.position = { NaN, 0, 0 };
    EXPECT_TRUE(world.CreateBody(desc).IsNull());
    // Puts the position right again, leaving the rotation as the one fault. A quaternion of four
    // zeros has no length and cannot be normalised into a rotation.
    desc.pose = { { 0, 0, 0 }, glm::quat(0, 0, 0, 0) };
    EXPECT_TRUE(world.CreateBody(desc).IsNull());

    const Placed placed = AddBody(world, BodyType::Kinematic, { 1, 2, 3 }, ColliderShape::Sphere(0.5f));
    world.SetPose(placed.body, { { NaN, 0, 0 }, {} });
    world.SetVelocity(placed.body, { NaN, 0, 0 });
    // The pose with NaN in x is refused as a whole, so y and z keep their old values as well. No
    // step runs, which allows an exact comparison.
    EXPECT_EQ(world.GetPose(placed.body).position, glm::vec3(1, 2, 3));
    EXPECT_TRUE(world.IsValid(placed.body));
}

} // namespace
} // namespace Engine
