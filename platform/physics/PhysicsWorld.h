// The physics world: rigid bodies with box, sphere and capsule colliders, trigger volumes,
// 32 layers with a collision matrix, layer-masked ray casts and contact events, on Bullet.
#pragma once

#include "platform/physics/PhysicsTypes.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Engine {

// Lifetime and event rules, in one place:
// - A body owns its colliders; destroying a body destroys them. Handles of destroyed
//   objects turn stale at once; every call with a stale or null handle does nothing and
//   returns a default value.
// - Solid colliders of a body move with it. Several colliders on one body form one rigid
//   shape whose centre of mass is the volume-weighted centre of the colliders; Bullet finds
//   the contacts of such a shape once it overlaps, a step later than a lone collider's.
// - Events come out of Step(): for each step, trigger enters, then trigger exits, then
//   collision begins, each pair once when its contact begins and never again while it
//   lasts. Only pairs with a dynamic body raise collisions; triggers fire for any collider
//   of a non-static body (or any collider, when the trigger's own body is not static).
// - A collider that is disabled or destroyed leaves silently: it raises no exit event and
//   takes no further events, including the rest of the events of the step being delivered.
// - While events are being delivered (inside a callback) the world may be changed freely:
//   creations, destructions, enabling, disabling and layer changes reach the simulation
//   once delivery ends; handles become stale and events stop at once.
class PhysicsWorld {
public:
    static constexpr float FixedStep = 0.02f;
    static constexpr int MaxStepsPerAdvance = 8;

    using CollisionCallback = std::function<void(const Collision&)>;
    using TriggerCallback = std::function<void(const TriggerEvent&)>;
    using CallbackId = uint64_t;

    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void SetGravity(glm::vec3 gravity);
    [[nodiscard]] glm::vec3 Gravity() const;

    // --- Bodies -------------------------------------------------------------------------
    [[nodiscard]] BodyHandle CreateBody(const BodyDesc& desc);
    void DestroyBody(BodyHandle body);
    [[nodiscard]] bool IsValid(BodyHandle body) const;

    void SetBodyEnabled(BodyHandle body, bool enabled);
    [[nodiscard]] bool IsBodyEnabled(BodyHandle body) const;
    [[nodiscard]] BodyType GetBodyType(BodyHandle body) const;
    // Switches a dynamic body to kinematic or back; both ways its velocities restart at zero.
    void SetKinematic(BodyHandle body, bool kinematic);
    [[nodiscard]] bool IsKinematic(BodyHandle body) const;

    // The pose of the body's frame (not of its centre of mass). A kinematic body that follows
    // a transform gets it here before each step; its velocity is taken from the move, so it
    // pushes dynamic bodies aside. A dynamic or static body is put there at once (a dynamic
    // one keeps its velocity; what rests on a static one is woken).
    void SetPose(BodyHandle body, const Pose& pose);
    [[nodiscard]] Pose GetPose(BodyHandle body) const;

    void SetVelocity(BodyHandle body, glm::vec3 velocity);
    [[nodiscard]] glm::vec3 GetVelocity(BodyHandle body) const;
    void SetAngularVelocity(BodyHandle body, glm::vec3 radiansPerSecond);
    [[nodiscard]] glm::vec3 GetAngularVelocity(BodyHandle body) const;
    void SetUseGravity(BodyHandle body, bool useGravity);
    [[nodiscard]] bool UsesGravity(BodyHandle body) const;
    void SetMass(BodyHandle body, float mass);
    [[nodiscard]] float Mass(BodyHandle body) const;

    [[nodiscard]] void* BodyUserData(BodyHandle body) const;
    [[nodiscard]] uint64_t BodyUserId(BodyHandle body) const;

    // --- Colliders ----------------------------------------------------------------------
    // Returns a null handle (and logs) for a stale body, a bad shape or a bad layer.
    [[nodiscard]] ColliderHandle CreateCollider(BodyHandle body, const ColliderDesc& desc);
    void DestroyCollider(ColliderHandle collider);
    [[nodiscard]] bool IsValid(ColliderHandle collider) const;

    // A disabled collider is out of the world: no contacts, no events, no ray hits.
    void SetColliderEnabled(ColliderHandle collider, bool enabled);
    [[nodiscard]] bool IsColliderEnabled(ColliderHandle collider) const;
    void SetColliderLayer(ColliderHandle collider, int layer);
    [[nodiscard]] int ColliderLayer(ColliderHandle collider) const;
    void SetColliderShape(ColliderHandle collider, const ColliderShape& shape);
    [[nodiscard]] bool IsTrigger(ColliderHandle collider) const;
    [[nodiscard]] BodyHandle ColliderBody(ColliderHandle collider) const;
    [[nodiscard]] void* ColliderUserData(ColliderHandle collider) const;
    [[nodiscard]] uint64_t ColliderUserId(ColliderHandle collider) const;

    // --- Layers and queries -------------------------------------------------------------
    // Symmetric; every pair of layers collides until told otherwise. Triggers obey it too.
    void SetLayerCollision(int layerA, int layerB, bool collide);
    [[nodiscard]] bool GetLayerCollision(int layerA, int layerB) const;

    // The nearest collider along the ray whose layer bit is set in layerMask. The matrix
    // plays no part here. A ray starting inside a collider does not hit that collider.
    [[nodiscard]] std::optional<RaycastHit> Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
        uint32_t layerMask = AllPhysicsLayers, TriggerQuery triggers = TriggerQuery::Ignore) const;

    // --- Time and events ----------------------------------------------------------------
    // One step of FixedStep seconds; the event lists then hold this step's events.
    void Step();
    // Adds dt to the accumulator and runs as many fixed steps as fit, at most
    // MaxStepsPerAdvance (time beyond that is dropped so a stall cannot snowball). The
    // event lists then hold the events of all steps run. Returns the number of steps.
    int Advance(float dt);
    [[nodiscard]] float PendingTime() const;

    // Events of the last Step() or Advance(). They may name objects destroyed since.
    [[nodiscard]] const std::vector<Collision>& CollisionsBegun() const;
    [[nodiscard]] const std::vector<TriggerEvent>& TriggerEnters() const;
    [[nodiscard]] const std::vector<TriggerEvent>& TriggerExits() const;

    // Callbacks are called after each step in registration order. One added while events
    // are being delivered first hears the next step; one removed then is not called again.
    [[nodiscard]] CallbackId AddCollisionBeginCallback(CollisionCallback callback);
    [[nodiscard]] CallbackId AddTriggerEnterCallback(TriggerCallback callback);
    [[nodiscard]] CallbackId AddTriggerExitCallback(TriggerCallback callback);
    void RemoveCallback(CallbackId id);

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

} // namespace Engine
