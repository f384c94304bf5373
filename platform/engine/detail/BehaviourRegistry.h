// Every live behaviour of a runtime in creation order, and the queues of the frame:
// behaviours waiting for Start, objects waiting for their deferred destruction, and
// objects whose activation waits for the end of a build scope.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/detail/Lifecycle.h"

#include <algorithm>
#include <vector>

namespace Engine {
class GameObject;
}

namespace Engine::detail {

class BehaviourRegistry {
public:
    void Register(Behaviour* behaviour);
    void Unregister(Behaviour* behaviour);

    // Calls `call` on every started, enabled behaviour, guarded under the hook's name.
    // Behaviours registered during the pass wait for the next one.
    template <class F> void Dispatch(const char* hook, F&& call)
    {
        ++passes_;
        const size_t count = behaviours_.size();
        for (size_t i = 0; i < count; ++i) {
            Behaviour* b = behaviours_[i];
            if (b && b->started_ && b->enableCalled_ && !b->IsDestroying())
                Lifecycle::Guarded(*b, hook, [&] { call(*b); });
        }
        EndPass();
    }
    // Calls `call` on every awoken behaviour not being destroyed (platform events).
    template <class F> void DispatchAwoken(const char* hook, F&& call)
    {
        ++passes_;
        const size_t count = behaviours_.size();
        for (size_t i = 0; i < count; ++i) {
            Behaviour* b = behaviours_[i];
            if (b && b->awoken_ && !b->IsDestroying())
                Lifecycle::Guarded(*b, hook, [&] { call(*b); });
        }
        EndPass();
    }

    void QueueStart(Behaviour* behaviour);
    void RunStarts();

    void QueueDestroy(Object* object);
    void DestroyQueuedNow();

    // While a build scope is open, Awake/OnEnable of new components wait until it closes.
    void BeginBuild() { ++buildDepth_; }
    void EndBuild();
    [[nodiscard]] bool building() const { return buildDepth_ > 0; }
    void DeferActivation(GameObject* object);

private:
    void EndPass();

    std::vector<Behaviour*> behaviours_; // null slots are compacted after the last pass
    int passes_ = 0;
    std::vector<Ref<Behaviour>> pendingStart_;
    std::vector<Ref<Object>> pendingDestroy_;
    int buildDepth_ = 0;
    std::vector<Ref<GameObject>> deferredActivation_;
};

} // namespace Engine::detail
