// Timeline progress events.
#include "framework/lerp/DirectorEventController.h"

#include "platform/engine/PlayableDirector.h"

namespace Tern {

// Callbacks fire as a director's playback passes set fractions of its duration. FixEnable links
// the director's notifications to `status`; while that is 1, Update turns the director's time into
// a fraction and ExecEvent fires the nodes it has reached. Each node's isDo flag stops repeats
// until Clear resets it. A director must be linked before FixEnable, or nothing is tracked.
void DirectorEventController::Awake()
{
    time = 0.0f;
    if (!director)
        director = GetComponent<Engine::PlayableDirector>();
}

void DirectorEventController::FixEnable()
{
    Engine::PlayableDirector* d = director.Get();
    if (!d)
        return;
    // A second call must not double the subscriptions.
    Unsubscribe();
    // Remembered separately because SetDirector can replace `director` while the ids still belong
    // to the earlier one.
    subscribed_ = d;
    if (d->playOnAwake) {
        Clear();
        status = 1;
    } else {
        subscriptions_.push_back(d->AddPlayed([this](Engine::PlayableDirector& p) { OnPlay(p); }, this));
        subscriptions_.push_back(d->AddPaused([this](Engine::PlayableDirector& p) { OnPause(p); }, this));
    }
    subscriptions_.push_back(d->AddStopped([this](Engine::PlayableDirector& p) { OnEnd(p); }, this));
}

void DirectorEventController::OnDisable()
{
    if (Engine::PlayableDirector* d = director.Get(); d && d->playOnAwake)
        status = 0;
    Unsubscribe();
}

void DirectorEventController::Unsubscribe()
{
    if (Engine::PlayableDirector* d = subscribed_.Get())
        for (int id : subscriptions_)
            d->Remove(id);
    subscriptions_.clear();
    subscribed_.Reset();
}

void DirectorEventController::Update()
{
    if (status == 1)
        _Update();
}

void DirectorEventController::_Update()
{
    Engine::PlayableDirector* d = director.Get();
    if (!d)
        return;
    // Time 3 of duration 12 gives 0.25. A duration of zero counts as finished, which avoids the
    // division and fires the nodes at once.
    percent = d->duration > 0.0 ? static_cast<float>(d->time() / d->duration) : 1.0f;
    if (percent >= 1.0f) {
        percent = 1.0f;
        // Polling is switched off before the callbacks run, so a callback that restarts the
        // director can set status back to 1 and have it stay.
        status = 0;
    }
    ExecEvent(percent);
}

void DirectorEventController::OnPlay(Engine::PlayableDirector&)
{
    status = 1;
    Clear();
}

void DirectorEventController::OnPause(Engine::PlayableDirector&)
{
    status = 0;
}

void DirectorEventController::OnEnd(Engine::PlayableDirector&)
{
    status = 0;
    // Nodes already fired are skipped, so a stop that follows a completed run repeats nothing.
    ExecEvent(1.0f);
}

void DirectorEventController::ExecEvent(float _percent)
{
    // Indexing with a fresh size each pass lets a callback append nodes: the vector may move its
    // elements, but the list being invoked lives on the heap.
    for (size_t i = 0; i < events.size(); ++i) {
        DirectorEventNode& node = events[i];
        // The negated comparison also skips a node whose progress is NaN.
        if (node.isDo || !(_percent >= node.progress))
            continue;
        // Marked before invoking, so a callback that leads back into ExecEvent does not fire this
        // node twice.
        node.isDo = true;
        if (auto* list = node.mEvent.get())
            list->Invoke();
    }
}

void DirectorEventController::Clear()
{
    for (auto& node : events)
        node.isDo = false;
}

void DirectorEventController::AddEventByTime(std::string _name, float _time, std::function<void()> _event)
{
    const Engine::PlayableDirector* d = director.Get();
    const double duration = d ? d->duration : 0.0;
    // The fraction is fixed here from the current duration: time 3 of 12 is stored as 0.25.
    // Without a director or a positive duration it is 0, so the node is due as soon as tracking
    // runs.
    AddEventByPercent(
        std::move(_name), duration > 0.0 ? static_cast<float>(_time / duration) : 0.0f, std::move(_event));
}

void DirectorEventController::AddEventByPercent(std::string _name, float _progress, std::function<void()> _event)
{
    DirectorEventNode node;
    node.name = std::move(_name);
    node.progress = _progress;
    // An empty function leaves mEvent null; the node is still marked as fired in its turn, with
    // nothing called.
    if (_event) {
        node.mEvent = std::make_unique<TernFramework::Core::CallbackList>();
        node.mEvent->AddListener(std::move(_event));
    }
    events.push_back(std::move(node));
}

void DirectorEventController::SetDirector(Engine::PlayableDirector* _director, bool fixEnable)
{
    // With fixEnable false, the subscriptions stay on the earlier director until FixEnable or
    // OnDisable runs.
    director = _director;
    if (fixEnable)
        FixEnable();
}

} // namespace Tern
