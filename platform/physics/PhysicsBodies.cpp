// Bodies: creation and destruction, type switches, poses, velocities, gravity and mass.
#include "platform/physics/PhysicsWorld.h"

#include "platform/physics/detail/BulletMath.h"
#include "platform/physics/detail/PhysicsLog.h"
#include "platform/physics/detail/WorldImpl.h"

namespace Engine {
using namespace PhysicsDetail;

// --- Impl helpers ------------------------------------------------------------------------

Pose PhysicsWorld::Impl::BodyPose(const BodyRecord& body) const
{
    // Bullet's transform sits at the centre of mass. FrameOf takes that offset out again, so
    // callers see the pose of the body's own origin.
    return FrameOf(body.rigid->getWorldTransform(), body.centerOfMass);
}

void PhysicsWorld::Impl::PlaceBody(BodyRecord& body, const Pose& pose)
{
    btRigidBody& rigid = *body.rigid;
    // The inverse of BodyPose: the requested origin pose is moved to the centre of mass, which is
    // where Bullet expects it.
    const btTransform transform = MassFrameOf(pose, body.centerOfMass);
    rigid.setWorldTransform(transform);
    // A kinematic body keeps its last stepped placement so Bullet derives its velocity
    // from the move; the others arrive without a sweep.
    if (body.desc.type != BodyType::Kinematic)
        rigid.setInterpolationWorldTransform(transform);
    // Bullet does not move a sleeping body, so without this one placed in mid-air would hang
    // there.
    if (body.desc.type == BodyType::Dynamic)
        rigid.activate(true);
    // A body outside the world has no broadphase box to refresh; SyncBody inserts it later with
    // the transform set here.
    if (body.inWorld) {
        world->updateSingleAabb(&rigid);
        // Bullet wakes what a kinematic body touches, but not what rests on a moved static one.
        if (body.desc.type == BodyType::Static)
            WakeTouching(rigid);
    }
    // Triggers are separate ghost objects in Bullet and do not follow the body by themselves.
    PlaceTriggers(body);
    aabbsDirty = true;
}

void PhysicsWorld::Impl::WakeTouching(const btCollisionObject& object)
{
    const int count = dispatcher->getNumManifolds();
    for (int i = 0; i < count; ++i) {
        btPersistentManifold& manifold = *dispatcher->getManifoldByIndexInternal(i);
        // A manifold can exist while only the bounding boxes overlap. Without contact points
        // nothing rests on the object, so nobody is woken.
        if (manifold.getNumContacts() == 0)
            continue;
        // Bullet gives no fixed order to the two bodies of a manifold, so both sides are checked.
        if (manifold.getBody0() == &object)
            manifold.getBody1()->activate(true);
        else if (manifold.getBody1() == &object)
            manifold.getBody0()->activate(true);
    }
}

void PhysicsWorld::Impl::PlaceTriggers(const BodyRecord& body)
{
    // Undoes the centre-of-mass shift to get the frame that local poses refer to. For an unrotated
    // body with its origin at x 10, a local pose at x 2 and a shape centre at x 1 put the ghost at
    // x 13.
    const btTransform frame = body.rigid->getWorldTransform() * Translation(-body.centerOfMass);
    for (uint32_t slot : body.colliders) {
        ColliderRecord& collider = colliders.At(slot);
        if (!collider.ghost || collider.dying)
            continue;
        collider.ghost->setWorldTransform(
            frame * ToBt(collider.desc.localPose) * Translation(collider.desc.shape.center));
        // SyncBody also calls this before it inserts the ghosts. They are then only positioned,
        // and the insertion computes their boxes.
        if (collider.inWorld)
            world->updateSingleAabb(collider.ghost.get());
    }
}

void PhysicsWorld::Impl::ApplyMassProperties(BodyRecord& body)
{
    btRigidBody& rigid = *body.rigid;
    if (body.desc.type == BodyType::Dynamic) {
        // Without solid colliders the inertia stays zero, which Bullet reads as a body that
        // torques cannot turn. A mass alone still lets it fall and move.
        btVector3 inertia(0, 0, 0);
        if (!body.children.empty())
            rigid.getCollisionShape()->calculateLocalInertia(body.desc.mass, inertia);
        rigid.setMassProps(body.desc.mass, inertia);
        // setMassProps with a positive mass clears the static flag but leaves the kinematic one,
        // which has to be removed here.
        rigid.setCollisionFlags(rigid.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    } else {
        rigid.setMassProps(0, btVector3(0, 0, 0)); // marks the body static
        if (body.desc.type == BodyType::Kinematic) {
            // Not static to Bullet, so a later switch to dynamic needs no re-insertion.
            rigid.setCollisionFlags((rigid.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT)
                & ~btCollisionObject::CF_STATIC_OBJECT);
        }
    }
    // The world-space inverse inertia is cached in the body and has to be recomputed from the new
    // local values.
    rigid.updateInertiaTensor();
    ApplyGravityFlag(body); // Bullet stores gravity as a force, so it follows the mass
}

void PhysicsWorld::Impl::ApplyGravityFlag(BodyRecord& body)
{
    btRigidBody& rigid = *body.rigid;
    if (body.desc.type == BodyType::Dynamic && body.desc.useGravity) {
        // With the flag cleared, Bullet also passes the world's gravity to this body when it is
        // added or when the world's gravity is set.
        rigid.setFlags(rigid.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        rigid.setGravity(ToBt(gravity));
    } else {
        // The flag stops Bullet from assigning the world's gravity later, but it does not clear
        // what the body already stores. Both calls are therefore needed.
        rigid.setFlags(rigid.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        rigid.setGravity(btVector3(0, 0, 0));
    }
}

// --- Public API --------------------------------------------------------------------------

BodyHandle PhysicsWorld::CreateBody(const BodyDesc& desc)
{
    if (!IsUsable(desc.pose)) {
        Warn("body pose is not finite; no body created");
        return {};
    }
    BodyDesc accepted = desc;
    // Written as !(mass > 0) so that NaN is caught as well. A kinematic body is corrected without
    // a warning, because its mass matters only once it becomes dynamic.
    if (!(accepted.mass > 0.0f) || !std::isfinite(accepted.mass)) {
        if (accepted.type == BodyType::Dynamic)
            Warn("body mass {} is not positive; using 1", accepted.mass);
        accepted.mass = 1.0f;
    }

    const uint32_t slot = impl_->bodies.Acquire();
    BodyRecord& body = impl_->bodies.At(slot);
    body.desc = accepted;
    // Starts with mass 0 and the empty shape. The sync requested below applies the real mass and
    // type and puts the body into the world; inside a dispatch that waits until the queued syncs
    // run.
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, impl_->emptyShape.get());
    body.rigid = std::make_unique<btRigidBody>(info);
    // The two user indices lead from a Bullet object back to its record: the slot, and whether the
    // slot belongs to a body or a trigger.
    body.rigid->setUserIndex(static_cast<int>(slot));
    body.rigid->setUserIndex2(static_cast<int>(ObjectKind::Body));
    body.rigid->setDamping(0.0f, 0.05f);
    // No centre-of-mass shift is applied, since the new body has no colliders yet.
    const btTransform transform = ToBt(accepted.pose);
    body.rigid->setWorldTransform(transform);
    body.rigid->setInterpolationWorldTransform(transform);
    impl_->RequestSync(slot);
    return impl_->BodyHandleOf(slot);
}

void PhysicsWorld::DestroyBody(BodyHandle handle)
{
    BodyRecord* body = impl_->FindBody(handle);
    if (!body)
        return;
    // Destruction has two stages: slots are retired and marked dying now, and freed once no
    // dispatch is running, because Bullet may still be using the objects.
    impl_->bodies.Retire(handle.index);
    body->dying = true;
    for (uint32_t slot : body->colliders) {
        impl_->colliders.Retire(slot);
        // Colliders go with their body and must be marked too: FreeCollider skips a record that is
        // not dying.
        impl_->colliders.At(slot).dying = true;
    }
    if (impl_->dispatchDepth > 0)
        impl_->pendingBodyFrees.push_back(handle.index);
    else
        impl_->FreeBody(handle.index);
}

bool PhysicsWorld::IsValid(BodyHandle body) const
{
    return impl_->FindBody(body) != nullptr;
}

void PhysicsWorld::SetBodyEnabled(BodyHandle handle, bool enabled)
{
    BodyRecord* body = impl_->FindBody(handle);
    // An unchanged value returns early, which spares taking the body out of the world and
    // rebuilding it.
    if (!body || body->desc.enabled == enabled)
        return;
    body->desc.enabled = enabled;
    impl_->RequestSync(handle.index);
}

bool PhysicsWorld::IsBodyEnabled(BodyHandle handle) const
{
    const BodyRecord* body = impl_->FindBody(handle);
    return body && body->desc.enabled;
}

BodyType PhysicsWorld::GetBodyType(BodyHandle handle) const
{
    const BodyRecord* body = impl_->FindBody(handle);
    // A missing body reads as Static, so IsKinematic answers false for it.
    return body ? body->desc.type : BodyType::Static;
}

void PhysicsWorld::SetKinematic(BodyHandle handle, bool kinematic)
{
    BodyRecord* body = impl_->FindBody(handle);
    if (!body)
        return;
    if (body->desc.type == BodyType::Static) {
        Warn("a static body cannot become {}; ignored", kinematic ? "kinematic" : "dynamic");
        return;
    }
    const BodyType type = kinematic ? BodyType::Kinematic : BodyType::Dynamic;
    if (body->desc.type == type)
        return;
    body->desc.type = type;
    btRigidBody& rigid = *body->rigid;
    // Speed and forces gathered under the old type are dropped, so a body released from kinematic
    // starts at rest.
    rigid.setLinearVelocity(btVector3(0, 0, 0));
    rigid.setAngularVelocity(btVector3(0, 0, 0));
    rigid.clearForces();
    impl_->ApplyMassProperties(*body);
    if (kinematic) {
        // A kinematic body is moved from outside, so it must not fall asleep. Making the previous
        // placement equal to the current one keeps Bullet from deriving a velocity from an older
        // move.
        rigid.forceActivationState(DISABLE_DEACTIVATION);
        rigid.setInterpolationWorldTransform(rigid.getWorldTransform());
    } else {
        // The forced call is needed because Bullet's ordinary setActivationState does not leave
        // DISABLE_DEACTIVATION. The timer restarts so that the body gets the full waiting time
        // before it may sleep.
        rigid.forceActivationState(ACTIVE_TAG);
        rigid.setDeactivationTime(0);
    }
}

bool PhysicsWorld::IsKinematic(BodyHandle handle) const
{
    return GetBodyType(handle) == BodyType::Kinematic;
}

void PhysicsWorld::SetPose(BodyHandle handle, const Pose& pose)
{
    BodyRecord* body = impl_->FindBody(handle);
    if (!body)
        return;
    // Checked before anything is touched, so a rejected pose leaves the body where it was.
    if (!IsUsable(pose)) {
        Warn("body pose is not finite; ignored");
        return;
    }
    impl_->PlaceBody(*body, pose);
}

Pose PhysicsWorld::GetPose(BodyHandle handle) const
{
    const BodyRecord* body = impl_->FindBody(handle);
    return body ? impl_->BodyPose(*body) : Pose {};
}

void PhysicsWorld::SetVelocity(BodyHandle handle, glm::vec3 velocity)
{
    BodyRecord* body = impl_->FindBody(handle);
    if (!body || body->desc.type == BodyType::Static)
        return;
    if (!IsFinite(velocity)) {
        Warn("velocity is not finite; ignored");
        return;
    }
    // Setting a velocity does not wake a body in Bullet, and a sleeping one would not move with
    // it; hence the activation below.
    body->rigid->setLinearVelocity(ToBt(velocity));
    if (body->desc.type == BodyType::Dynamic)
        body->rigid->activate(true);
}

glm::vec3 PhysicsWorld::GetVelocity(BodyHandle handle) const
{
    const BodyRecord* body = impl_->FindBody(handle);
    // This is the velocity of the centre of mass. While the body spins, its origin can move at a
    // different one.
    return body ? ToGlm(body->rigid->getLinearVelocity()) : glm::vec3(0.0f);
}

void PhysicsWorld::SetAngularVelocity(BodyHandle handle, glm::vec3 radiansPerSecond)
{
    BodyRecord* body = impl_->FindBody(handle);
    if (!body || body->desc.type == BodyType::Static)
        return;
    if (!IsFinite(radiansPerSecond)) {
        Warn("angular velocity is not finite; ignored");
        return;
    }
    body->rigid->setAngularVelocity(ToBt(radiansPerSecond));
    if (body->desc.type == BodyType::Dynamic)
        body->rigid->activate(true);
}

glm::vec3 PhysicsWorld::GetAngularVelocity(BodyHandle handle) const
{
    const BodyRecord* body = impl_->FindBody(handle);
    return body ? ToGlm(body->rigid->getAngularVelocity()) : glm::vec3(0.0f);
}

void PhysicsWorld::SetUseGravity(BodyHandle handle, bool useGravity)
{
    BodyRecord* body = impl_->FindBody(handle);
    if (!body)
        return;
    // Stored for every type. On a kinematic body it takes effect when SetKinematic makes it
    // dynamic, because ApplyMassProperties applies the flag again.
    body->desc.useGravity = useGravity;
    impl_->ApplyGravityFlag(*body);
    if (body->desc.type == BodyType::Dynamic)
        body->rigid->activate(true);
}

bool PhysicsWorld::UsesGravity(BodyHandle handle) const
{
    const BodyRecord* body = impl_->FindBody(handle);
    return body && body->desc.useGravity;
}

void PhysicsWorld::SetMass(BodyHandle handle, float mass)
{
    BodyRecord* body = impl_->FindBody(handle);
    if (!body)
        return;
    // Unlike in CreateBody, a bad mass is not replaced by 1: the body keeps the one it has.
    if (!(mass > 0.0f) || !std::isfinite(mass)) {
        Warn("body mass {} is not positive; ignored", mass);
        return;
    }
    body->desc.mass = mass;
    // No sync is needed, since the centre of mass depends on collider volumes and not on the mass.
    // A kinematic body keeps the value for a later switch to dynamic.
    impl_->ApplyMassProperties(*body);
}

float PhysicsWorld::Mass(BodyHandle handle) const
{
    const BodyRecord* body = impl_->FindBody(handle);
    // Accepted masses are positive, so 0 can only mean a missing body.
    return body ? body->desc.mass : 0.0f;
}

void* PhysicsWorld::BodyUserData(BodyHandle handle) const
{
    const BodyRecord* body = impl_->FindBody(handle);
    return body ? body->desc.userData : nullptr;
}

uint64_t PhysicsWorld::BodyUserId(BodyHandle handle) const
{
    const BodyRecord* body = impl_->FindBody(handle);
    // A body created with the id 0 reads the same as a missing one; IsValid tells them apart.
    return body ? body->desc.userId : 0;
}

} // namespace Engine
