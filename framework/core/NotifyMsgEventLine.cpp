// Event line progress and firing.
#include "framework/core/NotifyMsgEventLine.h"

#include "framework/core/NotifacitionManager.h"
#include "platform/engine/Time.h"

namespace TernFramework::Core {

// Plays a timeline: Play arms the nodes, Update turns elapsed time into percent, and Fire runs the
// due nodes in list order, not by progress.
void NotifyMsgEventLine::Start()
{
    if (autoStart)
        Play();
}

void NotifyMsgEventLine::Play()
{
    percent = 0;
    time = 0;
    for (auto& node : events)
        node.isDo = false;
    status = 1;
}

void NotifyMsgEventLine::Update()
{
    if (status != 1)
        return;
    time += ignoreTimeScale ? Engine::Time::unscaledDeltaTime() : Engine::Time::deltaTime();
    percent = time / duration;
    if (percent >= 1) {
        percent = 1;
        // Stopped before Fire, so a callback that calls Play() on the last frame is not undone.
        status = 0;
    }
    Fire();
}

void NotifyMsgEventLine::Fire()
{
    // Index walk: a callback may add nodes or restart the line.
    for (size_t i = 0; i < events.size(); ++i) {
        if (events[i].progress > percent || events[i].isDo)
            continue;
        // Marked before the callback, so a restart from inside it can arm this node again.
        events[i].isDo = true;
        if (events[i].mEvent) {
            // The copy stays valid if the callback makes events reallocate.
            CallbackList callbacks = *events[i].mEvent;
            callbacks.Invoke();
        }
        // The callback may have shortened the list, so the index is checked again.
        if (i < events.size() && events[i].cmd != NotifyType::Msg_None) {
            const NotifyMsgEventLineNode& node = events[i];
            NotifacitionManager::Post(node.cmd, NotifySender(node.sender.Get()), node.SubCmd);
        }
    }
}

void NotifyMsgEventLine::AddEventByPercent(std::string _name, float _progress, std::function<void()> callback)
{
    NotifyMsgEventLineNode node;
    node.name = std::move(_name);
    node.progress = _progress;
    if (callback) {
        node.mEvent.emplace();
        node.mEvent->AddListener(std::move(callback));
    }
    events.push_back(std::move(node));
}

void NotifyMsgEventLine::AddEventByTime(std::string _name, float _time, std::function<void()> callback)
{
    // Uses the duration set now: with 4, a time of 1 becomes 0.25.
    AddEventByPercent(std::move(_name), _time / duration, std::move(callback));
}

} // namespace TernFramework::Core
