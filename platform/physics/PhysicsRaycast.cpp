// Ray casts: the nearest active collider whose layer is in the caller's mask. The layer
// matrix and Bullet's group/mask pair test play no part; each collider is judged alone.
#include "platform/physics/PhysicsWorld.h"

#include "platform/physics/detail/BulletMath.h"
#include "platform/physics/detail/WorldImpl.h"

#include <algorithm>

namespace Engine {
using namespace PhysicsDetail;

namespace {

constexpr float LongestRay = 1.0e6f; // keeps an unbounded ray within float precision

// Bullet asks needsCollision for each object the ray may reach, then reports hits to
// addSingleResult, which keeps the nearest acceptable one. The result is read from collider,
// normal and m_closestHitFraction, and is meaningful only if hasHit() is true.
class LayerMaskRay final : public btCollisionWorld::RayResultCallback {
public:
    LayerMaskRay(const PhysicsWorld::Impl& impl, uint32_t layerMask, bool hitTriggers)
        : impl_(impl)
        , layerMask_(layerMask)
        , hitTriggers_(hitTriggers)
    {
    }

    // Coarse test per Bullet object; a body passes if any of its solid colliders might.
    bool needsCollision(btBroadphaseProxy* proxy) const override
    {
        const auto& object = *static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const auto slot = static_cast<uint32_t>(object.getUserIndex());
        if (object.getUserIndex2() == static_cast<int>(ObjectKind::Trigger))
            return hitTriggers_ && Accepts(slot);
        if (!impl_.bodies.IsLive(slot))
            return false;
        const BodyRecord& body = impl_.bodies.At(slot);
        // solidLayers is tested as a whole: layers 0b0110 pass a mask of 0b0100 even if the child
        // actually hit is on layer 1. That is why addSingleResult checks the exact collider again.
        return !body.dying && body.desc.enabled && (body.solidLayers & layerMask_) != 0;
    }

    // Bullet shortens the rest of the search to the returned fraction. Rejected hits therefore
    // return the current closest fraction unchanged, which lets the ray carry on to colliders
    // behind them.
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override
    {
        const btCollisionObject& object = *result.m_collisionObject;
        uint32_t slot = static_cast<uint32_t>(object.getUserIndex());
        if (object.getUserIndex2() == static_cast<int>(ObjectKind::Body)) {
            // Bullet names the compound child hit in the triangle index.
            const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
            // On success slot changes from a body slot to the slot of the collider hit, so below
            // this branch it is a collider slot for both kinds of object.
            if (!impl_.ChildCollider(impl_.bodies.At(slot), child, slot))
                return m_closestHitFraction;
        } else if (!hitTriggers_) {
            return m_closestHitFraction;
        }
        if (!Accepts(slot) || result.m_hitFraction > m_closestHitFraction)
            return m_closestHitFraction;
        m_closestHitFraction = result.m_hitFraction;
        // hasHit() tests this pointer, so it must be set along with the fraction.
        m_collisionObject = &object;
        collider = slot;
        // A normal given in the object's local space is rotated into world space.
        normal = normalInWorldSpace ? result.m_hitNormalLocal
                                    : object.getWorldTransform().getBasis() * result.m_hitNormalLocal;
        return result.m_hitFraction;
    }

    uint32_t collider = 0;
    btVector3 normal { 0, 0, 0 };

private:
    bool Accepts(uint32_t colliderSlot) const
    {
        // Layer 3 gives the bit 8, which a mask of 0b1010 accepts. The layer must be below 32 for
        // the shift to be defined.
        return impl_.IsColliderActive(colliderSlot)
            && ((1u << impl_.colliders.At(colliderSlot).desc.layer) & layerMask_) != 0;
    }

    const PhysicsWorld::Impl& impl_;
    uint32_t layerMask_;
    bool hitTriggers_;
};

} // namespace

std::optional<RaycastHit> PhysicsWorld::Raycast(
    glm::vec3 origin, glm::vec3 direction, float maxDistance, uint32_t layerMask, TriggerQuery triggers) const
{
    // Written as a negated comparison so that a NaN distance is rejected too. An infinite distance
    // passes and is cut to LongestRay below.
    if (layerMask == 0 || !IsFinite(origin) || !IsFinite(direction) || !(maxDistance > 0.0f))
        return std::nullopt;
    const float length = glm::length(direction);
    // Too short to give a reliable direction when divided by its length.
    if (!(length > 1e-12f))
        return std::nullopt;
    // Normalising means the caller's direction may have any usable length, and maxDistance is
    // still measured in world units.
    const glm::vec3 unit = direction / length;
    const float distance = std::min(maxDistance, LongestRay);

    Impl& impl = *impl_;
    // Objects created or moved since the last step have stale bounds in the broadphase.
    if (impl.aabbsDirty) {
        // The ray test finds its objects through these bounds, so stale ones could make it miss.
        // The flag spares later casts the refresh.
        impl.world->updateAabbs();
        impl.aabbsDirty = false;
    }
    const btVector3 from = ToBt(origin);
    const btVector3 to = ToBt(origin + unit * distance);
    LayerMaskRay ray(impl, layerMask, triggers == TriggerQuery::Hit);
    impl.world->rayTest(from, to, ray);
    if (!ray.hasHit())
        return std::nullopt;

    const ColliderRecord& collider = impl.colliders.At(ray.collider);
    RaycastHit hit;
    hit.collider = impl.ColliderHandleOf(ray.collider);
    hit.body = impl.BodyHandleOf(collider.body);
    hit.userData = collider.desc.userData;
    hit.userId = collider.desc.userId;
    // The fraction is relative to the clamped distance, not to maxDistance: 0.25 of a 200-unit ray
    // is a hit at 50.
    hit.distance = ray.m_closestHitFraction * distance;
    hit.point = origin + unit * hit.distance;
    const glm::vec3 normal = ToGlm(ray.normal);
    // Normalising a zero vector would give NaN, so the fallback is a normal facing back along the
    // ray.
    hit.normal = glm::length(normal) > 0.0f ? glm::normalize(normal) : -unit;
    return hit;
}

} // namespace Engine
