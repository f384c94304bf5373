// Trigger messages from the components: a kinematic body carried through a trigger
// volume, and what keeps the messages from coming (disabled colliders, inactive objects,
// ignored layer pairs, switching off inside the volume).
#include "tests/platform/physics/components/PhysicsComponentTest.h"

#include <functional>

namespace PhysicsComponentTests {
namespace {

// Public: the table of cases below reaches in through lambdas.
class TriggerTest : public PhysicsComponentTest {
public:
    using PhysicsComponentTest::Fixed;

    void SetUp() override
    {
        PhysicsComponentTest::SetUp();
        gate = Make("Gate", { 0, 0, 5 });
        gateCollider = AddBox(gate, { 2, 2, 2 }, true);
        gateLog = gate->AddComponent<ContactLog>();
        mover = Make("Mover", { 0, 0, 0 });
        moverBody = mover->AddComponent<Rigidbody>();
        moverBody->SetIsKinematic(true);
        moverCollider = mover->AddComponent<SphereCollider>();
        moverCollider->radius = 0.5f;
        moverLog = mover->AddComponent<ContactLog>();
    }

    // Carries the mover from z = 0 to z = 10, 0.1 per fixed step; `midway` runs once it is
    // inside the gate.
    void Carry(const std::function<void()>& midway = {})
    {
        for (int i = 1; i <= 100; ++i) {
            mover->transform()->SetPosition({ 0, 0, 0.1f * static_cast<float>(i) });
            Fixed();
            if (i == 50 && midway)
                midway();
        }
    }

    GameObject* gate = nullptr;
    BoxCollider* gateCollider = nullptr;
    ContactLog* gateLog = nullptr;
    GameObject* mover = nullptr;
    Rigidbody* moverBody = nullptr;
    SphereCollider* moverCollider = nullptr;
    ContactLog* moverLog = nullptr;
};

TEST_F(TriggerTest, KinematicBodyCarriedThroughEntersOnceAndLeavesOnceOnBothSides)
{
    float enteredAt = -1;
    float leftAt = -1;
    gateLog->OnMessage("OnTriggerEnter", [&](const std::any&) { enteredAt = mover->transform()->position().z; });
    gateLog->OnMessage("OnTriggerExit", [&](const std::any&) { leftAt = mover->transform()->position().z; });
    // The gate's log now only timestamps; the mover's log records.
    Carry();

    ASSERT_EQ(moverLog->entries.size(), 2u);
    EXPECT_EQ(moverLog->entries[0].message, "OnTriggerEnter");
    EXPECT_EQ(moverLog->entries[0].other.Get(), gateCollider);
    EXPECT_EQ(moverLog->entries[1].message, "OnTriggerExit");
    EXPECT_EQ(moverLog->entries[1].other.Get(), gateCollider);
    // Gate spans z 4..6; the sphere reaches it at 3.5 and clears it at 6.5 (Bullet lets go of
    // a contact a step or two after the surfaces part).
    EXPECT_NEAR(enteredAt, 3.5f, 0.15f);
    EXPECT_GE(leftAt, 6.5f);
    EXPECT_LE(leftAt, 6.8f);
}

TEST_F(TriggerTest, TheTriggerSideIsToldWhichColliderCame)
{
    Carry();
    ASSERT_EQ(gateLog->entries.size(), 2u);
    EXPECT_EQ(gateLog->entries[0].message, "OnTriggerEnter");
    EXPECT_EQ(gateLog->entries[0].other.Get(), moverCollider);
    EXPECT_EQ(gateLog->entries[1].message, "OnTriggerExit");
    EXPECT_EQ(gateLog->entries[1].other.Get(), moverCollider);
}

TEST_F(TriggerTest, MessagesStayAwayWhileEitherSideIsOutOfTheWorld)
{
    struct Case {
        const char* name;
        std::function<void(TriggerTest&)> before;
        std::function<void(TriggerTest&)> midway;
        int enters;
        int exits;
    };
    const Case cases[] = {
        { "nothing changed", {}, {}, 1, 1 },
        { "trigger disabled", [](TriggerTest& t) { t.gateCollider->SetEnabled(false); }, {}, 0, 0 },
        { "mover's collider switched off by message",
            [](TriggerTest& t) {
                t.mover->SendMessage("SetColliderEnabled", false, SendMessageOptions::DontRequireReceiver);
            },
            {}, 0, 0 },
        { "mover inactive", [](TriggerTest& t) { t.mover->SetActive(false); }, {}, 0, 0 },
        { "layers ignore each other, set after creation",
            [](TriggerTest& t) {
                Physics::IgnoreLayerCollision(8, 9);
                t.gate->SetLayer(8);
                t.mover->SetLayer(9);
            },
            {}, 0, 0 },
        { "trigger switched off inside: no exit", {},
            [](TriggerTest& t) {
                t.gate->SendMessage("SetColliderEnabled", false, SendMessageOptions::DontRequireReceiver);
            },
            1, 0 },
        { "trigger off and on again inside: a second entry", {},
            [](TriggerTest& t) {
                t.gateCollider->SetEnabled(false);
                t.Fixed();
                t.gateCollider->SetEnabled(true);
            },
            2, 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        if (c.before)
            c.before(*this);
        Carry([&] {
            if (c.midway)
                c.midway(*this);
        });
        EXPECT_EQ(gateLog->Count("OnTriggerEnter"), c.enters);
        EXPECT_EQ(gateLog->Count("OnTriggerExit"), c.exits);
        EXPECT_EQ(moverLog->Count("OnTriggerEnter"), c.enters);
        EXPECT_EQ(moverLog->Count("OnTriggerExit"), c.exits);
    }
}

TEST_F(TriggerTest, VisitorsDestroyedByTheTriggersHandlerAreToldNothingAndLeaveTheWorld)
{
    // A second visitor enters in the same step as the first.
    GameObject* second = Make("Second", { 1, 0, 0 });
    second->AddComponent<Rigidbody>()->SetIsKinematic(true);
    second->AddComponent<SphereCollider>()->radius = 0.5f;
    int visitorsHeard = 0;
    second->AddComponent<ContactLog>()->OnMessage("OnTriggerEnter", [&](const std::any&) { ++visitorsHeard; });
    moverLog->OnMessage("OnTriggerEnter", [&](const std::any&) { ++visitorsHeard; });
    int gateHeard = 0;
    gateLog->OnMessage("OnTriggerEnter", [&](const std::any& v) {
        ++gateHeard;
        Collider* other = std::any_cast<Collider*>(v);
        if (other->gameObject() == mover)
            DestroyImmediate(mover); // gone at once, in the middle of the step's events
        else
            Destroy(other->gameObject()); // goes at the end of the frame
    });

    Ref<GameObject> first(mover);
    Ref<GameObject> other(second);
    for (int i = 1; i <= 50; ++i) {
        for (Ref<GameObject>* visitor : { &first, &other })
            if (*visitor)
                (*visitor)->transform()->SetPosition({ (*visitor)->transform()->position().x, 0, 0.1f * i });
        Fixed();
    }

    EXPECT_EQ(gateHeard, 2);
    EXPECT_EQ(visitorsHeard, 0);
    EXPECT_FALSE(first);
    EXPECT_FALSE(other);
    EXPECT_EQ(PhysicsScene::Current()->colliderComponentCount(), 1u);
    EXPECT_EQ(gateLog->Count("OnTriggerExit"), 0);
}

} // namespace
} // namespace PhysicsComponentTests
