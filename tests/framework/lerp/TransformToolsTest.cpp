// Transform helpers: child searches by name, speed-based moves, turning, single-axis writes
// and parent-relative rotations.
#include "framework/lerp/TransformTools.h"
#include "framework/lerp/FrameworkTools.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Ease.h"
#include "tests/support/EngineTest.h"

using namespace Tern::Lerp;
using Engine::GameObject;
using Engine::Transform;
using Engine::Vector3;

namespace {

using TransformToolsTest = TestSupport::EngineTest;

// Returns the new child's transform so that calls can be nested to build a branch in one line.
Transform* Child(Transform* parent, const std::string& name)
{
    return GameObject::Create(name, parent)->transform();
}

TEST_F(TransformToolsTest, DeepSearchTakesTheEarlierBranchAndGetChildTriesDirectChildrenFirst)
{
    // Root
    //   A
    //     A1
    //       X   (deep in A's first branch)
    //     X     (direct child of A)
    //   B
    //     X
    Transform* root = GameObject::Create("Root")->transform();
    Transform* a = Child(root, "A");
    // Creation order matters: A1 is added to A before the direct X, which makes it the earlier
    // branch for the depth-first search.
    Transform* deep = Child(Child(a, "A1"), "X");
    Transform* direct = Child(a, "X");
    Child(Child(root, "B"), "X");

    // The search finishes A1's subtree before it looks at A's next child, so the deeper X wins. It
    // also tests the starting node itself, hence "Root" finds root, and it returns null for an
    // unknown name or a null start.
    EXPECT_EQ(FindChildDeep(root, "X"), deep);
    EXPECT_EQ(FindChildDeep(root, "Root"), root);
    EXPECT_EQ(FindChildDeep(root, "none"), nullptr);
    EXPECT_EQ(FindChildDeep(nullptr, "X"), nullptr);

    // Root has no direct child X, so the search moves into A. There the direct child is tried
    // before A1 is entered, the opposite of FindChildDeep.
    EXPECT_EQ(FrameworkTools::GetChild(root, "X"), direct);
    EXPECT_EQ(FrameworkTools::GetChild(root, "A1/X"), deep) << "a relative path works below the top too";
    EXPECT_EQ(FrameworkTools::GetChild(root, "none"), nullptr);
    EXPECT_EQ(FrameworkTools::GetChild(nullptr, "X"), nullptr);
}

TEST_F(TransformToolsTest, MovesBySpeedTakeDistanceOverSpeed)
{
    Transform* parent = GameObject::Create("Track")->transform();
    parent->SetPosition({ 0, 0, 100 });
    Transform* mover = Child(parent, "Chunk");
    // The target is in world space: from z = 100 to 144 is 44 units, at 22 per second 2 seconds.
    auto world = DOMoveBySpeed(mover, { 0, 0, 144 }, 22);
    EXPECT_FLOAT_EQ(world->Duration(), 2.0f);
    // Only with linear easing is the mover halfway, at z = 122, after half the time.
    world->SetEase(Engine::Ease::Linear);
    StepSeconds(1.0);
    EXPECT_NEAR(mover->position().z, 122.0f, 0.5f);
    // Together 2.1 seconds, just past the end, where the position has to be exact.
    StepSeconds(1.1);
    EXPECT_FLOAT_EQ(mover->position().z, 144.0f);

    // Measured in local space: the mover stands at local z = 44, so speed 11 gives 4 seconds.
    auto local = DOLocalMoveBySpeed(mover, { 0, 0, 0 }, 11);
    EXPECT_FLOAT_EQ(local->Duration(), 4.0f);
    local->Kill();
    // Speed zero gives a tween of zero length instead of a division by zero.
    EXPECT_FLOAT_EQ(DOMoveBySpeed(mover, { 0, 0, 0 }, 0)->Duration(), 0.0f);
}

TEST_F(TransformToolsTest, DirectionTurnsFromTheFacingAtTheCall)
{
    Transform* t = GameObject::Create("Runner")->transform();
    // Turning towards +x is a yaw of 90 degrees, starting from the yaw of 0 held at this moment.
    auto turn = DODirection(t, { 1, 0, 0 }, 1.0f);
    turn->SetEase(Engine::Ease::Linear);
    t->SetRotation(Engine::QuaternionFromEuler({ 0, 180, 0 })); // ignored: the start was read already
    StepSeconds(0.5);
    // Halfway from 0 to 90 is 45. A start read later, at 180, would give about 135.
    EXPECT_NEAR(t->eulerAngles().y, 45.0f, 2.0f);
    StepSeconds(0.6);
    EXPECT_NEAR(t->forward().x, 1.0f, 1e-4f);
}

TEST_F(TransformToolsTest, LocalYAndParentRelativeRotation)
{
    Transform* parent = GameObject::Create("Parent")->transform();
    parent->SetRotation(Engine::QuaternionFromEuler({ 0, 90, 0 }));
    Transform* child = Child(parent, "Child");
    child->SetLocalPosition({ 1, 2, 3 });
    // Writes y alone; x and z must keep 1 and 3.
    SetLocalPositionY(child, -4);
    EXPECT_EQ(child->localPosition(), Vector3(1, -4, 3));

    const auto world = Engine::QuaternionFromEuler({ 0, 90, 0 });
    // The parent already has the requested world turn, so nothing is left for the child.
    EXPECT_NEAR(
        Engine::QuaternionAngle(WorldToLocalRotationInParent(child, world), Engine::QuaternionIdentity()), 0, 0.01f);
    const auto tilted = Engine::QuaternionFromEuler({ 30, 0, 0 });
    EXPECT_NEAR(Engine::QuaternionAngle(WorldToLocalRotationInParent(parent, tilted), tilted), 0, 0.01f)
        << "a root keeps the world rotation";
}

} // namespace
