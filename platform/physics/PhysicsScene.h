// The physics of one runtime: owns the PhysicsWorld, keeps it in step with the Collider and
// Rigidbody components, and turns its contact events into engine messages.
#pragma once

#include "platform/physics/PhysicsWorld.h"

#include <any>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Engine {

class Collider;
class Rigidbody;
class Runtime;

// A runtime service (Runtime::Service<PhysicsScene>()), made by the first collider, body or
// query. It runs Simulate() once per fixed step from the runtime's Fixed hook.
//
// Messages, sent with SendMessage(..., DontRequireReceiver) to the collider's object and, when
// different, to the object of the Rigidbody it belongs to:
//   "OnTriggerEnter" / "OnTriggerExit"  value: Collider* (the other collider; valid during the
//       call) — to the trigger's side and to the other side.
//   "OnCollisionEnter"  value: CollisionInfo (by value) — to both sides, each seeing the other.
// An event is dropped when either collider is disabled, inactive or being destroyed by the
// time it is due; the second side of an event is still told when the first side's handler
// switched its own collider off.
class PhysicsScene {
public:
    PhysicsScene();
    ~PhysicsScene();
    PhysicsScene(const PhysicsScene&) = delete;
    PhysicsScene& operator=(const PhysicsScene&) = delete;

    // The current runtime's scene, made on first use; null when no runtime exists.
    static PhysicsScene* Current();
    // The current runtime's scene if one was made; never makes one.
    static PhysicsScene* Existing();

    [[nodiscard]] PhysicsWorld& world() { return *world_; }

    // One fixed step: kinematic bodies and static colliders take their transforms' poses, the
    // world steps once, dynamic bodies write their poses to their transforms, then the step's
    // messages go out.
    void Simulate();
    // Brings the world up to date with the components (new and changed colliders, bodies,
    // poses, layers) without stepping.
    void SyncTransforms();

    // The live collider component behind a world collider, or null.
    [[nodiscard]] Collider* FindCollider(ColliderHandle handle) const;
    [[nodiscard]] size_t colliderComponentCount() const { return colliders_.size(); }
    [[nodiscard]] size_t rigidbodyComponentCount() const { return bodies_.size(); }

private:
    friend class Collider;
    friend class Rigidbody;

    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void Register(Rigidbody& body);
    void Unregister(Rigidbody& body);
    void EnsureBody(Rigidbody& body);
    void ReleaseWorldObjects(Collider& collider);
    void SetColliderLive(Collider& collider, bool live);

    void SyncBody(Rigidbody& body);
    void SyncCollider(Collider& collider);
    struct Placement;
    void Rebuild(Collider& collider, Rigidbody* owner, const Placement& placement);
    void WriteBackDynamicPoses();
    void DeliverEvents();
    void DeliverTrigger(std::string_view message, const TriggerEvent& event);
    void DeliverCollision(const Collision& event);
    [[nodiscard]] Collider* Lookup(uint64_t userId, ColliderHandle handle) const;
    [[nodiscard]] static bool IsLive(const Collider* collider);

    Runtime* runtime_ = nullptr;
    int hookId_ = 0;
    std::unique_ptr<PhysicsWorld> world_;
    std::vector<Collider*> colliders_; // creation order, so the world is built the same way each run
    std::vector<Rigidbody*> bodies_;
    std::unordered_map<uint64_t, Collider*> byId_;
};

} // namespace Engine
