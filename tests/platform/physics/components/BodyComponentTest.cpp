// Rigidbody and collider components in the frame loop: falling and landing with scaled
// shapes, collision messages to both sides, compound bodies, kinematic switches and
// values set before the body exists.
#include "platform/engine/Log.h"
#include "tests/platform/physics/components/PhysicsComponentTest.h"

#include <functional>

namespace PhysicsComponentTests {
namespace {

using BodyTest = PhysicsComponentTest;

// Sets up game objects with Rigidbody and collider components, runs fixed steps and reads the
// outcome from transforms, velocities and ContactLog entries. Values pass both ways between
// components and the physics world: moving a transform moves the body, and a dynamic body's result
// comes back to the transform. A Rigidbody gets its world body when it awakes, so values set
// earlier have to be kept until then. The landing test runs a table of shapes through one
// scenario, while the others follow a single object through a change of state.
struct LandingCase {
    const char* name;
    std::function<Collider*(GameObject&)> addShape; // onto the falling object
    float restingHeight; // of the object's origin, floor top at 0
};

TEST_F(BodyTest, FallingBodyComesToRestOnTheFloorAndBothSidesHearOneCollision)
{
    const LandingCase cases[] = {
        { "unit box",
            [](GameObject& o) {
                return AddBox(&o, { 1, 1, 1 });
            },
            0.5f },
        { "box scaled by its object",
            [](GameObject& o) {
                // The scale doubles the box to 2 high, so its origin rests 1.0 above the floor.
                o.transform()->SetLocalScale({ 2, 2, 2 });
                return AddBox(&o, { 1, 1, 1 });
            },
            1.0f },
        { "box with a centre offset",
            [](GameObject& o) {
                auto* box = AddBox(&o, { 1, 1, 1 });
                // The underside is 0.25 + 0.5 = 0.75 below the origin, which is the height the
                // origin rests at.
                box->center = { 0, -0.25f, 0 };
                return box;
            },
            0.75f },
        { "sphere scaled by its largest axis",
            [](GameObject& o) {
                // The largest scale applies to the whole sphere: 0.5 * 2 = 1.0. The unscaled axes
                // would give 0.5.
                o.transform()->SetLocalScale({ 1, 2, 1 });
                auto* sphere = o.AddComponent<SphereCollider>();
                sphere->radius = 0.5f;
                return sphere;
            },
            1.0f },
        { "lying capsule takes its radius from the widest cross axis",
            [](GameObject& o) {
                o.transform()->SetLocalScale({ 1, 1, 2 });
                auto* capsule = o.AddComponent<CapsuleCollider>();
                capsule->radius = 0.25f;
                capsule->height = 2.0f;
                // Direction 0 lays the length along x, so y and z are the cross axes. The wider
                // scale, 2 on z, makes the radius 0.25 * 2 = 0.5.
                capsule->direction = 0;
                return capsule;
            },
            0.5f },
    };
    for (const LandingCase& c : cases) {
        // Names the case in a failure message, since all cases share one test.
        SCOPED_TRACE(c.name);
        Boot();
        GameObject* floor = MakeFloor();
        auto* floorLog = floor->AddComponent<ContactLog>();
        GameObject* crate = Make("Crate", { 0, 3, 0 });
        auto* body = crate->AddComponent<Rigidbody>();
        Collider* shape = c.addShape(*crate);
        auto* crateLog = crate->AddComponent<ContactLog>();

        Fixed(150); // 3 s: falls about 2.5 m in 0.7 s, then settles

        EXPECT_NEAR(crate->transform()->position().y, c.restingHeight, 0.03f);
        EXPECT_NEAR(crate->transform()->position().x, 0.0f, 0.01f);
        EXPECT_NEAR(glm::length(body->velocity()), 0.0f, 0.05f);
        // Exactly one enter over 150 steps: staying in contact while settling must not raise
        // another. The asserts also guard the entries[0] reads below.
        ASSERT_EQ(crateLog->Count("OnCollisionEnter"), 1);
        ASSERT_EQ(floorLog->Count("OnCollisionEnter"), 1);
        const CollisionInfo& onCrate = crateLog->entries[0].collision;
        EXPECT_EQ(onCrate.collider.Get(), floor->GetComponent<BoxCollider>());
        EXPECT_EQ(onCrate.gameObject.Get(), floor);
        EXPECT_EQ(onCrate.transform.Get(), floor->transform());
        // The floor has no Rigidbody, so that field is empty in the crate's message. The floor's
        // own message does name the crate's body.
        EXPECT_EQ(onCrate.rigidbody.Get(), nullptr);
        EXPECT_EQ(onCrate.thisCollider.Get(), shape);
        EXPECT_GT(onCrate.normal.y, 0.99f); // from the floor towards the crate
        // The velocity is the other side's minus one's own. After a fall of 2.5 m the crate moves
        // at about -7 m/s, so it sees the floor coming at +7.
        EXPECT_GT(onCrate.relativeVelocity.y, 3.0f); // the floor rests, the crate came down
        const CollisionInfo& onFloor = floorLog->entries[0].collision;
        EXPECT_EQ(onFloor.collider.Get(), shape);
        EXPECT_EQ(onFloor.rigidbody.Get(), body);
        // The same contact told from the floor's side, so the normal is turned round.
        EXPECT_LT(onFloor.normal.y, -0.99f);
        EXPECT_NEAR(onFloor.point.y, 0.0f, 0.1f); // the first contact has some penetration
    }
}

TEST_F(BodyTest, CollidersOnChildrenMoveWithTheirBodyAndTellTheBodysObjectToo)
{
    MakeFloor();
    GameObject* cart = Make("Cart", { 0, 4, 0 });
    auto* body = cart->AddComponent<Rigidbody>();
    auto* cartLog = cart->AddComponent<ContactLog>();
    // The position is in world space, so the wheel hangs 1 below the cart. It carries the only
    // collider of the pair, while the body is on the cart.
    GameObject* wheel = Make("Wheel", { 0, 3, 0 }, cart->transform());
    AddBox(wheel, { 1, 1, 1 });
    auto* wheelLog = wheel->AddComponent<ContactLog>();

    Fixed(150);

    EXPECT_NEAR(wheel->transform()->position().y, 0.5f, 0.03f);
    // The wheel rests at half its height, 0.5, and the cart keeps its offset of 1 above it.
    EXPECT_NEAR(cart->transform()->position().y, 1.5f, 0.03f);
    EXPECT_EQ(wheelLog->Count("OnCollisionEnter"), 1);
    // One contact gives one message to the collider's object and one to the object holding the
    // body.
    EXPECT_EQ(cartLog->Count("OnCollisionEnter"), 1);
    EXPECT_EQ(wheel->GetComponent<BoxCollider>()->attachedRigidbody(), body);
    EXPECT_TRUE(PhysicsScene::Current()->world().IsValid(body->handle()));
}

TEST_F(BodyTest, ValuesSetBeforeTheBodyExistsApplyWhenItIsMade)
{
    Rigidbody* body = nullptr;
    {
        BuildScope scope; // as in a scene builder: Awake waits until the scope closes
        GameObject* puck = Make("Puck", { 0, 1, 0 });
        AddBox(puck, { 1, 1, 1 });
        body = puck->AddComponent<Rigidbody>();
        body->SetUseGravity(false);
        body->SetMass(3.0f);
        body->SetVelocity({ 2, 0, 0 });
        // No world body exists yet, so the three setters above can only have stored their values.
        EXPECT_TRUE(body->handle().IsNull());
    }
    EXPECT_FALSE(body->handle().IsNull());
    Fixed(50);

    // One second at 2 m/s. The unchanged height below shows that the gravity setting was carried
    // over as well.
    EXPECT_NEAR(body->transform()->position().x, 2.0f, 0.01f);
    EXPECT_NEAR(body->transform()->position().y, 1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(PhysicsScene::Current()->world().Mass(body->handle()), 3.0f);
}

TEST_F(BodyTest, KinematicBodyFollowsItsTransformUntilPhysicsTakesItWithALaunchVelocity)
{
    GameObject* role = Make("Role", { 0, 5, 0 });
    AddBox(role, { 0.5f, 2, 0.5f });
    auto* body = role->AddComponent<Rigidbody>();
    body->SetIsKinematic(true);

    Fixed(10);
    EXPECT_NEAR(role->transform()->position().y, 5.0f, 1e-5f); // gravity has no hold on it
    // While the body is kinematic the transform leads, and the next fixed step takes the body
    // there.
    role->transform()->SetPosition({ 1, 6, 0 });
    Fixed();
    EXPECT_NEAR(body->position().x, 1.0f, 1e-5f);

    body->SetIsKinematic(false); // knocked off: dynamic, thrown up and to the side
    body->SetVelocity({ -10, 10, 0 });
    Fixed(25); // 0.5 s
    const Vector3 p = role->transform()->position();
    EXPECT_NEAR(p.x, 1.0f - 5.0f, 0.1f);
    // 6 + 5 - 1.23 gives about 9.77. Stepwise integration strays from the exact curve by about
    // 0.05 here, which the tolerance of 0.15 covers.
    EXPECT_NEAR(p.y, 6.0f + 10.0f * 0.5f - 0.5f * 9.81f * 0.25f, 0.15f);
    EXPECT_LT(body->velocity().y, 10.0f);

    body->SetIsKinematic(true); // reborn: animation owns it again
    role->transform()->SetPosition({ 0, 5, 0 });
    Fixed(5);
    EXPECT_NEAR(role->transform()->position().y, 5.0f, 1e-5f);
    // Nothing of the launch speed may remain after the switch back to kinematic.
    EXPECT_NEAR(glm::length(body->velocity()), 0.0f, 1e-4f);
}

TEST_F(BodyTest, ADynamicBodyMovedByOtherCodeIsPutThereAndKeepsFalling)
{
    GameObject* stone = Make("Stone", { 0, 10, 0 });
    AddBox(stone, { 1, 1, 1 });
    auto* body = stone->AddComponent<Rigidbody>();
    Fixed(10);
    const float speed = body->velocity().y;
    // Ten steps of 0.02 s give about -1.96 m/s. Without real speed here, the check that the move
    // keeps it would mean little.
    ASSERT_LT(speed, -1.0f);

    stone->transform()->SetPosition({ 3, 20, 0 });
    Fixed();
    EXPECT_NEAR(stone->transform()->position().x, 3.0f, 1e-4f);
    // One step from the new place, speed updated before position: about (-1.96 - 0.196) * 0.02 =
    // -0.043, so y ends near 19.957.
    EXPECT_NEAR(stone->transform()->position().y, 20.0f + (speed - 9.81f * 0.02f) * 0.02f, 0.01f);
    EXPECT_LT(body->velocity().y, speed);
}

TEST_F(BodyTest, ZeroMassIsRefusedAndLogged)
{
    LogCapture log;
    auto* body = Make("Feather", { 0, 0, 0 })->AddComponent<Rigidbody>();
    body->SetMass(0.0f);
    // The refused value leaves the mass at its starting 1.
    EXPECT_FLOAT_EQ(body->mass(), 1.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "mass 0"));
}

} // namespace
} // namespace PhysicsComponentTests
