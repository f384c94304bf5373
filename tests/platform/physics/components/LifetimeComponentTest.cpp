// Colliders and bodies leaving the world: deferred and immediate destruction, inactive
// objects and parents, destroyed bodies handing their colliders back to static ones, and
// the runtime going away with the scene.
#include "tests/platform/physics/components/PhysicsComponentTest.h"

namespace PhysicsComponentTests {
namespace {

using LifetimeTest = PhysicsComponentTest;

// Casts from z = -10 along +z at y = 0, far enough to reach z = 90. It meets a box at the origin,
// while objects placed off that line, such as a ball at x = 5, do not disturb the answer.
bool HitsAlongZ(float x = 0.0f)
{
    RayHit hit;
    return Physics::Raycast(Vector3 { x, 0, -10 }, Vector3 { 0, 0, 1 }, 100.0f, Physics::AllLayers, hit);
}

TEST_F(LifetimeTest, DestroyedObjectsLeaveTheWorldAtOnceAndTheirEntriesAtTheFrameEnd)
{
    // destroyComponentOnly is looked at first; destroyParent only chooses between holder and box
    // when it is false.
    struct Case {
        const char* name;
        bool destroyParent;
        bool destroyComponentOnly;
    };
    const Case cases[] = {
        { "object destroyed", false, false },
        { "parent destroyed", true, false },
        { "collider component destroyed", false, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case boots anew, so the final count of zero concerns this case's single box. The
        // world reference below has to be fetched after this call, as it belongs to the new scene.
        Boot();
        GameObject* holder = Make("Holder", { 0, 0, 0 });
        GameObject* box = Make("Box", { 0, 0, 0 }, holder->transform());
        auto* collider = AddBox(box, { 1, 1, 1 });
        Fixed();
        // Copied while the component still exists: after the frame end the collider pointer must
        // not be followed, but the handle can still be put to the world.
        const ColliderHandle handle = collider->handle();
        PhysicsWorld& world = PhysicsScene::Current()->world();
        ASSERT_TRUE(world.IsColliderEnabled(handle));
        ASSERT_TRUE(HitsAlongZ());

        if (c.destroyComponentOnly)
            Destroy(collider);
        else
            Destroy(c.destroyParent ? holder : box);
        EXPECT_FALSE(HitsAlongZ()); // same frame: out of reach although not yet deleted
        Fixed();
        EXPECT_FALSE(world.IsValid(handle));
        EXPECT_EQ(PhysicsScene::Current()->colliderComponentCount(), 0u);
    }
}

TEST_F(LifetimeTest, InactiveObjectsTakeTheirCollidersAndBodiesOutUntilActiveAgain)
{
    GameObject* holder = Make("Holder", { 0, 0, 0 });
    GameObject* box = Make("Box", { 0, 0, 0 }, holder->transform());
    auto* collider = AddBox(box, { 1, 1, 1 });
    GameObject* ball = Make("Ball", { 5, 5, 0 });
    auto* body = ball->AddComponent<Rigidbody>();
    ball->AddComponent<SphereCollider>();
    Fixed();
    PhysicsWorld& world = PhysicsScene::Current()->world();

    holder->SetActive(false);
    ball->SetActive(false);
    // Read after the switch-off and not taken as 5, because the ball has already fallen for one
    // step.
    const float heldAt = ball->transform()->position().y;
    EXPECT_FALSE(HitsAlongZ());
    EXPECT_FALSE(world.IsColliderEnabled(collider->handle()));
    EXPECT_FALSE(world.IsBodyEnabled(body->handle()));
    Fixed(25);
    EXPECT_FLOAT_EQ(ball->transform()->position().y, heldAt); // no simulation while inactive

    holder->SetActive(true);
    ball->SetActive(true);
    // No step has run since SetActive, so the collider is back for queries in the same frame.
    EXPECT_TRUE(HitsAlongZ());
    Fixed(25);
    // Half a second of free fall covers about 1.2 units under normal gravity, so 0.5 leaves room
    // for the stepping.
    EXPECT_LT(ball->transform()->position().y, heldAt - 0.5f);
}

// The body sits on the parent and the collider on the child, so the collider finds its body up the
// hierarchy. Being kinematic, the cart stays at y = 10 until the body is replaced.
TEST_F(LifetimeTest, ADestroyedBodyLeavesItsChildCollidersAsStaticOnes)
{
    GameObject* cart = Make("Cart", { 0, 10, 0 });
    auto* body = cart->AddComponent<Rigidbody>();
    body->SetIsKinematic(true);
    GameObject* wheel = Make("Wheel", { 0, 10, 0 }, cart->transform());
    auto* collider = AddBox(wheel, { 1, 1, 1 });
    Fixed();
    PhysicsWorld& world = PhysicsScene::Current()->world();
    EXPECT_EQ(world.ColliderBody(collider->handle()), body->handle());

    Destroy(body);
    // Destroy is deferred: the first frame ends with the deletion, the second runs without the
    // body.
    Fixed(2);
    ASSERT_TRUE(world.IsValid(collider->handle()));
    // The collider keeps its handle and still belongs to a body in the world, now a static one,
    // while the component reports no attached Rigidbody.
    EXPECT_EQ(world.GetBodyType(world.ColliderBody(collider->handle())), BodyType::Static);
    EXPECT_EQ(collider->attachedRigidbody(), nullptr);
    EXPECT_EQ(PhysicsScene::Current()->rigidbodyComponentCount(), 0u);

    // A body added later takes the collider back.
    auto* again = cart->AddComponent<Rigidbody>();
    Fixed();
    EXPECT_EQ(world.ColliderBody(collider->handle()), again->handle());
    Fixed(25);
    // The new body is not kinematic, so the cart falls and takes the wheel along, which shows that
    // the collider's return did not break the parent link.
    EXPECT_LT(wheel->transform()->position().y, 9.5f);
}

TEST_F(LifetimeTest, TheRuntimeGoesWithItsSceneFull)
{
    MakeFloor();
    Make("Crate", { 0, 2, 0 })->AddComponent<Rigidbody>();
    AddBox(GameObject::Find("Crate"), { 1, 1, 1 });
    Fixed(10);
    runtime.reset(); // components go before the physics scene; nothing reaches a dead world
    Boot();
    // Nothing in the new runtime has used physics yet, so null means both that the old scene is
    // gone and that booting alone makes none.
    EXPECT_EQ(PhysicsScene::Existing(), nullptr);
}

} // namespace
} // namespace PhysicsComponentTests
