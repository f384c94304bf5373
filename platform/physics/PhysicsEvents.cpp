// Stepping, and turning Bullet's contact manifolds into once-per-contact begin, enter and
// exit events, delivered to the lists and the registered callbacks after every step.
#include "platform/physics/PhysicsWorld.h"

#include "platform/physics/detail/BulletMath.h"
#include "platform/physics/detail/PhysicsLog.h"
#include "platform/physics/detail/WorldImpl.h"

#include <algorithm>

namespace Engine {
using namespace PhysicsDetail;

namespace {

// Packs two slots into one set key, with the first in the high 32 bits, so argument order matters.
// PairKey(2, 5) is 0x0000000200000005, while PairKey(5, 2) is a different key. Trigger pairs pass
// the trigger first; collision pairs pass the lower collider slot first.
uint64_t PairKey(uint32_t first, uint32_t second)
{
    // The widening must come before the shift, because shifting a 32-bit value by 32 is undefined.
    return (static_cast<uint64_t>(first) << 32) | second;
}

constexpr int TriggerKind = static_cast<int>(ObjectKind::Trigger);

// Calls the first `count` callbacks (those registered before delivery began), skipping
// removed ones, and stops as soon as the event's colliders are gone (a callback may destroy
// or disable them).
template <typename Entry, typename Event, typename Alive>
void Deliver(const std::vector<Entry>& callbacks, size_t count, const Event& event, Alive alive)
{
    // Walks by index because a callback may register another one, and a reallocation would
    // invalidate iterators.
    for (size_t i = 0; i < count; ++i) {
        if (callbacks[i].removed || !callbacks[i].callback)
            continue;
        if (!alive())
            return;
        const auto callback = callbacks[i].callback; // the list may grow during the call
        callback(event);
    }
}

// Flags the entry instead of erasing it, so that the indices Deliver is using stay valid. Returns
// false for an id that is not in this list or was already removed.
template <typename Entry> bool MarkRemoved(std::vector<Entry>& callbacks, PhysicsWorld::CallbackId id)
{
    for (Entry& entry : callbacks)
        if (entry.id == id && !entry.removed) {
            entry.removed = true;
            return true;
        }
    return false;
}

} // namespace

// --- Impl --------------------------------------------------------------------------------

void PhysicsWorld::Impl::ClearEvents()
{
    // Step and Advance call this once up front, not before each StepOnce, so after an Advance of
    // several steps the lists hold the events of all of them.
    collisionsBegun.clear();
    triggerEnters.clear();
    triggerExits.clear();
}

// Runs one fixed step in a set order: save velocities, simulate, place triggers, read contacts,
// deliver events. Contacts are read before any callback runs, so a callback cannot disturb the
// manifold walk.
void PhysicsWorld::Impl::StepOnce()
{
    // The solver overwrites these velocities, and GatherContacts needs the values from before
    // impact. The array is indexed by body slot; entries of slots that are not live are left as
    // they were.
    velocitiesBefore.resize(bodies.Size());
    for (uint32_t slot = 0; slot < bodies.Size(); ++slot)
        if (bodies.IsLive(slot))
            velocitiesBefore[slot] = ToGlm(bodies.At(slot).rigid->getLinearVelocity());

    // With zero substeps Bullet advances by exactly the time given and does not split or
    // interpolate it. Slicing frame time into steps is left to Advance.
    world->stepSimulation(FixedStep, 0, FixedStep);

    for (uint32_t slot = 0; slot < bodies.Size(); ++slot) {
        if (!bodies.IsLive(slot))
            continue;
        // The simulation may have moved this body, so its triggers are placed again; static bodies
        // do not move in a step and are skipped.
        const BodyRecord& body = bodies.At(slot);
        if (body.inWorld && body.desc.type != BodyType::Static)
            PlaceTriggers(body);
    }

    // Earlier steps of the same Advance may have left events in the lists. If three enters are
    // already there, firstEnter is 3 and Dispatch starts at index 3, so nothing is delivered
    // twice.
    const size_t firstEnter = triggerEnters.size();
    const size_t firstExit = triggerExits.size();
    const size_t firstCollision = collisionsBegun.size();
    GatherContacts();
    Dispatch(firstEnter, firstExit, firstCollision);
}

// Builds the set of pairs touching now and compares it with the set kept from the previous step. A
// pair that is new gives an enter or begin event, and a trigger pair that has vanished gives an
// exit. Collision pairs that part are dropped from the set without an event.
void PhysicsWorld::Impl::GatherContacts()
{
    nowTouching.clear();
    nowTouchingTriggers.clear();
    candidates.clear();
    candidateIndex.clear();

    auto makeTriggerEvent = [this](uint32_t trigger, uint32_t other) {
        const ColliderRecord& t = colliders.At(trigger);
        const ColliderRecord& o = colliders.At(other);
        return TriggerEvent { ColliderHandleOf(trigger), BodyHandleOf(t.body), t.desc.userData, t.desc.userId,
            ColliderHandleOf(other), BodyHandleOf(o.body), o.desc.userData, o.desc.userId };
    };

    const int manifoldCount = dispatcher->getNumManifolds();
    for (int m = 0; m < manifoldCount; ++m) {
        const btPersistentManifold& manifold = *dispatcher->getManifoldByIndexInternal(m);
        const int pointCount = manifold.getNumContacts();
        // Bullet can keep a manifold while two bounding boxes overlap, even with no contact
        // points, so its existence alone does not mean touching.
        if (pointCount == 0)
            continue;
        const btCollisionObject& object0 = *manifold.getBody0();
        const btCollisionObject& object1 = *manifold.getBody1();
        const bool trigger0 = object0.getUserIndex2() == TriggerKind;
        const bool trigger1 = object1.getUserIndex2() == TriggerKind;
        // Two triggers overlapping produce no event.
        if (trigger0 && trigger1)
            continue;

        if (trigger0 || trigger1) {
            // The user index means different things by kind: on a trigger object it is a collider
            // slot, on a body object a body slot. The other collider still has to be found through
            // the contact point's child index.
            const auto trigger = static_cast<uint32_t>((trigger0 ? object0 : object1).getUserIndex());
            const auto otherBodySlot = static_cast<uint32_t>((trigger0 ? object1 : object0).getUserIndex());
            if (!IsColliderActive(trigger) || !bodies.IsLive(otherBodySlot))
                continue;
            const BodyRecord& otherBody = bodies.At(otherBodySlot);
            for (int p = 0; p < pointCount; ++p) {
                const btManifoldPoint& point = manifold.getContactPoint(p);
                uint32_t other = 0;
                if (!ChildCollider(otherBody, trigger0 ? point.m_index1 : point.m_index0, other)
                    || !IsColliderActive(other))
                    continue;
                const uint64_t key = PairKey(trigger, other);
                // A new pair must come within TouchTolerance, but a known pair counts as touching
                // while it has a contact point at all. This keeps a pair hovering near the
                // tolerance from alternating between enter and exit.
                const bool was = touchingTriggers.count(key) != 0;
                if (!was && point.getDistance() > TouchTolerance)
                    continue;
                // The insert succeeds for the first accepted point of a pair, so several points,
                // or several manifolds, still give one enter.
                if (nowTouchingTriggers.insert(key).second && !was)
                    triggerEnters.push_back(makeTriggerEvent(trigger, other));
            }
            continue;
        }

        const auto bodySlot0 = static_cast<uint32_t>(object0.getUserIndex());
        const auto bodySlot1 = static_cast<uint32_t>(object1.getUserIndex());
        if (!bodies.IsLive(bodySlot0) || !bodies.IsLive(bodySlot1))
            continue;
        const BodyRecord& body0 = bodies.At(bodySlot0);
        const BodyRecord& body1 = bodies.At(bodySlot1);
        // At least one side must be dynamic; kinematic and static bodies meeting each other are
        // not reported.
        if (body0.desc.type != BodyType::Dynamic && body1.desc.type != BodyType::Dynamic)
            continue;
        for (int p = 0; p < pointCount; ++p) {
            const btManifoldPoint& point = manifold.getContactPoint(p);
            uint32_t collider0 = 0, collider1 = 0;
            if (!ChildCollider(body0, point.m_index0, collider0) || !ChildCollider(body1, point.m_index1, collider1)
                || !IsColliderActive(collider0) || !IsColliderActive(collider1))
                continue;
            // The lower collider slot becomes self, so the key does not depend on the order Bullet
            // lists the objects. With collider0 = 7 and collider1 = 3, the key is PairKey(3, 7),
            // self is 3 and selfIs0 is false.
            const bool selfIs0 = collider0 < collider1;
            const uint64_t key = selfIs0 ? PairKey(collider0, collider1) : PairKey(collider1, collider0);
            const bool was = touchingCollisions.count(key) != 0;
            if (!was && point.getDistance() > TouchTolerance)
                continue;
            // Recorded before the early exit below, so a lasting contact is carried into the next
            // step and does not begin again.
            nowTouching.insert(key);
            if (was)
                continue;
            // A new pair: report its deepest point.
            // Midway between the two surfaces, so both sides of the record share it.
            const btVector3 midway = (point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f;
            // The stored index is the position the push_back below fills. Later points of the pair
            // find that candidate and replace it if deeper: after a distance of -0.01, a point at
            // -0.03 wins, since negative means penetration.
            auto [it, inserted] = candidateIndex.try_emplace(key, candidates.size());
            if (inserted)
                candidates.push_back({ key, selfIs0 ? collider0 : collider1, selfIs0 ? collider1 : collider0, selfIs0,
                    point.getDistance(), midway, point.m_normalWorldOnB });
            else if (point.getDistance() < candidates[it->second].distance) {
                BeginCandidate& best = candidates[it->second];
                // The normal is relative to this manifold's object order, so this flag has to
                // change together with it.
                best.selfIsBody0 = selfIs0;
                best.distance = point.getDistance();
                best.point = midway;
                best.normalOnB = point.m_normalWorldOnB;
            }
        }
    }

    // Velocities as the bodies met: dynamic ones from before the solver stopped them,
    // kinematic ones as Bullet derived them from this step's move.
    auto velocityOf = [this](uint32_t bodySlot) {
        const BodyRecord& body = bodies.At(bodySlot);
        switch (body.desc.type) {
        case BodyType::Dynamic:
            return velocitiesBefore[bodySlot];
        case BodyType::Kinematic:
            return ToGlm(body.rigid->getLinearVelocity());
        case BodyType::Static:
            break;
        }
        return glm::vec3(0.0f);
    };
    for (const BeginCandidate& candidate : candidates) {
        const ColliderRecord& self = colliders.At(candidate.self);
        const ColliderRecord& other = colliders.At(candidate.other);
        // Bullet's normal points from body 1 towards body 0.
        const btVector3 normal = candidate.selfIsBody0 ? candidate.normalOnB : -candidate.normalOnB;
        Collision collision;
        collision.collider = ColliderHandleOf(candidate.self);
        collision.body = BodyHandleOf(self.body);
        collision.userData = self.desc.userData;
        collision.userId = self.desc.userId;
        collision.otherCollider = ColliderHandleOf(candidate.other);
        collision.otherBody = BodyHandleOf(other.body);
        collision.otherUserData = other.desc.userData;
        collision.otherUserId = other.desc.userId;
        collision.point = ToGlm(candidate.point);
        // The normal points from the other collider towards self, whichever order Bullet used.
        collision.normal = glm::normalize(ToGlm(normal));
        // Velocity of the other body as seen from self. If self falls at (0, -5, 0) onto a static
        // floor, this is (0, 5, 0); its dot product with the upward normal is +5, and a positive
        // value means approaching.
        collision.relativeVelocity = velocityOf(other.body) - velocityOf(self.body);
        collisionsBegun.push_back(collision);
    }
    // This step's set becomes the reference for the next one; the old set is cleared when
    // GatherContacts next starts.
    touchingCollisions.swap(nowTouching);

    std::vector<uint64_t> left;
    for (uint64_t key : touchingTriggers)
        if (nowTouchingTriggers.count(key) == 0)
            left.push_back(key);
    // Sorting makes the exit order independent of the set's iteration order: by trigger slot
    // first, since that is the high half of the key, then by the other slot.
    std::sort(left.begin(), left.end());
    // Undoes PairKey: the shift recovers the trigger slot, and the narrowing cast keeps the low
    // half, the other collider.
    for (uint64_t key : left)
        triggerExits.push_back(makeTriggerEvent(static_cast<uint32_t>(key >> 32), static_cast<uint32_t>(key)));
    touchingTriggers.swap(nowTouchingTriggers);
}

// Delivers the events from the given indices on: enters, then exits, then collisions. While
// dispatchDepth is above zero, Step and Advance refuse to run and removed callbacks stay in their
// lists.
void PhysicsWorld::Impl::Dispatch(size_t firstEnter, size_t firstExit, size_t firstCollision)
{
    // Ends delivery even when a callback throws, so held-back changes still land.
    struct DeliveryScope {
        Impl& impl;
        explicit DeliveryScope(Impl& i)
            : impl(i)
        {
            ++impl.dispatchDepth;
        }
        ~DeliveryScope()
        {
            // Held-back work waits for the outermost delivery to end, when no loop is still using
            // the callback lists.
            if (--impl.dispatchDepth == 0) {
                impl.FlushDeferred();
                impl.CompactCallbacks();
            }
        }
    } scope(*this);

    // The counts are taken before the first event, so a callback registered during delivery first
    // runs with a later step.
    const size_t enterCount = enterCallbacks.size();
    const size_t exitCount = exitCallbacks.size();
    const size_t collisionCount = collisionCallbacks.size();

    for (size_t i = firstEnter; i < triggerEnters.size(); ++i) {
        const TriggerEvent event = triggerEnters[i];
        Deliver(enterCallbacks, enterCount, event,
            [&] { return IsColliderActive(event.trigger) && IsColliderActive(event.other); });
    }
    // An exit whose collider is inactive by now stays in the TriggerExits list but does not reach
    // the callbacks.
    for (size_t i = firstExit; i < triggerExits.size(); ++i) {
        const TriggerEvent event = triggerExits[i];
        Deliver(exitCallbacks, exitCount, event,
            [&] { return IsColliderActive(event.trigger) && IsColliderActive(event.other); });
    }
    for (size_t i = firstCollision; i < collisionsBegun.size(); ++i) {
        const Collision event = collisionsBegun[i];
        Deliver(collisionCallbacks, collisionCount, event,
            [&] { return IsColliderActive(event.collider) && IsColliderActive(event.otherCollider); });
    }
}

// Applies the changes held back during delivery. Syncing also has to precede the body frees,
// because pendingSync names bodies by slot and those slots must still be live when read.
void PhysicsWorld::Impl::FlushDeferred()
{
    // Bodies first, so no compound still points at a collider shape about to be freed.
    for (size_t i = 0; i < pendingSync.size(); ++i)
        if (bodies.At(pendingSync[i]).needsSync)
            SyncBody(pendingSync[i]);
    pendingSync.clear();
    for (uint32_t slot : pendingBodyFrees)
        FreeBody(slot);
    pendingBodyFrees.clear();
    for (uint32_t slot : pendingColliderFrees)
        FreeCollider(slot);
    pendingColliderFrees.clear();
}

// Must run outside delivery: erasing shifts later entries down, which would make Deliver skip
// callbacks and run past the end of the list with its saved count.
void PhysicsWorld::Impl::CompactCallbacks()
{
    if (!callbacksRemoved)
        return;
    auto compact = [](auto& list) {
        list.erase(std::remove_if(list.begin(), list.end(), [](const auto& e) { return e.removed; }), list.end());
    };
    compact(collisionCallbacks);
    compact(enterCallbacks);
    compact(exitCallbacks);
    callbacksRemoved = false;
}

// --- Public API --------------------------------------------------------------------------

void PhysicsWorld::Step()
{
    // Returns before ClearEvents, since a nested step would empty the very lists Dispatch is
    // walking.
    if (impl_->dispatchDepth > 0) {
        Warn("Step called while events are being delivered; ignored");
        return;
    }
    impl_->ClearEvents();
    impl_->StepOnce();
}

// Adds the frame time to the accumulator and runs as many fixed steps as it covers, up to
// MaxStepsPerAdvance. Returns the number of steps run; the remainder waits for the next call.
int PhysicsWorld::Advance(float dt)
{
    if (impl_->dispatchDepth > 0) {
        Warn("Advance called while events are being delivered; ignored");
        return 0;
    }
    // Cleared before the frame time is checked, so a rejected call leaves empty lists, not the
    // previous frame's events.
    impl_->ClearEvents();
    // A NaN or infinity added to the accumulator would never leave it again.
    if (!std::isfinite(dt) || dt < 0.0f) {
        Warn("frame time {} is not usable; no step", dt);
        return 0;
    }
    constexpr double step = FixedStep;
    constexpr double slack = 1e-6; // frame times summed in float land a hair short
    double& accumulator = impl_->accumulator;
    accumulator += dt;
    int steps = 0;
    while (accumulator + slack >= step && steps < MaxStepsPerAdvance) {
        // The slack can admit a step slightly early, and the subtraction would then go just below
        // zero; hence the clamp. Time is taken off before stepping, so a throwing callback does
        // not cause the step to be repeated.
        accumulator = std::max(0.0, accumulator - step);
        impl_->StepOnce();
        ++steps;
    }
    // True when the step cap ended the loop. The whole steps still owed are dropped so that a slow
    // frame does not burden later ones, and the fraction is kept. With a step of 0.02 and a cap of
    // 5, 0.21 leaves 0.11 after the loop and 0.01 after fmod.
    if (accumulator + slack >= step) {
        accumulator = std::fmod(accumulator, step);
        // A remainder within the slack of a full step would count as one on the next call, so it
        // is dropped too.
        if (accumulator + slack >= step)
            accumulator = 0.0;
    }
    return steps;
}

// Time Advance has banked but not yet simulated. Step does not touch it.
float PhysicsWorld::PendingTime() const
{
    return static_cast<float>(impl_->accumulator);
}

// Refers to the live list, which the next Step or Advance clears; copy whatever must last longer.
// The two trigger lists behave the same way.
const std::vector<Collision>& PhysicsWorld::CollisionsBegun() const
{
    return impl_->collisionsBegun;
}
const std::vector<TriggerEvent>& PhysicsWorld::TriggerEnters() const
{
    return impl_->triggerEnters;
}
const std::vector<TriggerEvent>& PhysicsWorld::TriggerExits() const
{
    return impl_->triggerExits;
}

// Ids come from one counter shared by the three lists, which lets RemoveCallback work from the id
// alone. An empty callback also gets an id, but Deliver skips it.
PhysicsWorld::CallbackId PhysicsWorld::AddCollisionBeginCallback(CollisionCallback callback)
{
    const CallbackId id = impl_->nextCallbackId++;
    impl_->collisionCallbacks.push_back({ id, std::move(callback), false });
    return id;
}

PhysicsWorld::CallbackId PhysicsWorld::AddTriggerEnterCallback(TriggerCallback callback)
{
    const CallbackId id = impl_->nextCallbackId++;
    impl_->enterCallbacks.push_back({ id, std::move(callback), false });
    return id;
}

PhysicsWorld::CallbackId PhysicsWorld::AddTriggerExitCallback(TriggerCallback callback)
{
    const CallbackId id = impl_->nextCallbackId++;
    impl_->exitCallbacks.push_back({ id, std::move(callback), false });
    return id;
}

// An id lives in at most one list, so the search ends at the first match, and an unknown id does
// nothing. During delivery the entry is just flagged; it is erased when the outermost Dispatch
// ends.
void PhysicsWorld::RemoveCallback(CallbackId id)
{
    if (MarkRemoved(impl_->collisionCallbacks, id) || MarkRemoved(impl_->enterCallbacks, id)
        || MarkRemoved(impl_->exitCallbacks, id)) {
        impl_->callbacksRemoved = true;
        if (impl_->dispatchDepth == 0)
            impl_->CompactCallbacks();
    }
}

} // namespace Engine
