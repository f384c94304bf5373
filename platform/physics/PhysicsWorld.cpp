// World set-up and teardown, the layer matrix and the broadphase pair rules.
#include "platform/physics/PhysicsWorld.h"

#include "platform/physics/detail/BulletMath.h"
#include "platform/physics/detail/PhysicsLog.h"
#include "platform/physics/detail/WorldImpl.h"

namespace Engine {
using namespace PhysicsDetail;

namespace {

// Bullet's own group/mask test (the layer matrix), then the rules no mask can express:
// triggers ignore triggers, a body never meets its own colliders, and two static bodies
// never need a pair.
class PairFilter final : public btOverlapFilterCallback {
public:
    explicit PairFilter(const PhysicsWorld::Impl& impl)
        : impl_(impl)
    {
    }

    // Bullet asks this when two bounding boxes begin to overlap; a refused pair never reaches
    // contact generation. Installing a filter callback replaces Bullet's default group and mask
    // test, which is why that test is repeated here before the world's own rules.
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override
    {
        // Each side has to accept the other: one matching direction isn't enough.
        if ((a->m_collisionFilterGroup & b->m_collisionFilterMask) == 0
            || (b->m_collisionFilterGroup & a->m_collisionFilterMask) == 0)
            return false;
        return impl_.MayPair(*static_cast<const btCollisionObject*>(a->m_clientObject),
            *static_cast<const btCollisionObject*>(b->m_clientObject));
    }

private:
    const PhysicsWorld::Impl& impl_;
};

// Guards every `1u << layer` and matrix index below: a negative layer or one of 32 and above would
// make the shift undefined and the index out of bounds.
bool IsLayer(int layer)
{
    return layer >= 0 && layer < PhysicsLayerCount;
}

} // namespace

PhysicsWorld::Impl::Impl()
{
    // Pools sized for a level (eight characters, a few boards and triggers, tens of
    // contacts) instead of the library's 4096 each (4.4 MB); past the pool Bullet takes
    // its blocks from the heap, so a busier scene still works.
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 256;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    configuration = std::make_unique<btDefaultCollisionConfiguration>(info);
    dispatcher = std::make_unique<btCollisionDispatcher>(configuration.get());
    broadphase = std::make_unique<btDbvtBroadphase>();
    solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    // The world keeps plain pointers to these four parts, so they are built first and have to
    // outlive it.
    world = std::make_unique<btDiscreteDynamicsWorld>(
        dispatcher.get(), broadphase.get(), solver.get(), configuration.get());
    world->setGravity(ToBt(gravity));
    // Bullet keeps a ghost object's list of overlapping objects up to date only through this
    // callback.
    ghostPairCallback = std::make_unique<btGhostPairCallback>();
    broadphase->getOverlappingPairCache()->setInternalGhostPairCallback(ghostPairCallback.get());
    // The filter holds a reference to this Impl, so the Impl must stay at one address while the
    // broadphase can call it.
    pairFilter = std::make_unique<PairFilter>(*this);
    broadphase->getOverlappingPairCache()->setOverlapFilterCallback(pairFilter.get());
    emptyShape = std::make_unique<btEmptyShape>();
    layerMatrix.fill(AllPhysicsLayers);
}

PhysicsWorld::Impl::~Impl()
{
    // Bullet objects must leave the world before the records that own them go.
    for (uint32_t slot = 0; slot < colliders.Size(); ++slot) {
        ColliderRecord& collider = colliders.At(slot);
        if (collider.ghost && collider.inWorld)
            world->removeCollisionObject(collider.ghost.get());
        collider.inWorld = false;
    }
    // Goes through all slots without asking whether they are live; what counts is whether the
    // Bullet object is still in the world.
    for (uint32_t slot = 0; slot < bodies.Size(); ++slot) {
        BodyRecord& body = bodies.At(slot);
        if (body.rigid && body.inWorld)
            world->removeRigidBody(body.rigid.get());
        body.inWorld = false;
    }
}

// The user index has two meanings: a collider slot on a trigger's object, a body slot on any
// other. The second user index tells which.
uint32_t PhysicsWorld::Impl::OwnerBodySlot(const btCollisionObject& object) const
{
    const auto slot = static_cast<uint32_t>(object.getUserIndex());
    if (object.getUserIndex2() == static_cast<int>(ObjectKind::Trigger))
        return colliders.At(slot).body;
    return slot;
}

// Decides by owning body, so a trigger is also kept apart from the solid shape of its own body. A
// trigger on a static body still pairs with a dynamic or kinematic one, since one non-static owner
// is enough.
bool PhysicsWorld::Impl::MayPair(const btCollisionObject& a, const btCollisionObject& b) const
{
    const int trigger = static_cast<int>(ObjectKind::Trigger);
    if (a.getUserIndex2() == trigger && b.getUserIndex2() == trigger)
        return false;
    const uint32_t ownerA = OwnerBodySlot(a);
    const uint32_t ownerB = OwnerBodySlot(b);
    if (ownerA == ownerB)
        return false;
    return bodies.At(ownerA).desc.type != BodyType::Static || bodies.At(ownerB).desc.type != BodyType::Static;
}

// Dying objects count as inactive even while their slots are still live, and a disabled body makes
// all its colliders inactive.
bool PhysicsWorld::Impl::IsColliderActive(uint32_t slot) const
{
    if (!colliders.IsLive(slot))
        return false;
    const ColliderRecord& collider = colliders.At(slot);
    if (collider.dying || !collider.desc.enabled || !bodies.IsLive(collider.body))
        return false;
    const BodyRecord& body = bodies.At(collider.body);
    return !body.dying && body.desc.enabled;
}

// A slot alone can't reveal that its collider was replaced by a newer one, so the handle is
// resolved first.
bool PhysicsWorld::Impl::IsColliderActive(ColliderHandle h) const
{
    return FindCollider(h) != nullptr && IsColliderActive(h.index);
}

// Turns a child index from Bullet into a collider slot. With children {4, 9}, index 1 gives 9,
// while index -1 returns false and leaves `slot` untouched; with children {7}, index -1 gives 7.
bool PhysicsWorld::Impl::ChildCollider(const BodyRecord& body, int childIndex, uint32_t& slot) const
{
    if (childIndex >= 0 && static_cast<size_t>(childIndex) < body.children.size()) {
        slot = body.children[static_cast<size_t>(childIndex)];
        return true;
    }
    // Bullet leaves the index unset for a lone shape; a single child is unambiguous.
    if (body.children.size() == 1) {
        slot = body.children.front();
        return true;
    }
    return false;
}

// Joins the matrix rows of all layers in `layerBits`: bits 0 and 2 (value 5) give row 0 | row 2,
// so an object spanning both layers meets whatever either one meets. No bits give mask 0, which
// pairs with nothing.
uint32_t PhysicsWorld::Impl::FilterMask(uint32_t layerBits) const
{
    uint32_t mask = 0;
    for (int layer = 0; layer < PhysicsLayerCount; ++layer)
        if ((layerBits & (1u << layer)) != 0)
            mask |= layerMatrix[static_cast<size_t>(layer)];
    return mask;
}

PhysicsWorld::PhysicsWorld()
    : impl_(std::make_unique<Impl>())
{
}
// Defined here because destroying the unique_ptr needs the complete Impl, which the header only
// declares.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::SetGravity(glm::vec3 gravity)
{
    if (!IsFinite(gravity)) {
        Warn("gravity ({}, {}, {}) is not finite; ignored", gravity.x, gravity.y, gravity.z);
        return;
    }
    impl_->gravity = gravity;
    impl_->world->setGravity(ToBt(gravity));
}

glm::vec3 PhysicsWorld::Gravity() const
{
    return impl_->gravity;
}

// Keeps the matrix symmetric by changing both rows: (3, 5, false) clears bit 5 in row 3 and bit 3
// in row 5. Equal layers work too, as the same bit is written twice.
void PhysicsWorld::SetLayerCollision(int layerA, int layerB, bool collide)
{
    if (!IsLayer(layerA) || !IsLayer(layerB)) {
        Warn("layer pair ({}, {}) is out of range 0..{}; ignored", layerA, layerB, PhysicsLayerCount - 1);
        return;
    }
    // An unchanged setting returns early, sparing the bodies a needless rejoin.
    if (GetLayerCollision(layerA, layerB) == collide)
        return;
    auto& matrix = impl_->layerMatrix;
    const uint32_t bitA = 1u << layerA;
    const uint32_t bitB = 1u << layerB;
    if (collide) {
        matrix[static_cast<size_t>(layerA)] |= bitB;
        matrix[static_cast<size_t>(layerB)] |= bitA;
    } else {
        matrix[static_cast<size_t>(layerA)] &= ~bitB;
        matrix[static_cast<size_t>(layerB)] &= ~bitA;
    }
    // Bullet only filters pairs when they form, so the bodies concerned rejoin the world.
    for (uint32_t slot = 0; slot < impl_->bodies.Size(); ++slot) {
        if (!impl_->bodies.IsLive(slot))
            continue;
        for (uint32_t colliderSlot : impl_->bodies.At(slot).colliders) {
            const int layer = impl_->colliders.At(colliderSlot).desc.layer;
            // One collider on either layer is enough to have the whole body synced, so the search
            // stops at the first match.
            if (layer == layerA || layer == layerB) {
                impl_->RequestSync(slot);
                break;
            }
        }
    }
}

// An out-of-range layer reads as not colliding, without a warning. Reading one row suffices
// because the matrix is symmetric.
bool PhysicsWorld::GetLayerCollision(int layerA, int layerB) const
{
    if (!IsLayer(layerA) || !IsLayer(layerB))
        return false;
    return (impl_->layerMatrix[static_cast<size_t>(layerA)] & (1u << layerB)) != 0;
}

} // namespace Engine
