// Collider components: the box, sphere and capsule shapes objects collide, trigger and
// get picked with. A collider belongs to the body of the nearest Rigidbody on its object
// or above it; one with none gets a hidden static body that follows its transform.
#pragma once

#include "platform/engine/Component.h"
#include "platform/math/Vector.h"
#include "platform/physics/PhysicsTypes.h"

namespace Engine {

class PhysicsScene;
class Rigidbody;

// Fields, the transform (lossy scale included), the object's layer and the hierarchy are
// read at every fixed step and before every ray cast; changes take effect then. Changing
// isTrigger, the owning Rigidbody or the placement relative to it re-inserts the collider,
// which, for triggers, counts as a fresh entry.
// A disabled collider, or one on an inactive object or under one being destroyed, is out
// of the world at once: no contacts, no messages, no ray hits. The engine message
// "SetColliderEnabled" (bool) sent to its object enables or disables it.
class Collider : public Behaviour {
public:
    bool isTrigger = false;
    Vector3 center { 0.0f }; // in the object's local space, scaled with it

    ~Collider() override;

    // The Rigidbody whose body this collider joins (nearest on this object or a parent, not
    // being destroyed), or null for a static collider.
    [[nodiscard]] Rigidbody* attachedRigidbody() const;
    // The shape in world units in the collider's own frame: the fields with the transform's
    // lossy scale applied.
    [[nodiscard]] virtual ColliderShape WorldShape() const = 0;
    // The world collider as of the last sync; null before the first one and while disabled
    // from the start. Stale once the component is gone.
    [[nodiscard]] ColliderHandle handle() const { return collider_; }

protected:
    Collider();

private:
    friend class PhysicsScene;
    void OnEnable() override;
    void OnDisable() override;

    // World state, owned by PhysicsScene.
    bool live_ = false; // between OnEnable and OnDisable
    ColliderHandle collider_;
    BodyHandle staticBody_; // the hidden body of a collider without a Rigidbody
    Ref<Rigidbody> owner_;
    bool boundTrigger_ = false;
    Pose boundLocalPose_;
    Pose staticPose_;
    ColliderShape appliedShape_;
    int appliedLayer_ = 0;
    size_t registryIndex_ = 0;
};

class BoxCollider final : public Collider {
public:
    Vector3 size { 1.0f };
    [[nodiscard]] ColliderShape WorldShape() const override;
};

class SphereCollider final : public Collider {
public:
    float radius = 0.5f;
    [[nodiscard]] ColliderShape WorldShape() const override;
};

class CapsuleCollider final : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f; // end to end, caps included
    int direction = 1; // axis of the capsule: 0 = x, 1 = y, 2 = z
    [[nodiscard]] ColliderShape WorldShape() const override;

private:
    mutable bool warnedDirection_ = false; // a bad direction is reported once, not every step
};

} // namespace Engine
