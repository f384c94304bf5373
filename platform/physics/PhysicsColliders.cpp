// Colliders and the rebuild of a body's Bullet side (compound shape, centre of mass,
// filters, world membership) whenever its set of active colliders changes.
#include "platform/physics/PhysicsWorld.h"

#include "platform/physics/detail/BulletMath.h"
#include "platform/physics/detail/PhysicsLog.h"
#include "platform/physics/detail/WorldImpl.h"

#include <algorithm>
#include <numbers>

namespace Engine {
using namespace PhysicsDetail;

namespace {

bool IsLayer(int layer)
{
    // Layers are used as shift counts in 1u << layer, so a negative or too large one has to be
    // stopped before it gets there.
    return layer >= 0 && layer < PhysicsLayerCount;
}

bool IsUsableShape(const ColliderShape& shape)
{
    if (!IsFinite(shape.center))
        return false;
    switch (shape.type) {
    case ShapeType::Box:
        return IsFinite(shape.size) && shape.size.x > 0.0f && shape.size.y > 0.0f && shape.size.z > 0.0f;
    case ShapeType::Sphere:
        return std::isfinite(shape.radius) && shape.radius > 0.0f;
    case ShapeType::Capsule:
        // A height below twice the radius, even 0, is allowed: MakeShape and Volume then treat the
        // capsule as a sphere.
        return std::isfinite(shape.radius) && shape.radius > 0.0f && std::isfinite(shape.height)
            && shape.height >= 0.0f;
    }
    return false;
}

std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& shape)
{
    switch (shape.type) {
    case ShapeType::Box: {
        // btBoxShape takes half extents. A board of 1 x 0.02 x 1 has a smallest half of 0.01 and
        // gets the margin 0.005; a unit cube gets 0.04.
        const glm::vec3 half = shape.size * 0.5f;
        auto box = std::make_unique<btBoxShape>(ToBt(half));
        // Bullet rounds box corners by the margin; keep thin boards from becoming pills.
        box->setMargin(std::min(0.04f, 0.5f * std::min({ half.x, half.y, half.z })));
        return box;
    }
    case ShapeType::Sphere:
        return std::make_unique<btSphereShape>(shape.radius);
    case ShapeType::Capsule: {
        // Bullet's height is the straight part only.
        const float straight = std::max(0.0f, shape.height - 2.0f * shape.radius);
        // Bullet has a class for each capsule axis, and the plain one stands along y. Radius 0.5
        // and height 2 leave a straight part of 1.
        switch (shape.direction) {
        case Axis::X:
            return std::make_unique<btCapsuleShapeX>(shape.radius, straight);
        case Axis::Z:
            return std::make_unique<btCapsuleShapeZ>(shape.radius, straight);
        case Axis::Y:
            break;
        }
        return std::make_unique<btCapsuleShape>(shape.radius, straight);
    }
    }
    // Reached only for a type outside the enum, which IsUsableShape rejects beforehand; it keeps
    // the result from being null.
    return std::make_unique<btSphereShape>(0.5f);
}

float Volume(const ColliderShape& shape)
{
    constexpr float pi = std::numbers::pi_v<float>;
    const float r = shape.radius;
    switch (shape.type) {
    case ShapeType::Box:
        return shape.size.x * shape.size.y * shape.size.z;
    case ShapeType::Sphere:
        return 4.0f / 3.0f * pi * r * r * r;
    case ShapeType::Capsule:
        // A cylinder plus the two caps, which make one sphere. Radius 0.5 and height 2 give 0.785
        // + 0.524 = 1.309.
        return pi * r * r * std::max(0.0f, shape.height - 2.0f * r) + 4.0f / 3.0f * pi * r * r * r;
    }
    return 0.0f;
}

template <typename Set> void EraseContaining(Set& pairs, uint32_t slot)
{
    for (auto it = pairs.begin(); it != pairs.end();) {
        // A pair is one 64-bit key with a collider slot in each half: slots 3 and 7 are stored as
        // 3 << 32 | 7. The slot may be in either half. erase returns the next element, so the
        // iterator advances by itself only when nothing was removed.
        if (static_cast<uint32_t>(*it >> 32) == slot || static_cast<uint32_t>(*it) == slot)
            it = pairs.erase(it);
        else
            ++it;
    }
}

} // namespace

// --- Impl helpers ------------------------------------------------------------------------

void PhysicsWorld::Impl::RequestSync(uint32_t bodySlot)
{
    BodyRecord& body = bodies.At(bodySlot);
    // During a dispatch Bullet may be walking the objects a rebuild would remove, so the body is
    // queued instead. needsSync keeps it in the queue once, however many changes a callback makes.
    if (dispatchDepth > 0) {
        if (!body.needsSync)
            pendingSync.push_back(bodySlot);
        body.needsSync = true;
        return;
    }
    SyncBody(bodySlot);
}

void PhysicsWorld::Impl::SyncBody(uint32_t bodySlot)
{
    BodyRecord& body = bodies.At(bodySlot);
    body.needsSync = false;
    if (body.dying || !body.rigid)
        return;
    btRigidBody& rigid = *body.rigid;
    // Both placements are read with the old centre of mass, before it is recomputed. Read
    // afterwards, the body would jump by the distance the centre moved.
    const Pose pose = FrameOf(rigid.getWorldTransform(), body.centerOfMass);
    const Pose previous = FrameOf(rigid.getInterpolationWorldTransform(), body.centerOfMass);

    // Out of the world while rebuilding. Pairs form again in the next step, and a pair still
    // touching then carries on without a new begin or enter.
    if (body.inWorld)
        world->removeRigidBody(&rigid);
    body.inWorld = false;
    for (uint32_t slot : body.colliders) {
        ColliderRecord& collider = colliders.At(slot);
        if (collider.ghost && collider.inWorld)
            world->removeCollisionObject(collider.ghost.get());
        collider.inWorld = false;
    }

    std::vector<std::unique_ptr<btCollisionShape>> replaced; // the old compound may still point at them
    body.children.clear();
    body.solidLayers = 0;
    float totalVolume = 0.0f;
    glm::vec3 weighted(0.0f);
    for (uint32_t slot : body.colliders) {
        ColliderRecord& collider = colliders.At(slot);
        // A dying collider stays in the list until FreeCollider runs, but it no longer counts
        // towards shape, mass or layers.
        if (collider.dying)
            continue;
        // Done before the enabled test, so a collider reshaped while disabled has the right shape
        // when it comes back.
        if (collider.shapeDirty) {
            replaced.push_back(std::move(collider.shape));
            collider.shape = MakeShape(collider.desc.shape);
            if (collider.ghost)
                collider.ghost->setCollisionShape(collider.shape.get());
            collider.shapeDirty = false;
        }
        // Forgetting the pairs makes a touch after re-enabling count as a new one. Colliders that
        // merely go through a rebuild keep theirs.
        if (!collider.desc.enabled || !body.desc.enabled) {
            ForgetPairs(slot);
            continue;
        }
        // Triggers add neither volume nor shape to the body; their ghosts enter the world
        // separately at the end.
        if (collider.desc.isTrigger)
            continue;
        const Pose& local = collider.desc.localPose;
        const float volume = Volume(collider.desc.shape);
        weighted += volume * (local.position + glm::normalize(local.rotation) * collider.desc.shape.center);
        totalVolume += volume;
        body.children.push_back(slot);
    }
    // Each solid collider's centre counts by its volume: volume 1 at x 0 and volume 3 at x 4 give
    // 12 / 4 = 3. Without solids the centre is the body's origin.
    body.centerOfMass = totalVolume > 0.0f ? weighted / totalVolume : glm::vec3(0.0f);

    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(body.children.size()));
    for (uint32_t slot : body.children) {
        ColliderRecord& collider = colliders.At(slot);
        // Bullet takes the origin of the shape as the centre of mass, so the children are shifted
        // back by it. In a body whose centre is at x 3, children at x 0 and 4 end up at -3 and 1.
        compound->addChildShape(
            Translation(-body.centerOfMass) * ToBt(collider.desc.localPose) * Translation(collider.desc.shape.center),
            collider.shape.get());
        // The body carries the bits of all its solid layers: layers 0 and 3 give 1 | 8 = 9.
        body.solidLayers |= 1u << collider.desc.layer;
        collider.inWorld = true;
    }
    // A lone collider sits on the centre of mass, so unless it is turned it needs no compound.
    // Bullet finds compound contacts only once the shapes overlap, a step later than plain
    // shapes, so the plain shape is used wherever it can be.
    btCollisionShape* shape = emptyShape.get();
    // The comparison is exact, so even a tiny turn keeps the compound, which is what holds the
    // rotation.
    if (body.children.size() == 1 && compound->getChildTransform(0).getBasis() == btMatrix3x3::getIdentity())
        shape = colliders.At(body.children.front()).shape.get();
    else if (!body.children.empty())
        shape = compound.get();
    rigid.setCollisionShape(shape);
    body.compound = std::move(compound); // the old one goes only once the body no longer uses it
    // Has to follow setCollisionShape, because the inertia is computed from the shape now in
    // place.
    ApplyMassProperties(body);
    // The saved poses are converted with the new centre, so the body's origin stays put. Restoring
    // the previous placement as well preserves the motion Bullet derives for a kinematic body.
    rigid.setWorldTransform(MassFrameOf(pose, body.centerOfMass));
    rigid.setInterpolationWorldTransform(MassFrameOf(previous, body.centerOfMass));
    aabbsDirty = true;
    // A disabled body is fully rebuilt but left out of the world, its triggers included.
    if (!body.desc.enabled)
        return;

    world->addRigidBody(&rigid, static_cast<int>(body.solidLayers), static_cast<int>(FilterMask(body.solidLayers)));
    body.inWorld = true;
    ApplyGravityFlag(body); // adding a body resets its gravity to the world's
    if (body.desc.type == BodyType::Kinematic)
        rigid.forceActivationState(DISABLE_DEACTIVATION);
    else if (body.desc.type == BodyType::Dynamic)
        rigid.activate(true);

    // Ghosts are placed before they are added, so their first broadphase boxes are computed at the
    // right spot.
    PlaceTriggers(body);
    for (uint32_t slot : body.colliders) {
        ColliderRecord& collider = colliders.At(slot);
        if (!collider.ghost || collider.dying || !collider.desc.enabled)
            continue;
        // A trigger filters by its own layer alone, whatever layers the solid colliders of its
        // body have.
        const uint32_t bit = 1u << collider.desc.layer;
        world->addCollisionObject(collider.ghost.get(), static_cast<int>(bit), static_cast<int>(FilterMask(bit)));
        collider.ghost->forceActivationState(DISABLE_DEACTIVATION);
        collider.inWorld = true;
    }
}

void PhysicsWorld::Impl::ForgetPairs(uint32_t colliderSlot)
{
    // Only the records are dropped; no end or exit is reported from here.
    EraseContaining(touchingCollisions, colliderSlot);
    EraseContaining(touchingTriggers, colliderSlot);
}

void PhysicsWorld::Impl::FreeCollider(uint32_t colliderSlot)
{
    ColliderRecord& collider = colliders.At(colliderSlot);
    if (!collider.dying)
        return; // already freed with its body
    ForgetPairs(colliderSlot);
    // Bullet keeps raw pointers to the objects in its world, so the ghost must leave before its
    // record is freed. A solid collider has no object of its own: it leaves with the body or when
    // SyncBody rebuilds the shape.
    if (collider.ghost && collider.inWorld)
        world->removeCollisionObject(collider.ghost.get());
    auto& siblings = bodies.At(collider.body).colliders;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), colliderSlot), siblings.end());
    colliders.Free(colliderSlot);
}

void PhysicsWorld::Impl::FreeBody(uint32_t bodySlot)
{
    BodyRecord& body = bodies.At(bodySlot);
    if (!body.dying)
        return;
    // The body goes first, as its shape still points at the shapes of the colliders freed below.
    if (body.inWorld)
        world->removeRigidBody(body.rigid.get());
    body.inWorld = false;
    // FreeCollider erases from the body's own list. Moving the list out keeps that from changing
    // the vector being looped over.
    const std::vector<uint32_t> owned = std::move(body.colliders);
    body.colliders.clear();
    for (uint32_t slot : owned)
        FreeCollider(slot);
    // Freed last, because FreeCollider looks the body up through each collider.
    bodies.Free(bodySlot);
}

// --- Public API --------------------------------------------------------------------------

ColliderHandle PhysicsWorld::CreateCollider(BodyHandle bodyHandle, const ColliderDesc& desc)
{
    // All checks come before Acquire, so a rejected description takes no slot and leaves the body
    // untouched.
    if (!impl_->FindBody(bodyHandle)) {
        Warn("collider for a missing body; none created");
        return {};
    }
    if (!IsUsableShape(desc.shape)) {
        Warn("collider shape has a size that is not positive; none created");
        return {};
    }
    if (!IsLayer(desc.layer)) {
        Warn("collider layer {} is out of range 0..{}; none created", desc.layer, PhysicsLayerCount - 1);
        return {};
    }
    if (!IsUsable(desc.localPose)) {
        Warn("collider pose is not finite; none created");
        return {};
    }
    const uint32_t slot = impl_->colliders.Acquire();
    ColliderRecord& collider = impl_->colliders.At(slot);
    collider.desc = desc;
    collider.body = bodyHandle.index;
    collider.shape = MakeShape(desc.shape);
    // A trigger gets a Bullet object of its own. The no-response flag lets overlaps be detected
    // without pushing anything.
    if (desc.isTrigger) {
        collider.ghost = std::make_unique<btGhostObject>();
        collider.ghost->setCollisionShape(collider.shape.get());
        collider.ghost->setCollisionFlags(
            collider.ghost->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        collider.ghost->setUserIndex(static_cast<int>(slot));
        collider.ghost->setUserIndex2(static_cast<int>(ObjectKind::Trigger));
    }
    // The slot must be in the list before the sync is requested, since SyncBody finds colliders
    // only there.
    impl_->bodies.At(bodyHandle.index).colliders.push_back(slot);
    impl_->RequestSync(bodyHandle.index);
    return impl_->ColliderHandleOf(slot);
}

void PhysicsWorld::DestroyCollider(ColliderHandle handle)
{
    ColliderRecord* collider = impl_->FindCollider(handle);
    if (!collider)
        return;
    impl_->colliders.Retire(handle.index);
    // Set before the sync, so that the rebuild leaves this collider out.
    collider->dying = true;
    if (impl_->dispatchDepth > 0) {
        // Inside a dispatch both halves wait: the rebuild that drops the shape and the release of
        // the slot.
        impl_->RequestSync(collider->body);
        impl_->pendingColliderFrees.push_back(handle.index);
        return;
    }
    // The rebuild has to come before the release; otherwise the body's shape would still point at
    // a destroyed child.
    impl_->SyncBody(collider->body);
    impl_->FreeCollider(handle.index);
}

bool PhysicsWorld::IsValid(ColliderHandle collider) const
{
    return impl_->FindCollider(collider) != nullptr;
}

void PhysicsWorld::SetColliderEnabled(ColliderHandle handle, bool enabled)
{
    ColliderRecord* collider = impl_->FindCollider(handle);
    if (!collider || collider->desc.enabled == enabled)
        return;
    collider->desc.enabled = enabled;
    // A full rebuild, because a solid collider coming or going changes the compound, the centre of
    // mass and the layer bits.
    impl_->RequestSync(collider->body);
}

bool PhysicsWorld::IsColliderEnabled(ColliderHandle handle) const
{
    const ColliderRecord* collider = impl_->FindCollider(handle);
    return collider && collider->desc.enabled;
}

void PhysicsWorld::SetColliderLayer(ColliderHandle handle, int layer)
{
    ColliderRecord* collider = impl_->FindCollider(handle);
    if (!collider)
        return;
    if (!IsLayer(layer)) {
        Warn("collider layer {} is out of range 0..{}; ignored", layer, PhysicsLayerCount - 1);
        return;
    }
    if (collider->desc.layer == layer)
        return;
    collider->desc.layer = layer;
    // Bullet takes the group and mask when an object is added, so a new layer needs the body taken
    // out and inserted again.
    impl_->RequestSync(collider->body);
}

int PhysicsWorld::ColliderLayer(ColliderHandle handle) const
{
    const ColliderRecord* collider = impl_->FindCollider(handle);
    // 0 is also a valid layer, so the result alone does not show that the handle is stale.
    return collider ? collider->desc.layer : 0;
}

void PhysicsWorld::SetColliderShape(ColliderHandle handle, const ColliderShape& shape)
{
    ColliderRecord* collider = impl_->FindCollider(handle);
    if (!collider)
        return;
    if (!IsUsableShape(shape)) {
        Warn("collider shape has a size that is not positive; ignored");
        return;
    }
    collider->desc.shape = shape;
    // Only marked here. SyncBody builds the new shape and keeps the old one alive until the body
    // has stopped using it. The body's centre of mass may move with the new volume.
    collider->shapeDirty = true;
    impl_->RequestSync(collider->body);
}

bool PhysicsWorld::IsTrigger(ColliderHandle handle) const
{
    const ColliderRecord* collider = impl_->FindCollider(handle);
    return collider && collider->desc.isTrigger;
}

BodyHandle PhysicsWorld::ColliderBody(ColliderHandle handle) const
{
    const ColliderRecord* collider = impl_->FindCollider(handle);
    // The record stores just the body's slot, so a current handle is built from it on request.
    return collider ? impl_->BodyHandleOf(collider->body) : BodyHandle {};
}

void* PhysicsWorld::ColliderUserData(ColliderHandle handle) const
{
    const ColliderRecord* collider = impl_->FindCollider(handle);
    return collider ? collider->desc.userData : nullptr;
}

uint64_t PhysicsWorld::ColliderUserId(ColliderHandle handle) const
{
    const ColliderRecord* collider = impl_->FindCollider(handle);
    // As with bodies, an id of 0 may be a stored value or a missing collider.
    return collider ? collider->desc.userId : 0;
}

} // namespace Engine
