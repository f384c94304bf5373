/*
 * Moves a behaviour through Awake, OnEnable, Start, OnDisable and OnDestroy by means of its flags.
 * Each flag changes before its hook is called, so a nested call to the same method finds it
 * already changed, and a throwing hook does not roll it back.
 */
#include "platform/engine/detail/Lifecycle.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/detail/BehaviourRegistry.h"
#include "platform/engine/detail/RoutineScheduler.h"
#include "platform/engine/detail/RuntimeAccess.h"

namespace Engine::detail {

void Lifecycle::LogRaised(const Behaviour& b, const char* hook) noexcept
{
    try {
        const std::string object = b.gameObject() ? b.gameObject()->name() : b.name();
        Log::Error(b.TypeName() + " on '" + object + "' raised in " + hook + ": " + DescribeCurrentException());
    } catch (...) {
        // Out of memory while logging: nothing more can be said.
    }
}

void Lifecycle::Activate(Behaviour& b)
{
    Ref<Behaviour> alive(&b);
    if (!b.awoken_) {
        b.awoken_ = true;
        Guarded(b, "Awake", [&] { b.Awake(); });
    }
    if (alive)
        Enable(b);
}

void Lifecycle::Enable(Behaviour& b)
{
    if (!b.enabled_ || b.enableCalled_ || !b.awoken_ || b.IsDestroying() || !b.gameObject()
        || !b.gameObject()->activeInHierarchy())
        return;
    b.enableCalled_ = true;
    Ref<Behaviour> alive(&b);
    Guarded(b, "OnEnable", [&] { b.OnEnable(); });
    // Disabling and enabling again before Start has run queues the behaviour twice; the started_
    // check in Start makes the second entry do nothing.
    if (alive && !b.started_)
        if (Runtime* rt = Runtime::Current())
            RuntimeAccess::Behaviours(*rt).QueueStart(&b);
}

void Lifecycle::Disable(Behaviour& b, bool stopRoutines)
{
    // This comes before the enableCalled_ check, so routines end even when OnEnable has not run.
    if (stopRoutines)
        if (Runtime* rt = Runtime::Current())
            RuntimeAccess::Routines(*rt).StopFor(&b);
    if (!b.enableCalled_)
        return;
    b.enableCalled_ = false;
    Guarded(b, "OnDisable", [&] { b.OnDisable(); });
}

void Lifecycle::Destroy(Behaviour& b)
{
    if (!b.awoken_ || b.destroyCalled_)
        return;
    b.destroyCalled_ = true;
    Guarded(b, "OnDestroy", [&] { b.OnDestroy(); });
}

void Lifecycle::Start(Behaviour& b)
{
    // A behaviour disabled while queued is dropped here with started_ still false, so the next
    // Enable queues it again.
    if (b.started_ || !b.enableCalled_ || b.IsDestroying())
        return;
    b.started_ = true;
    Guarded(b, "Start", [&] { b.Start(); });
}

} // namespace Engine::detail
