// The framework's contact posters fed by real physics: ItemMsgCollider posts the collision
// record on the bus, ItemMsgTrigger posts itself and switches its collider off.
#include "framework/core/ItemMsgCollider.h"
#include "framework/core/ItemMsgTrigger.h"
#include "framework/core/NotifacitionManager.h"
#include "tests/platform/physics/components/PhysicsComponentTest.h"
#include "tests/support/FrameworkTest.h"

namespace PhysicsComponentTests {
namespace {

using namespace TernFramework::Core;

// Records the posts on one channel, reading the sender while the dispatch runs.
struct Tap {
    // Holds one post, copied out of the event. collisionOther stays empty when the sender is not a
    // CollisionInfo, as with the posts of ItemMsgTrigger.
    struct Post {
        std::string cmd;
        Object* sender = nullptr;
        Ref<Collider> collisionOther; // from a CollisionInfo sender
    };
    std::vector<Post> posts;
    // Takes the collider out of the CollisionInfo here, inside the dispatch, so the checks after
    // the steps never have to read the event or the collision record again.
    void OnMsg(NotifyEvent* e)
    {
        Post post { e->Cmd, e->Sender.object(), {} };
        if (auto* info = e->Sender.As<CollisionInfo>())
            post.collisionOther = info->collider;
        posts.push_back(post);
    }
};

class ItemMsgContactTest : public PhysicsComponentTest {
protected:
    // The delegate registered here holds the address of tap, a member of this fixture, so the
    // registration must not outlive the test. Observers go in after the reset, on a framework with
    // nothing left from an earlier test.
    void SetUp() override
    {
        TestSupport::ResetFramework();
        PhysicsComponentTest::SetUp();
        (void)NotifacitionManager::getInstance();
        NotifacitionManager::AddObserver(NotifyType::Msg_GameCmd, EventListenerDelegate(&tap, &Tap::OnMsg));
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse: the scene and its posters go first, then the framework state
        // they post through.
        PhysicsComponentTest::TearDown();
        TestSupport::ResetFramework();
    }

    // Makes a unit box with a non-kinematic body. Its lower face starts at from.y - 0.5, so a
    // start at y = 1 leaves a fall of 0.5 to the floor's top at y = 0.
    Rigidbody* Drop(const std::string& name, Vector3 from)
    {
        GameObject* crate = Make(name, from);
        AddBox(crate, { 1, 1, 1 });
        return crate->AddComponent<Rigidbody>();
    }

    Tap tap;
};

TEST_F(ItemMsgContactTest, ColliderPosterPostsTheCollisionRecordOncePerIsOnce)
{
    GameObject* floor = MakeFloor();
    auto* poster = floor->AddComponent<ItemMsgCollider>();
    poster->type = NotifyType::Msg_GameCmd;
    poster->_cmd = "Landed";
    poster->isOnce = true;
    Rigidbody* first = Drop("First", { -2, 1, 0 });
    // Starts 2 units higher than First and so lands later, after isOnce has had its one post. The
    // boxes are 3 units apart face to face and cannot touch each other.
    Drop("Second", { 2, 3, 0 });

    Fixed(100);

    ASSERT_EQ(tap.posts.size(), 1u);
    EXPECT_EQ(tap.posts[0].cmd, "Landed");
    EXPECT_EQ(tap.posts[0].collisionOther.Get(), first->GetComponent<BoxCollider>());
    EXPECT_TRUE(poster->isHit);
    EXPECT_TRUE(floor->activeSelf());

    // Clearing isOnce is enough to make the poster post again. Third lands at z = 3, clear of the
    // two resting boxes, and the total of 2 shows that those add no posts of their own.
    poster->isOnce = false;
    Drop("Third", { 0, 1, 3 });
    Fixed(50);
    EXPECT_EQ(tap.posts.size(), 2u);
}

TEST_F(ItemMsgContactTest, ColliderPosterThatHidesLetsTheBodyFallThrough)
{
    GameObject* floor = MakeFloor();
    auto* poster = floor->AddComponent<ItemMsgCollider>();
    poster->type = NotifyType::Msg_GameCmd;
    poster->_cmd = "Break";
    poster->isHideAfterTrigger = true;
    Rigidbody* crate = Drop("Crate", { 0, 1, 0 });

    Fixed(100);

    EXPECT_EQ(tap.posts.size(), 1u);
    EXPECT_FALSE(floor->activeSelf());
    // A crate resting on the floor would have its centre at y = 0.5. Below -2 its top is under
    // -1.5, past the slab's lower face at -1, so it went right through.
    EXPECT_LT(crate->transform()->position().y, -2.0f);
}

class TriggerPosterTest : public ItemMsgContactTest {
protected:
    void SetUp() override
    {
        ItemMsgContactTest::SetUp();
        gate = Make("Gate", { 0, 0, 5 });
        gateCollider = AddBox(gate, { 2, 2, 2 }, true);
        poster = gate->AddComponent<ItemMsgTrigger>();
        poster->type = NotifyType::Msg_GameCmd;
        poster->_cmd = "Enter";
    }
    // Two kinematic visitors, one after the other, carried through the gate.
    void Visit()
    {
        // The first visitor ends at z = 10, well clear of the gate's span of 4 to 6, before the
        // second is made. The second goes from -4 to 6 and stops with its centre on the far face:
        // it has entered but not left, which is enough for tests that count entries.
        for (float startZ : { 0.0f, -4.0f }) {
            GameObject* visitor = Make("Visitor", { 0, 0, startZ });
            visitor->AddComponent<Rigidbody>()->SetIsKinematic(true);
            visitor->AddComponent<SphereCollider>();
            for (int i = 1; i <= 100; ++i) {
                visitor->transform()->SetPosition({ 0, 0, startZ + 0.1f * i });
                Fixed();
            }
        }
    }
    GameObject* gate = nullptr;
    BoxCollider* gateCollider = nullptr;
    ItemMsgTrigger* poster = nullptr;
};

TEST_F(TriggerPosterTest, PostsItselfForEveryEntry)
{
    Visit();
    ASSERT_EQ(tap.posts.size(), 2u);
    EXPECT_EQ(tap.posts[0].cmd, "Enter");
    // The sender is the poster component itself, where ItemMsgCollider sends a CollisionInfo.
    EXPECT_EQ(tap.posts[0].sender, poster);
    EXPECT_TRUE(gateCollider->enabled());
}

TEST_F(TriggerPosterTest, IsOnceSwitchesItsColliderOffThroughTheMessage)
{
    poster->isOnce = true;
    Visit();
    EXPECT_EQ(tap.posts.size(), 1u);
    EXPECT_FALSE(gateCollider->enabled());
    // Checks the physics world as well as the component's flag, since the second visitor is kept
    // out only if the world has dropped the collider too.
    EXPECT_FALSE(PhysicsScene::Current()->world().IsColliderEnabled(gateCollider->handle()));
    EXPECT_TRUE(gate->activeSelf());
}

TEST_F(TriggerPosterTest, IsHideAfterTriggerDeactivatesTheGate)
{
    poster->isHideAfterTrigger = true;
    Visit();
    // The second visitor arrives at an inactive gate, so one post is left even though isOnce was
    // not set.
    EXPECT_EQ(tap.posts.size(), 1u);
    EXPECT_FALSE(gate->activeSelf());
}

} // namespace
} // namespace PhysicsComponentTests
