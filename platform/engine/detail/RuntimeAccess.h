// The engine's own way into the runtime's bookkeeping; nothing outside platform/engine
// includes this.
#pragma once

#include <string_view>

namespace Engine {
class Runtime;
}

namespace Engine::detail {

class BehaviourRegistry;
class RoutineScheduler;
class WaitTable;

struct RuntimeAccess {
    static BehaviourRegistry& Behaviours(Runtime& runtime);
    static RoutineScheduler& Routines(Runtime& runtime);
    static WaitTable& Waits(Runtime& runtime);
};

// The running runtime; with none, reports the misuse naming `call` and returns null.
Runtime* RequireRuntime(std::string_view call);

} // namespace Engine::detail
