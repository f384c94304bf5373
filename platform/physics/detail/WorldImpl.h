// Internal state of PhysicsWorld: the Bullet objects, the slot tables behind the handles,
// the pair sets that turn contact manifolds into begin/enter/exit events, and the queue of
// changes held back while events are delivered. Included by the physics sources only.
#pragma once

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/detail/SlotPool.h"

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <btBulletDynamicsCommon.h>

#include <array>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace Engine {
namespace PhysicsDetail {

// Stored in btCollisionObject::getUserIndex2(); getUserIndex() holds the slot index.
enum class ObjectKind : int { Body = 1, Trigger = 2 };

// Contacts closer than this (metres, negative = overlapping) make a new pair touch;
// a pair already touching stays so while Bullet keeps any contact point for it.
inline constexpr float TouchTolerance = 0.01f;

struct ColliderRecord {
    ColliderDesc desc;
    uint32_t body = 0;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btGhostObject> ghost; // triggers only
    bool inWorld = false; // ghost added, or part of the body's compound
    bool dying = false;
    bool shapeDirty = false; // desc.shape changed; the Bullet shape is replaced at the next sync
};

struct BodyRecord {
    BodyDesc desc; // desc.pose is only the creation pose; Bullet holds the live one
    std::unique_ptr<btRigidBody> rigid;
    std::unique_ptr<btCompoundShape> compound;
    glm::vec3 centerOfMass { 0.0f }; // in the body frame
    std::vector<uint32_t> colliders; // collider slots, in creation order
    std::vector<uint32_t> children; // compound child index -> collider slot
    uint32_t solidLayers = 0; // layer bits of the solid colliders in the compound
    bool inWorld = false;
    bool dying = false;
    bool needsSync = false;
};

template <typename F> struct CallbackEntry {
    PhysicsWorld::CallbackId id = 0;
    F callback;
    bool removed = false;
};

struct BeginCandidate {
    uint64_t key = 0;
    uint32_t self = 0, other = 0; // collider slots
    bool selfIsBody0 = true;
    float distance = 0.0f;
    btVector3 point, normalOnB;
};

} // namespace PhysicsDetail

struct PhysicsWorld::Impl {
    Impl();
    ~Impl();

    // --- Bullet --------------------------------------------------------------------------
    std::unique_ptr<btDefaultCollisionConfiguration> configuration;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    std::unique_ptr<btGhostPairCallback> ghostPairCallback;
    std::unique_ptr<btOverlapFilterCallback> pairFilter;
    std::unique_ptr<btEmptyShape> emptyShape;

    // --- Objects -------------------------------------------------------------------------
    PhysicsDetail::SlotPool<PhysicsDetail::BodyRecord> bodies;
    PhysicsDetail::SlotPool<PhysicsDetail::ColliderRecord> colliders;
    std::array<uint32_t, PhysicsLayerCount> layerMatrix {};
    glm::vec3 gravity { 0.0f, -9.81f, 0.0f };
    double accumulator = 0.0;
    bool aabbsDirty = false;

    // --- Events --------------------------------------------------------------------------
    std::vector<Collision> collisionsBegun;
    std::vector<TriggerEvent> triggerEnters;
    std::vector<TriggerEvent> triggerExits;
    std::unordered_set<uint64_t> touchingCollisions; // (lower collider slot, higher)
    std::unordered_set<uint64_t> touchingTriggers; // (trigger slot, other collider slot)
    std::unordered_set<uint64_t> nowTouching; // scratch
    std::unordered_set<uint64_t> nowTouchingTriggers; // scratch
    std::unordered_map<uint64_t, size_t> candidateIndex;
    std::vector<PhysicsDetail::BeginCandidate> candidates;
    std::vector<glm::vec3> velocitiesBefore; // by body slot

    std::vector<PhysicsDetail::CallbackEntry<CollisionCallback>> collisionCallbacks;
    std::vector<PhysicsDetail::CallbackEntry<TriggerCallback>> enterCallbacks;
    std::vector<PhysicsDetail::CallbackEntry<TriggerCallback>> exitCallbacks;
    CallbackId nextCallbackId = 1;
    bool callbacksRemoved = false;

    // --- Deferred changes ----------------------------------------------------------------
    int dispatchDepth = 0;
    std::vector<uint32_t> pendingSync;
    std::vector<uint32_t> pendingColliderFrees;
    std::vector<uint32_t> pendingBodyFrees;

    // --- Lookups -------------------------------------------------------------------------
    PhysicsDetail::BodyRecord* FindBody(BodyHandle h) { return bodies.Find(h.index, h.generation); }
    const PhysicsDetail::BodyRecord* FindBody(BodyHandle h) const { return bodies.Find(h.index, h.generation); }
    PhysicsDetail::ColliderRecord* FindCollider(ColliderHandle h) { return colliders.Find(h.index, h.generation); }
    const PhysicsDetail::ColliderRecord* FindCollider(ColliderHandle h) const
    {
        return colliders.Find(h.index, h.generation);
    }
    BodyHandle BodyHandleOf(uint32_t slot) const { return { slot, bodies.Generation(slot) }; }
    ColliderHandle ColliderHandleOf(uint32_t slot) const { return { slot, colliders.Generation(slot) }; }

    // Live, enabled, on a live enabled body: may touch, be hit and receive events.
    bool IsColliderActive(uint32_t slot) const;
    bool IsColliderActive(ColliderHandle h) const;
    // The collider a compound child index names, for contact points and ray hits.
    bool ChildCollider(const PhysicsDetail::BodyRecord& body, int childIndex, uint32_t& slot) const;
    // Called by the pair filter: whether two objects may form a broadphase pair at all.
    bool MayPair(const btCollisionObject& a, const btCollisionObject& b) const;
    uint32_t OwnerBodySlot(const btCollisionObject& object) const;

    // --- Bodies and colliders (PhysicsBodies.cpp, PhysicsColliders.cpp) -----------------
    Pose BodyPose(const PhysicsDetail::BodyRecord& body) const;
    void PlaceBody(PhysicsDetail::BodyRecord& body, const Pose& pose);
    void PlaceTriggers(const PhysicsDetail::BodyRecord& body);
    void WakeTouching(const btCollisionObject& object);
    void ApplyMassProperties(PhysicsDetail::BodyRecord& body);
    void ApplyGravityFlag(PhysicsDetail::BodyRecord& body);
    // Rebuilds the body's Bullet side (compound, mass, filters, world membership) from its
    // records; held back until delivery ends when called during dispatch.
    void RequestSync(uint32_t bodySlot);
    void SyncBody(uint32_t bodySlot);
    void FreeCollider(uint32_t colliderSlot);
    void FreeBody(uint32_t bodySlot);
    void ForgetPairs(uint32_t colliderSlot);
    uint32_t FilterMask(uint32_t layerBits) const;

    // --- Stepping and events (PhysicsEvents.cpp) ----------------------------------------
    void ClearEvents();
    void StepOnce();
    void GatherContacts();
    void Dispatch(size_t firstEnter, size_t firstExit, size_t firstCollision);
    void FlushDeferred();
    void CompactCallbacks();
};

} // namespace Engine
