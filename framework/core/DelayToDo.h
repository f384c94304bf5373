// Delayed calls bound to a scene component, the game's timers:
//   using namespace TernFramework::Core;  DelayToDo(this, 0.5f, [this] { ... });
//
// On an active component the call is a routine the component owns, waiting scaled
// game time (real time with isTimeScale false); it dies with the component, when its
// routines are stopped (a recycled pool node) or when its object is deactivated.
// On an inactive component it runs through a one-step SequenceAction in real time.
// That path is not owned by the component, but it is bound to the component's life:
// a component destroyed before the time is up never has its action called.
#pragma once

#include <functional>

namespace Engine {
class Behaviour;
}

namespace TernFramework::Core {

void DelayToDo(Engine::Behaviour* _script, float _delay, std::function<void()> _action, bool isTimeScale = true);

// Runs _action once the current frame has been rendered; nothing on an inactive object.
void WaitForEndFrame(Engine::Behaviour* _script, std::function<void()> _action);

} // namespace TernFramework::Core
