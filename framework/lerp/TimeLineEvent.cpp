// Delayed callback chains on the component's own timers.
#include "framework/lerp/TimeLineEvent.h"

#include "framework/core/DelayToDo.h"
#include "platform/engine/Log.h"

void TimeLineEvent::Awake()
{
    id = 0;
    nextTime = events.empty() ? 0.0f : events[0].time;
}

void TimeLineEvent::Begin()
{
    // Counting up before anything else makes a delayed step still waiting from an earlier Begin
    // stale, even when the list is now empty.
    ++chain_;
    id = 0;
    if (events.empty()) {
        Engine::Log::Warning("TimeLineEvent on " + name() + ": no events to run");
        return;
    }
    nextTime = events[0].time;
    Step();
}

void TimeLineEvent::Step()
{
    // A zero delay runs within the current call. With times 0, 0 and 2, Begin calls the first two
    // nodes at once and then waits 2 seconds for the third.
    if (nextTime == 0.0f) {
        FrameEvent();
        return;
    }
    const uint32_t chain = chain_;
    TernFramework::Core::DelayToDo(this, nextTime, [this, chain] {
        if (chain == chain_)
            FrameEvent();
    });
}

void TimeLineEvent::FrameEvent()
{
    if (id < 0 || static_cast<size_t>(id) >= events.size())
        return;
    const uint32_t chain = chain_;
    if (auto* list = events[static_cast<size_t>(id)].mEvent.get())
        list->Invoke();
    // A listener that called Begin has started a new chain; this one ends here.
    if (chain == chain_)
        EndOnce();
}

void TimeLineEvent::EndOnce()
{
    id += 1;
    // After the last node id equals the event count and nothing more is scheduled until Begin.
    if (static_cast<size_t>(id) < events.size()) {
        nextTime = events[static_cast<size_t>(id)].time;
        Step();
    }
}
