/*
 * Keeps the behaviours that dispatch passes walk by index, and drains the queues for starts,
 * destruction and deferred activation. The queues hold Ref handles that are looked up just before
 * use, so an entry whose object has gone is skipped. Each drain moves its queue into a local batch
 * first, which lets the code it calls queue more without disturbing the loop.
 */
#include "platform/engine/detail/BehaviourRegistry.h"

#include "platform/engine/GameObject.h"

namespace Engine::detail {

void BehaviourRegistry::Register(Behaviour* behaviour)
{
    behaviours_.push_back(behaviour);
}

void BehaviourRegistry::Unregister(Behaviour* behaviour)
{
    // During a pass the slot is only nulled: Dispatch walks by index up to a count taken at its
    // start, so erasing would shift entries under it. EndPass compacts after the outermost pass.
    auto it = std::find(behaviours_.begin(), behaviours_.end(), behaviour);
    if (it != behaviours_.end())
        *it = nullptr;
    if (passes_ == 0)
        behaviours_.erase(std::remove(behaviours_.begin(), behaviours_.end(), nullptr), behaviours_.end());
}

void BehaviourRegistry::EndPass()
{
    if (--passes_ == 0)
        behaviours_.erase(std::remove(behaviours_.begin(), behaviours_.end(), nullptr), behaviours_.end());
}

void BehaviourRegistry::QueueStart(Behaviour* behaviour)
{
    pendingStart_.emplace_back(behaviour);
}

void BehaviourRegistry::RunStarts()
{
    // Starts may enable further behaviours; those start in this pass too.
    for (int guard = 0; guard < 64 && !pendingStart_.empty(); ++guard) {
        // After 64 rounds, whatever is still queued waits for the next call.
        auto batch = std::move(pendingStart_);
        pendingStart_.clear();
        for (auto& ref : batch)
            if (Behaviour* b = ref.Get())
                Lifecycle::Start(*b);
    }
}

void BehaviourRegistry::QueueDestroy(Object* object)
{
    pendingDestroy_.emplace_back(object);
}

void BehaviourRegistry::DestroyQueuedNow()
{
    // OnDestroy may destroy more objects; they go in this pass as well.
    for (int guard = 0; guard < 64 && !pendingDestroy_.empty(); ++guard) {
        auto batch = std::move(pendingDestroy_);
        pendingDestroy_.clear();
        for (auto& ref : batch) {
            Object* object = ref.Get();
            if (!object)
                continue;
            if (auto* go = dynamic_cast<GameObject*>(object)) {
                go->RunDestruction();
                auto owned = go->DetachFromOwner(); // deleted at the end of this scope
            } else {
                DestroyImmediate(object);
            }
        }
    }
}

void BehaviourRegistry::EndBuild()
{
    // With two nested scopes the depth goes 2, 1, 0, and only the second call activates.
    if (--buildDepth_ > 0)
        return;
    auto deferred = std::move(deferredActivation_);
    deferredActivation_.clear();
    for (auto& ref : deferred)
        if (GameObject* o = ref.Get())
            o->ActivateSubtree();
}

void BehaviourRegistry::DeferActivation(GameObject* object)
{
    deferredActivation_.emplace_back(object);
}

} // namespace Engine::detail
