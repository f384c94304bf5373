// Transform conventions: left-handed axes, Euler order, parenting with and without
// keeping the world pose.
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "tests/support/EngineTest.h"

#include <glm/gtc/matrix_transform.hpp>

#include <functional>
#include <vector>

using namespace Engine;

namespace {
// Compares each component against an absolute tolerance, as rotations leave small rounding errors.
// A failure is reported at the lines in here, so callers that loop need a trace to show which case
// it was.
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
    // Angles are in degrees and the middle one turns about the up axis. At zero, forward is (0, 0,
    // 1), and a positive quarter turn takes it to +x.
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
    // Scale comes first, then rotation, then position: (0, 0, 1) becomes (0, 0, 2), the yaw turns
    // that to (2, 0, 0), and the parent's position makes it (12, 0, 0).
    ExpectNear(child->transform()->position(), { 12, 0, 0 });
    ExpectNear(child->transform()->InverseTransformPoint({ 12, 0, 0 }), { 0, 0, 0 });
    // The inverse undoes the same steps in reverse and has to divide the scale out again, or the
    // result would be (0, 0, 2).
    ExpectNear(parent->transform()->InverseTransformPoint({ 12, 0, 0 }), { 0, 0, 1 });
}

TEST_F(TransformTest, SetParentKeepsWorldPoseOrLocalValues)
{
    struct Case {
        bool keepWorld;
        Vector3 expectWorld;
        Vector3 expectLocal;
    };
    // With the parent at x = 5, keeping the world pose leaves x at 1 and makes the local x 1 - 5 =
    // -4. Keeping the local values leaves the local x at 1 and moves the world x to 5 + 1 = 6.
    for (const Case& c : { Case { true, { 1, 2, 3 }, { -4, 2, 3 } }, Case { false, { 6, 2, 3 }, { 1, 2, 3 } } }) {
        auto* parent = GameObject::Create("P");
        parent->transform()->SetPosition({ 5, 0, 0 });
        auto* child = GameObject::Create("C");
        child->transform()->SetPosition({ 1, 2, 3 });
        child->transform()->SetParent(parent->transform(), c.keepWorld);
        ExpectNear(child->transform()->position(), c.expectWorld);
        ExpectNear(child->transform()->localPosition(), c.expectLocal);
        EXPECT_EQ(parent->transform()->GetChild(0), child->transform());
        // Without the second argument the world pose is kept, so detaching moves the child in
        // neither case, and the same expected position is used again.
        child->transform()->SetParent(nullptr);
        EXPECT_EQ(child->transform()->parent(), nullptr);
        ExpectNear(child->transform()->position(), c.expectWorld);
    }
}

TEST_F(TransformTest, ParentingIntoOwnChildIsRefused)
{
    auto* a = GameObject::Create("A");
    auto* b = GameObject::Create("B", a->transform());
    // This would close a loop in which a walk up the parents never ends. The refused call must
    // leave both links as they were.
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
    // The order is now B, A, so A has moved from index 0 to 1 without being touched itself.
    EXPECT_EQ(a->transform()->GetSiblingIndex(), 1u);
}

namespace {
// The world matrix from the local values alone, walking the parents every time.
Matrix4 UncachedWorld(const Transform* t)
{
    // Matrices apply from right to left to a point, so it is scaled, then rotated, then moved.
    // Another order would give different results as soon as a scale or rotation is involved.
    Matrix4 local = glm::translate(Matrix4(1.0f), t->localPosition()) * glm::mat4_cast(t->localRotation())
        * glm::scale(Matrix4(1.0f), t->localScale());
    // The parent's matrix goes on the left, as it acts on the result of the local one. A transform
    // without a parent ends the recursion.
    return t->parent() ? UncachedWorld(t->parent()) * local : local;
}
// The first index is the column, as glm stores matrices by column. Both sides are computed by
// different routes and may round differently, so they are compared with a tolerance.
void ExpectSameMatrix(const Matrix4& a, const Matrix4& b)
{
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            EXPECT_NEAR(a[c][r], b[c][r], 1e-4f) << "column " << c << " row " << r;
}
} // namespace

// World matrices are cached: every change above a transform, of a local value or of the
// parent chain, must reach the cached matrices below it, however deep.
TEST_F(TransformTest, CachedWorldMatrixFollowsEveryChangeAbove)
{
    // One change to the hierarchy. It gets the three transforms that can be altered and uses those
    // it needs; the leaf is left out, since the test is about changes above it.
    struct Change {
        const char* what;
        std::function<void(Transform& root, Transform& mid, Transform& other)> apply;
    };
    // The entries change local values, set world values and alter the parent chain. A new
    // Transform method that moves or reparents belongs in this table.
    const std::vector<Change> changes {
        { "root local position",
            [](Transform& r, Transform&, Transform&) {
                r.SetLocalPosition({ 1, 2, 3 });
            } },
        { "root local rotation",
            [](Transform& r, Transform&, Transform&) {
                r.SetLocalRotation(QuaternionFromEuler({ 0, 90, 0 }));
            } },
        { "root local scale",
            [](Transform& r, Transform&, Transform&) {
                r.SetLocalScale({ 2, 3, 4 });
            } },
        { "root euler angles",
            [](Transform& r, Transform&, Transform&) {
                r.SetLocalEulerAngles({ 10, 20, 30 });
            } },
        { "mid world position",
            [](Transform&, Transform& m, Transform&) {
                // A world value has to be turned into a local one through the root. With the root
                // at (0, 1, 0), the local position becomes (-4, -1, 9).
                m.SetPosition({ -4, 0, 9 });
            } },
        { "mid world rotation",
            [](Transform&, Transform& m, Transform&) {
                m.SetRotation(QuaternionFromEuler({ 45, 0, 0 }));
            } },
        { "mid translate",
            [](Transform&, Transform& m, Transform&) {
                m.Translate({ 0, 5, 0 });
            } },
        { "mid rotate",
            [](Transform&, Transform& m, Transform&) {
                m.Rotate({ 0, 0, 30 });
            } },
        { "mid look at",
            [](Transform&, Transform& m, Transform&) {
                m.LookAt({ 7, 7, 7 });
            } },
        { "mid reparented keeping local values",
            [](Transform&, Transform& m, Transform& o) { m.SetParent(&o, false); } },
        { "mid reparented keeping the world pose",
            [](Transform&, Transform& m, Transform& o) { m.SetParent(&o, true); } },
        { "mid made a root", [](Transform&, Transform& m, Transform&) { m.SetParent(nullptr, false); } },
        { "two changes in a row",
            [](Transform& r, Transform& m, Transform&) {
                // Nothing reads a matrix between the three changes, so the later ones meet caches
                // that are already out of date and must still take effect.
                r.SetLocalPosition({ 1, 0, 0 });
                m.SetLocalPosition({ 0, 1, 0 });
                r.SetLocalScale({ 3, 3, 3 });
            } },
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        // A fresh chain of Root, Mid and Leaf for each change, with Other as a separate root to
        // move Mid under. Mid's rotation, Leaf's offset and Other's scale keep the matrices apart,
        // so a stale one does not match by chance.
        auto* root = GameObject::Create("Root");
        root->transform()->SetLocalPosition({ 0, 1, 0 });
        auto* mid = GameObject::Create("Mid", root->transform());
        mid->transform()->SetLocalEulerAngles({ 0, 30, 0 });
        auto* leaf = GameObject::Create("Leaf", mid->transform());
        leaf->transform()->SetLocalPosition({ 0, 0, 2 });
        auto* other = GameObject::Create("Other");
        other->transform()->SetLocalPosition({ 5, 0, 0 });
        other->transform()->SetLocalScale({ 2, 2, 2 });
        (void)leaf->transform()->localToWorldMatrix(); // fills the caches down the chain
        (void)other->transform()->localToWorldMatrix();

        // Must come after the caches have been filled. On a chain that was never computed the test
        // would pass without any invalidation.
        change.apply(*root->transform(), *mid->transform(), *other->transform());
        // The leaf is read before mid, so it has to bring the chain above it up to date itself and
        // cannot profit from an earlier read of mid.
        ExpectSameMatrix(leaf->transform()->localToWorldMatrix(), UncachedWorld(leaf->transform()));
        ExpectSameMatrix(mid->transform()->localToWorldMatrix(), UncachedWorld(mid->transform()));
        DestroyImmediate(root);
        DestroyImmediate(other);
    }
}

// A transform swapped in under existing children (UI objects get a RectTransform) has
// never been computed; a change to it must still reach the children cached before.
TEST_F(TransformTest, SwappedInTransformStillInvalidatesItsChildren)
{
    auto* parent = GameObject::Create("P");
    auto* child = GameObject::Create("C", parent->transform());
    child->transform()->SetLocalPosition({ 1, 0, 0 });
    (void)child->transform()->localToWorldMatrix();
    // Adds nothing; a type of its own is enough to have the parent's transform replaced.
    struct Wide : Transform { };
    parent->ReplaceTransform<Wide>();
    // The transform is fetched from the object again, as a pointer taken before the swap would
    // refer to the old one.
    parent->transform()->SetLocalPosition({ 0, 10, 0 });
    // The second change arrives with no read in between, when the new transform has still not been
    // computed. It must not be skipped on the grounds that nothing was cached here.
    parent->transform()->SetLocalPosition({ 0, 20, 0 });
    // The child's own x of 1 plus the parent's last y of 20. A y of 0 would be the matrix cached
    // before the swap, and 10 would be the first change alone.
    ExpectNear(child->transform()->position(), { 1, 20, 0 });
}
