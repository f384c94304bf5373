// The routines and the inactive-object fallback behind the delayed calls.
#include "framework/core/DelayToDo.h"

#include "framework/core/SequenceAction.h"
#include "framework/core/TernDebug.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"

namespace TernFramework::Core {
namespace {
// Runs an action later on behalf of a component, choosing the mechanism by whether its object is
// active in the hierarchy. An active object starts a coroutine that waits and then calls the
// action, while DelayToDo hands an inactive one's action to a SequenceAction. WaitForEndFrame has
// no such fallback and drops the request.
Engine::Routine DelayRoutine(float delay, std::function<void()> action, bool isTimeScale)
{
    if (isTimeScale)
        co_await Engine::WaitForSeconds { delay };
    else
        co_await Engine::WaitForSecondsRealtime { delay };
    if (action)
        action();
}

Engine::Routine EndOfFrameRoutine(std::function<void()> action)
{
    co_await Engine::WaitForEndOfFrame {};
    if (action)
        action();
}
} // namespace

void DelayToDo(Engine::Behaviour* _script, float _delay, std::function<void()> _action, bool isTimeScale)
{
    if (!_script || !_script->gameObject()) {
        TernDebug::Error("DelayToDo without a component");
        return;
    }
    if (_script->gameObject()->activeInHierarchy()) {
        // The routine takes its parameters by value, so the action lives in the coroutine frame
        // after this call returns.
        _script->StartRoutine(DelayRoutine(_delay, std::move(_action), isTimeScale));
        return;
    }
    std::weak_ptr<const void> life = _script->LifeToken();
    SequenceAction::Create()
        ->Delay(_delay,
            [life = std::move(life), action = std::move(_action)] {
                // Nothing else ties this action to the component: if it is destroyed 0.2 s into a
                // 0.5 s delay, the expired token skips the action at 0.5 s.
                if (!life.expired() && action)
                    action();
            })
        .Execute();
}

void WaitForEndFrame(Engine::Behaviour* _script, std::function<void()> _action)
{
    if (!_script || !_script->gameObject() || !_script->gameObject()->activeInHierarchy())
        return;
    _script->StartRoutine(EndOfFrameRoutine(std::move(_action)));
}

} // namespace TernFramework::Core
