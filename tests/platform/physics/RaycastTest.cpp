// Ray casts: layer masks pick colliders regardless of distance, triggers only on request,
// inactive colliders never, and new or moved objects are seen before any step.
#include "PhysicsTestWorld.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

namespace Engine {
namespace {
using namespace PhysicsTest;

// Three unit boxes on the +z axis, nearest first: layer 0 at z = 5, layer 5 at z = 10,
// layer 13 at z = 15. No step has run, so the broadphase has never been updated.
class ThreeBoxes : public ::testing::Test {
protected:
    // Ids are 100 plus the layer, so the id of a hit tells which layer answered. The boxes are 1
    // deep, which puts their front faces at z = 4.5, 9.5 and 14.5.
    ThreeBoxes()
    {
        near = AddBody(world, BodyType::Static, { 0, 0, 5 }, ColliderShape::Box({ 1, 1, 1 }), 0, false, 100);
        middle = AddBody(world, BodyType::Static, { 0, 0, 10 }, ColliderShape::Box({ 1, 1, 1 }), 5, false, 105);
        far = AddBody(world, BodyType::Static, { 0, 0, 15 }, ColliderShape::Box({ 1, 1, 1 }), 13, false, 113);
    }
    // Casts from the origin along +z, through the centres of the three boxes. The default length
    // reaches well past the last one, so the mask alone decides the result unless a test narrows
    // the length or asks for triggers.
    std::optional<RaycastHit> Cast(
        uint32_t mask, float maxDistance = 1000.0f, TriggerQuery triggers = TriggerQuery::Ignore) const
    {
        return world.Raycast({ 0, 0, 0 }, { 0, 0, 1 }, maxDistance, mask, triggers);
    }
    PhysicsWorld world;
    Placed near, middle, far;
};

struct MaskCase {
    const char* name;
    uint32_t mask;
    uint64_t expectedId; // 0 = no hit
    float expectedDistance;
};

// ThreeBoxes is already a googletest Test, so the parameter comes from WithParamInterface.
// TestWithParam would bring in that base a second time.
class RayMask : public ThreeBoxes, public ::testing::WithParamInterface<MaskCase> { };

TEST_P(RayMask, HitsNearestColliderInMask)
{
    const MaskCase& c = GetParam();
    const auto hit = Cast(c.mask);
    if (c.expectedId == 0) {
        EXPECT_FALSE(hit.has_value());
        return;
    }
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->userId, c.expectedId);
    // Looks the id and body up again through the handle, so the hit's own fields and its collider
    // must agree.
    EXPECT_EQ(world.ColliderUserId(hit->collider), c.expectedId);
    EXPECT_EQ(world.ColliderBody(hit->collider), hit->body);
    EXPECT_NEAR(hit->distance, c.expectedDistance, 1e-3f);
    // The ray starts at z = 0 with a direction of length 1, so the distance and the z of the point
    // are the same number.
    EXPECT_NEAR(hit->point.z, c.expectedDistance, 1e-3f);
    // The normal faces back towards the ray's start.
    EXPECT_NEAR(hit->normal.z, -1.0f, 1e-4f);
}

// 8192 is 1 << 13, so Layer13Only has to pass through two nearer boxes to reach 14.5. Layers5And13
// shows that the nearest match wins. TopLayer uses bit 31, the highest a 32 bit mask has.
INSTANTIATE_TEST_SUITE_P(Masks, RayMask,
    ::testing::Values(MaskCase { "Layer13Only", 8192u, 113, 14.5f }, MaskCase { "Layer0Only", 1u << 0, 100, 4.5f },
        MaskCase { "Layer5Only", 1u << 5, 105, 9.5f }, MaskCase { "Layers5And13", (1u << 5) | (1u << 13), 105, 9.5f },
        MaskCase { "AllLayers", AllPhysicsLayers, 100, 4.5f }, MaskCase { "EmptyMask", 0u, 0, 0.0f },
        MaskCase { "UnusedLayer", 1u << 7, 0, 0.0f }, MaskCase { "TopLayer", 1u << 31, 0, 0.0f }),
    [](const auto& info) { return info.param.name; });

// The layer 13 box begins at 14.5: a length of 14.0 ends 0.5 short and 14.6 just reaches it.
TEST_F(ThreeBoxes, StopsAtMaxDistance)
{
    EXPECT_FALSE(Cast(8192u, 14.0f).has_value());
    EXPECT_TRUE(Cast(8192u, 14.6f).has_value());
}

// Layer 13 is set to collide with no layer, itself included. The ray must still hit, as its mask
// alone decides.
TEST_F(ThreeBoxes, LayerMatrixPlaysNoPart)
{
    for (int layer = 0; layer < PhysicsLayerCount; ++layer)
        world.SetLayerCollision(13, layer, false);
    ASSERT_TRUE(Cast(8192u).has_value());
    EXPECT_EQ(Cast(8192u)->userId, 113u);
}

TEST_F(ThreeBoxes, TriggersOnlyWhenAsked)
{
    // Shares layer 13 with the far box and lies in front of it, with its near side at 2 - 0.5 =
    // 1.5. The default cast has to go through it.
    const Placed trigger = AddBody(world, BodyType::Static, { 0, 0, 2 }, ColliderShape::Sphere(0.5f), 13, true, 50);
    EXPECT_EQ(Cast(8192u)->userId, 113u);
    const auto hit = Cast(8192u, 1000.0f, TriggerQuery::Hit);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider, trigger.collider);
    EXPECT_NEAR(hit->distance, 1.5f, 1e-3f);
    EXPECT_FALSE(Cast(1u << 4, 1000.0f, TriggerQuery::Hit).has_value()); // the trigger's layer still counts
}

// The changes build on each other and no step runs between them: with the near box off the middle
// one answers, with that destroyed the far one does. The far box must therefore be enabled again
// before the later checks.
TEST_F(ThreeBoxes, InactiveCollidersAreNotHit)
{
    world.SetColliderEnabled(far.collider, false);
    EXPECT_FALSE(Cast(8192u).has_value());
    world.SetColliderEnabled(far.collider, true);
    EXPECT_TRUE(Cast(8192u).has_value());

    world.SetBodyEnabled(near.body, false);
    EXPECT_EQ(Cast(AllPhysicsLayers)->userId, 105u);
    world.DestroyBody(middle.body);
    EXPECT_EQ(Cast(AllPhysicsLayers)->userId, 113u);
    world.SetColliderLayer(far.collider, 2);
    EXPECT_FALSE(Cast(8192u).has_value());
    EXPECT_TRUE(Cast(1u << 2).has_value());
}

TEST_F(ThreeBoxes, MovedBodyIsHitWhereItNowIs)
{
    // Lets the world take in the old place at z = 15 first, so the cast has to cope with a body
    // that moved after a step and not just with a new one.
    world.Step();
    world.SetPose(far.body, { { 0, 0, 3 }, {} });
    ASSERT_TRUE(Cast(8192u).has_value());
    EXPECT_NEAR(Cast(8192u)->distance, 2.5f, 1e-3f);
    // With its front face at 2.5 the moved box is now ahead of the near box at 4.5, so it also
    // wins with every layer allowed.
    EXPECT_EQ(Cast(AllPhysicsLayers)->userId, 113u);
}

TEST(Raycast, NamesTheColliderOfABodyWithSeveral)
{
    PhysicsWorld world;
    const BodyHandle board = world.CreateBody({ .type = BodyType::Static });
    ColliderDesc left;
    left.shape = ColliderShape::Box({ 1, 1, 1 }, { -2, 0, 0 });
    left.layer = 0;
    left.userId = 1;
    ColliderDesc right = left;
    right.shape.center = { 2, 0, 0 };
    right.layer = 13;
    right.userId = 2;
    const ColliderHandle leftCollider = world.CreateCollider(board, left);
    const ColliderHandle rightCollider = world.CreateCollider(board, right);

    const auto throughRight = world.Raycast({ 2, 0, -5 }, { 0, 0, 1 }, 100.0f, 8192u);
    ASSERT_TRUE(throughRight.has_value());
    EXPECT_EQ(throughRight->collider, rightCollider);
    EXPECT_EQ(throughRight->userId, 2u);
    // Aimed at the left half with the right half's mask. Layers are tested per collider, so a body
    // is not hit just because another of its colliders matches.
    EXPECT_FALSE(world.Raycast({ -2, 0, -5 }, { 0, 0, 1 }, 100.0f, 8192u).has_value());
    // The same ray without the mask does hit, which shows the miss above came from the layer and
    // not from the aim.
    const auto throughLeft = world.Raycast({ -2, 0, -5 }, { 0, 0, 1 }, 100.0f);
    ASSERT_TRUE(throughLeft.has_value());
    EXPECT_EQ(throughLeft->collider, leftCollider);
}

TEST(Raycast, StartingInsideAColliderPassesOutOfIt)
{
    PhysicsWorld world;
    AddBody(world, BodyType::Static, { 0, 0, 0 }, ColliderShape::Sphere(1.0f), 0, false, 1);
    AddBody(world, BodyType::Static, { 0, 0, 5 }, ColliderShape::Box({ 1, 1, 1 }), 0, false, 2);
    // The ray starts at the sphere's centre. Neither the start inside it nor its far wall counts
    // as a hit, so the box behind is reported.
    const auto hit = world.Raycast({ 0, 0, 0 }, { 0, 0, 1 }, 10.0f);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->userId, 2u);
}

TEST(Raycast, RejectsUnusableRays)
{
    PhysicsWorld world;
    // Stands in the path of a good ray, so a miss below means the ray was refused.
    AddBody(world, BodyType::Static, { 0, 0, 5 }, ColliderShape::Box({ 1, 1, 1 }));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(world.Raycast({ 0, 0, 0 }, { 0, 0, 0 }, 10.0f).has_value());
    EXPECT_FALSE(world.Raycast({ 0, 0, 0 }, { 0, 0, 1 }, 0.0f).has_value());
    EXPECT_FALSE(world.Raycast({ 0, 0, 0 }, { 0, 0, 1 }, -3.0f).has_value());
    EXPECT_FALSE(world.Raycast({ 0, 0, 0 }, { 0, nan, 1 }, 10.0f).has_value());
    EXPECT_FALSE(world.Raycast({ nan, 0, 0 }, { 0, 0, 1 }, 10.0f).has_value());
    // Unnormalised directions and unbounded lengths are fine.
    const auto hit = world.Raycast({ 0, 0, 0 }, { 0, 0, 8 }, std::numeric_limits<float>::infinity());
    ASSERT_TRUE(hit.has_value());
    // Distance is in world units and not in multiples of the direction. Counted in directions of
    // length 8 it would be 4.5 / 8 = 0.5625.
    EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);
}

} // namespace
} // namespace Engine
