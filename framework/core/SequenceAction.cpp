// Sequence stepping.
#include "framework/core/SequenceAction.h"

#include "framework/core/TernDebug.h"
#include "platform/engine/Time.h"

#include <exception>

namespace TernFramework::Core {

// Runs queued steps one after another, each after its own delay in real time. Create registers the
// sequence with the task logic, whose per-frame Update compares the clock with the current step's
// start; Next moves to the following step or, past the last one, ends the sequence. Registration
// needs shared_from_this, so the object has to be owned by a shared pointer before Init is called.
std::shared_ptr<SequenceAction> SequenceAction::Create()
{
    auto sequence = std::make_shared<SequenceAction>();
    sequence->Init();
    return sequence;
}

void SequenceAction::Init()
{
    if (!TaskLogic::Instance) {
        TernDebug::Error("SequenceAction created before the task logic exists; it will never run");
        return;
    }
    TaskLogic::Instance->AddAction(shared_from_this());
}

SequenceAction& SequenceAction::Delay(float _delay, std::function<void()> _action)
{
    // Both lists grow together, so one index finds a step and its delay.
    _list.push_back(std::move(_action));
    _listTime.push_back(_delay);
    return *this;
}

void SequenceAction::Next()
{
    // Starts at -1, so the call from Execute selects step 0.
    ++index;
    if (index >= static_cast<int32_t>(_list.size())) {
        Destory();
        return;
    }
    timestamp = Engine::Time::realtimeSinceStartup();
    currentDelay = _listTime[static_cast<size_t>(index)];
}

void SequenceAction::Update()
{
    if (index < 0 || index >= static_cast<int32_t>(_list.size()))
        return;
    if (Engine::Time::realtimeSinceStartup() - timestamp < currentDelay)
        return;
    // Moved out: the step may Destory this sequence, which clears the list.
    std::function<void()> step = std::move(_list[static_cast<size_t>(index)]);
    if (step) {
        try {
            step();
        } catch (const std::exception& e) {
            TernDebug::Error(std::string("SequenceAction step ") + std::to_string(index) + " failed: " + e.what());
        } catch (...) {
            TernDebug::Error(std::string("SequenceAction step ") + std::to_string(index) + " failed");
        }
    }
    // After a step that called Destory the list is empty, so index 0 becomes 1, which is past the
    // end, and the second Destory finds nothing left to remove.
    Next();
}

void SequenceAction::Destory()
{
    _list.clear();
    _listTime.clear();
    if (TaskLogic::Instance)
        TaskLogic::Instance->RemoveAction(this);
}

} // namespace TernFramework::Core
