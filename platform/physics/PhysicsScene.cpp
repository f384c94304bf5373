// The component layer's fixed step: syncing components into the world, stepping, writing
// dynamic poses back, and sending the step's contact messages.
#include "platform/physics/PhysicsScene.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/CollisionInfo.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/ComponentSync.h"

namespace Engine {
using namespace PhysicsDetail;

namespace {
// Float noise of a pose read back through the transform hierarchy stays far below these.
constexpr float PoseTolerance = 1e-6f;
// A child collider is re-inserted only when it really moved on its body: re-insertion
// forgets its contacts.
constexpr float PlacementTolerance = 1e-4f;
} // namespace

bool PhysicsScene::IsLive(const Collider* collider)
{
    return collider && collider->live_ && !collider->IsDestroying() && !IsGoing(collider->gameObject());
}

struct PhysicsScene::Placement {
    ColliderShape shape;
    int layer = 0;
    Pose pose; // world pose of the collider's transform
    Pose localPose; // relative to the owning body; identity for a static collider
};

PhysicsScene::PhysicsScene()
    : runtime_(Runtime::Current())
    , world_(std::make_unique<PhysicsWorld>())
{
    if (runtime_)
        hookId_ = runtime_->AddHook(FramePhase::Fixed, [this] { Simulate(); });
}

PhysicsScene::~PhysicsScene()
{
    if (runtime_)
        runtime_->RemoveHook(hookId_);
    // Components outliving the scene (none should) must not reach back into it.
    for (Collider* c : colliders_) {
        c->collider_ = {};
        c->staticBody_ = {};
    }
    for (Rigidbody* b : bodies_)
        b->body_ = {};
}

PhysicsScene* PhysicsScene::Current()
{
    Runtime* rt = Runtime::Current();
    return rt ? &rt->Service<PhysicsScene>() : nullptr;
}

PhysicsScene* PhysicsScene::Existing()
{
    Runtime* rt = Runtime::Current();
    return rt ? rt->FindService<PhysicsScene>() : nullptr;
}

// --- Registry ----------------------------------------------------------------------------

void PhysicsScene::Register(Collider& collider)
{
    collider.registryIndex_ = colliders_.size();
    colliders_.push_back(&collider);
    byId_[static_cast<uint64_t>(collider.GetInstanceID())] = &collider;
}

void PhysicsScene::Unregister(Collider& collider)
{
    ReleaseWorldObjects(collider);
    byId_.erase(static_cast<uint64_t>(collider.GetInstanceID()));
    // Order matters for a reproducible world, so close the gap instead of swapping.
    const size_t index = collider.registryIndex_;
    if (index >= colliders_.size() || colliders_[index] != &collider)
        return;
    colliders_.erase(colliders_.begin() + static_cast<std::ptrdiff_t>(index));
    for (size_t i = index; i < colliders_.size(); ++i)
        colliders_[i]->registryIndex_ = i;
}

void PhysicsScene::Register(Rigidbody& body)
{
    body.registryIndex_ = bodies_.size();
    bodies_.push_back(&body);
}

void PhysicsScene::Unregister(Rigidbody& body)
{
    world_->DestroyBody(body.body_); // its colliders go too; their components rebuild next sync
    body.body_ = {};
    const size_t index = body.registryIndex_;
    if (index >= bodies_.size() || bodies_[index] != &body)
        return;
    bodies_.erase(bodies_.begin() + static_cast<std::ptrdiff_t>(index));
    for (size_t i = index; i < bodies_.size(); ++i)
        bodies_[i]->registryIndex_ = i;
}

void PhysicsScene::EnsureBody(Rigidbody& body)
{
    if (world_->IsValid(body.body_))
        return;
    BodyDesc desc;
    desc.type = body.isKinematic_ ? BodyType::Kinematic : BodyType::Dynamic;
    desc.mass = body.mass_;
    desc.useGravity = body.useGravity_;
    desc.enabled = false; // the next sync switches it on while the component is live
    desc.pose = PoseOf(*body.transform());
    desc.userData = &body;
    desc.userId = static_cast<uint64_t>(body.GetInstanceID());
    body.body_ = world_->CreateBody(desc);
    body.syncedPose_ = desc.pose;
    if (!body.isKinematic_) {
        world_->SetVelocity(body.body_, body.pendingVelocity_);
        world_->SetAngularVelocity(body.body_, body.pendingAngularVelocity_);
    }
}

void PhysicsScene::ReleaseWorldObjects(Collider& collider)
{
    if (world_->IsValid(collider.staticBody_))
        world_->DestroyBody(collider.staticBody_);
    else
        world_->DestroyCollider(collider.collider_);
    collider.staticBody_ = {};
    collider.collider_ = {};
    collider.owner_.Reset();
}

void PhysicsScene::SetColliderLive(Collider& collider, bool live)
{
    collider.live_ = live;
    // Switching on waits for the next sync, which also places it; switching off is at once
    // so that no further event or ray hit can name it.
    if (!live)
        world_->SetColliderEnabled(collider.collider_, false);
}

// --- Sync --------------------------------------------------------------------------------

void PhysicsScene::SyncTransforms()
{
    // No game code runs in here, so the registries cannot change under the loops.
    for (Rigidbody* body : bodies_)
        SyncBody(*body);
    for (Collider* collider : colliders_)
        SyncCollider(*collider);
}

void PhysicsScene::SyncBody(Rigidbody& body)
{
    if (!body.awoken())
        return;
    EnsureBody(body);
    const bool live = body.live_ && !body.IsDestroying() && !IsGoing(body.gameObject());
    world_->SetBodyEnabled(body.body_, live);
    if (!live)
        return;
    const Pose pose = PoseOf(*body.transform());
    // A kinematic body follows every step so its velocity comes from the move; a dynamic one
    // only when other code moved its transform since the last step.
    if (body.isKinematic_ || !NearlySame(pose, body.syncedPose_, PoseTolerance)) {
        world_->SetPose(body.body_, pose);
        body.syncedPose_ = pose;
    }
}

void PhysicsScene::SyncCollider(Collider& collider)
{
    if (!IsLive(&collider)) {
        world_->SetColliderEnabled(collider.collider_, false);
        return;
    }
    Rigidbody* owner = collider.attachedRigidbody();
    if (owner) {
        if (!owner->awoken())
            owner = nullptr; // cannot happen for a live collider; stay static rather than guess
        else
            EnsureBody(*owner);
    }
    if (owner && !world_->IsValid(owner->body_))
        owner = nullptr;

    Placement placement;
    placement.shape = collider.WorldShape();
    placement.layer = collider.gameObject()->layer();
    placement.pose = PoseOf(*collider.transform());
    if (owner)
        placement.localPose = RelativePose(PoseOf(*owner->transform()), placement.pose);

    const bool rebuild = !world_->IsValid(collider.collider_) || collider.owner_.Get() != owner
        || (!owner && !world_->IsValid(collider.staticBody_)) || collider.boundTrigger_ != collider.isTrigger
        || (owner && !NearlySame(placement.localPose, collider.boundLocalPose_, PlacementTolerance));
    if (rebuild) {
        Rebuild(collider, owner, placement);
        return;
    }
    if (!SameShape(placement.shape, collider.appliedShape_)) {
        world_->SetColliderShape(collider.collider_, placement.shape);
        collider.appliedShape_ = placement.shape;
    }
    if (placement.layer != collider.appliedLayer_) {
        world_->SetColliderLayer(collider.collider_, placement.layer);
        collider.appliedLayer_ = placement.layer;
    }
    world_->SetColliderEnabled(collider.collider_, true);
    if (!owner && !NearlySame(placement.pose, collider.staticPose_, PoseTolerance)) {
        world_->SetPose(collider.staticBody_, placement.pose);
        collider.staticPose_ = placement.pose;
    }
}

void PhysicsScene::Rebuild(Collider& collider, Rigidbody* owner, const Placement& placement)
{
    ReleaseWorldObjects(collider);
    ColliderDesc desc;
    desc.shape = placement.shape;
    desc.isTrigger = collider.isTrigger;
    desc.layer = placement.layer;
    desc.localPose = placement.localPose;
    desc.userData = &collider;
    desc.userId = static_cast<uint64_t>(collider.GetInstanceID());
    if (owner) {
        collider.collider_ = world_->CreateCollider(owner->body_, desc);
    } else {
        BodyDesc body;
        body.type = BodyType::Static;
        body.pose = placement.pose;
        collider.staticBody_ = world_->CreateBody(body);
        collider.collider_ = world_->CreateCollider(collider.staticBody_, desc);
    }
    collider.owner_ = owner;
    collider.boundTrigger_ = collider.isTrigger;
    collider.boundLocalPose_ = placement.localPose;
    collider.staticPose_ = placement.pose;
    collider.appliedShape_ = placement.shape;
    collider.appliedLayer_ = placement.layer;
    if (collider.collider_.IsNull()) {
        // The world refused the shape or layer (and said why); try again next sync.
        world_->DestroyBody(collider.staticBody_);
        collider.staticBody_ = {};
    }
}

void PhysicsScene::WriteBackDynamicPoses()
{
    for (Rigidbody* body : bodies_) {
        if (body->isKinematic_ || !world_->IsValid(body->body_) || !world_->IsBodyEnabled(body->body_))
            continue;
        const Pose pose = world_->GetPose(body->body_);
        Transform* transform = body->transform();
        transform->SetPosition(pose.position);
        transform->SetRotation(pose.rotation);
        body->syncedPose_ = PoseOf(*transform);
    }
}

void PhysicsScene::Simulate()
{
    SyncTransforms();
    world_->Step();
    WriteBackDynamicPoses();
    DeliverEvents();
}

// --- Messages ----------------------------------------------------------------------------

Collider* PhysicsScene::Lookup(uint64_t userId, ColliderHandle handle) const
{
    auto it = byId_.find(userId);
    if (it == byId_.end() || !(it->second->collider_ == handle))
        return nullptr;
    return it->second;
}

Collider* PhysicsScene::FindCollider(ColliderHandle handle) const
{
    if (!world_->IsValid(handle))
        return nullptr;
    return Lookup(world_->ColliderUserId(handle), handle);
}

namespace {

// To the collider's object and, when it is another one, to its body's object.
void SendToSide(Collider& receiver, std::string_view message, const std::any& value)
{
    GameObject* object = receiver.gameObject();
    Rigidbody* body = receiver.attachedRigidbody();
    Ref<GameObject> bodyObject(body && body->gameObject() != object ? body->gameObject() : nullptr);
    object->SendMessage(message, value, SendMessageOptions::DontRequireReceiver);
    if (bodyObject && !IsGoing(bodyObject.Get()))
        bodyObject->SendMessage(message, value, SendMessageOptions::DontRequireReceiver);
}

CollisionInfo SideOf(const Collision& event, Collider& self, Collider& other)
{
    CollisionInfo info;
    info.collider = &other;
    info.rigidbody = other.attachedRigidbody();
    info.gameObject = other.gameObject();
    info.transform = other.transform();
    info.thisCollider = &self;
    info.point = event.point;
    info.normal = event.normal;
    info.relativeVelocity = event.relativeVelocity;
    return info;
}

} // namespace

void PhysicsScene::DeliverEvents()
{
    // Copies: handlers may change the world, and a ray cast from one syncs it.
    const std::vector<TriggerEvent> enters = world_->TriggerEnters();
    const std::vector<TriggerEvent> exits = world_->TriggerExits();
    const std::vector<Collision> collisions = world_->CollisionsBegun();
    for (const TriggerEvent& e : enters)
        DeliverTrigger("OnTriggerEnter", e);
    for (const TriggerEvent& e : exits)
        DeliverTrigger("OnTriggerExit", e);
    for (const Collision& c : collisions)
        DeliverCollision(c);
}

void PhysicsScene::DeliverTrigger(std::string_view message, const TriggerEvent& event)
{
    Collider* trigger = Lookup(event.triggerUserId, event.trigger);
    Collider* other = Lookup(event.otherUserId, event.other);
    if (!IsLive(trigger) || !IsLive(other))
        return;
    Ref<Collider> triggerRef(trigger);
    Ref<Collider> otherRef(other);
    SendToSide(*trigger, message, std::any(other));
    if (triggerRef && otherRef && IsLive(other))
        SendToSide(*other, message, std::any(trigger));
}

void PhysicsScene::DeliverCollision(const Collision& event)
{
    Collider* self = Lookup(event.userId, event.collider);
    Collider* other = Lookup(event.otherUserId, event.otherCollider);
    if (!IsLive(self) || !IsLive(other))
        return;
    const CollisionInfo forSelf = SideOf(event, *self, *other);
    const CollisionInfo forOther = SideOf(event.Swapped(), *other, *self);
    Ref<Collider> selfRef(self);
    Ref<Collider> otherRef(other);
    SendToSide(*self, "OnCollisionEnter", std::any(forSelf));
    if (selfRef && otherRef && IsLive(other))
        SendToSide(*other, "OnCollisionEnter", std::any(forOther));
}

} // namespace Engine
