// Transform conventions: left-handed axes, Euler order, parenting with and without
// keeping the world pose.
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "tests/support/EngineTest.h"

using namespace Engine;

namespace {
void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f)
{
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
using TransformTest = TestSupport::EngineTest;
} // namespace

TEST_F(TransformTest, YawTurnsForwardTowardsRight)
{
    auto* go = GameObject::Create("A");
    go->transform()->SetEulerAngles({ 0, 90, 0 });
    ExpectNear(go->transform()->forward(), { 1, 0, 0 });
    go->transform()->SetEulerAngles({ 90, 0, 0 }); // pitch down
    ExpectNear(go->transform()->forward(), { 0, -1, 0 });
}

TEST_F(TransformTest, ChildWorldPoseFollowsParent)
{
    auto* parent = GameObject::Create("P");
    parent->transform()->SetPosition({ 10, 0, 0 });
    parent->transform()->SetEulerAngles({ 0, 90, 0 });
    parent->transform()->SetLocalScale({ 2, 2, 2 });
    auto* child = GameObject::Create("C", parent->transform());
    child->transform()->SetLocalPosition({ 0, 0, 1 });
    ExpectNear(child->transform()->position(), { 12, 0, 0 });
    ExpectNear(child->transform()->InverseTransformPoint({ 12, 0, 0 }), { 0, 0, 0 });
    ExpectNear(parent->transform()->InverseTransformPoint({ 12, 0, 0 }), { 0, 0, 1 });
}

TEST_F(TransformTest, SetParentKeepsWorldPoseOrLocalValues)
{
    struct Case {
        bool keepWorld;
        Vector3 expectWorld;
        Vector3 expectLocal;
    };
    for (const Case& c : { Case { true, { 1, 2, 3 }, { -4, 2, 3 } }, Case { false, { 6, 2, 3 }, { 1, 2, 3 } } }) {
        auto* parent = GameObject::Create("P");
        parent->transform()->SetPosition({ 5, 0, 0 });
        auto* child = GameObject::Create("C");
        child->transform()->SetPosition({ 1, 2, 3 });
        child->transform()->SetParent(parent->transform(), c.keepWorld);
        ExpectNear(child->transform()->position(), c.expectWorld);
        ExpectNear(child->transform()->localPosition(), c.expectLocal);
        EXPECT_EQ(parent->transform()->GetChild(0), child->transform());
        child->transform()->SetParent(nullptr);
        EXPECT_EQ(child->transform()->parent(), nullptr);
        ExpectNear(child->transform()->position(), c.expectWorld);
    }
}

TEST_F(TransformTest, ParentingIntoOwnChildIsRefused)
{
    auto* a = GameObject::Create("A");
    auto* b = GameObject::Create("B", a->transform());
    a->transform()->SetParent(b->transform());
    EXPECT_EQ(a->transform()->parent(), nullptr);
    EXPECT_EQ(b->transform()->parent(), a->transform());
}

TEST_F(TransformTest, SiblingOrder)
{
    auto* p = GameObject::Create("P");
    auto* a = GameObject::Create("A", p->transform());
    auto* b = GameObject::Create("B", p->transform());
    b->transform()->SetAsFirstSibling();
    EXPECT_EQ(p->transform()->GetChild(0), b->transform());
    EXPECT_EQ(a->transform()->GetSiblingIndex(), 1u);
}
