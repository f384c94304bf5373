// The engine-called hooks of a behaviour, each written once. Every call is guarded: a
// throw is logged naming the behaviour's type, its object and the hook, and the engine
// goes on as if the hook had returned.
#pragma once

#include "platform/engine/Component.h"

namespace Engine::detail {

struct Lifecycle {
    template <class F> static bool Guarded(Behaviour& b, const char* hook, F&& call) noexcept
    {
        try {
            call();
            return true;
        } catch (...) {
            LogRaised(b, hook);
            return false;
        }
    }
    // Call only inside a catch block.
    static void LogRaised(const Behaviour& b, const char* hook) noexcept;

    // Awake once, then Enable. Either may destroy the behaviour.
    static void Activate(Behaviour& b);
    // OnEnable and a queued Start, when active, enabled and not yet enabled.
    static void Enable(Behaviour& b);
    // Clears the enabled mark and calls OnDisable when OnEnable ran; with stopRoutines
    // (the object leaves the hierarchy or is destroyed) its routines end first.
    static void Disable(Behaviour& b, bool stopRoutines);
    // OnDestroy once, for an awoken behaviour.
    static void Destroy(Behaviour& b);
    static void Start(Behaviour& b);
};

} // namespace Engine::detail
