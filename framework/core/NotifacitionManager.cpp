// Observer registration, the post overloads and the snapshot dispatch.
#include "framework/core/NotifacitionManager.h"

#include "framework/core/TernDebug.h"
#include "platform/engine/Log.h"

#include <algorithm>

namespace TernFramework::Core {
using Engine::DescribeCurrentException;

// Delivers events to the observers of a channel through one shared instance, which getInstance
// must have created. The overloads that take a channel draw an event from the pool, set its fields
// and pass it to Dispatch, which calls the observers and then gives up the poster's count. At 0
// the event goes back to the pool. Without an instance, posting and adding log an error and stop,
// while removing, freeing and reading the pool text do so quietly.
NotifacitionManager& NotifacitionManager::getInstance()
{
    if (!instance)
        instance = std::make_unique<NotifacitionManager>();
    return *instance;
}

// Returns null after logging, so callers test the result before using it.
NotifacitionManager* NotifacitionManager::Require(const char* operation)
{
    if (!instance)
        TernDebug::Error(std::string(operation) + ": the notification bus has not been created yet");
    return instance.get();
}

// The event already carries one count, the one Dispatch gives up after the post. Without a bus the
// caller still gets an event, made outside the pool.
std::shared_ptr<NotifyEvent> NotifacitionManager::AllocateEvent()
{
    NotifacitionManager* bus = Require("AllocateEvent");
    auto evt = bus ? bus->eventPool.Get<NotifyEvent>() : std::make_shared<NotifyEvent>();
    ++evt->retainNum;
    return evt;
}

// Does not look at the count, so call it only once Release() has returned true.
void NotifacitionManager::FreeEvent(std::shared_ptr<NotifyEvent> evt)
{
    if (instance)
        instance->eventPool.Recycle(std::move(evt));
}

std::string NotifacitionManager::GetRefPool()
{
    return instance ? instance->eventPool.ToString() : std::string();
}

size_t NotifacitionManager::ObserverCount(NotifyType type) const
{
    const auto* list = notifications.find(type);
    return list ? (*list)->size() : 0;
}

// ---- registration ----

void NotifacitionManager::AddObserver(NotifyType type, const EventListenerDelegate& listener)
{
    if (!listener) {
        Engine::Log::Error("registerObserver: listener不能为空");
        return;
    }
    NotifacitionManager* bus = Require("AddObserver");
    if (!bus)
        return;
    // A reference into the table: assigning to it below swaps the channel's list. It is empty for
    // the channel's first observer.
    auto& slot = bus->notifications.slot(type);
    auto next = std::make_shared<ObserverList>();
    if (slot) {
        next->reserve(slot->size() + 1);
        *next = *slot;
    }
    next->push_back(listener);
    slot = std::move(next);
}

void NotifacitionManager::RemoveObserver(NotifyType type, const EventListenerDelegate& listener)
{
    if (!listener) {
        Engine::Log::Error("removeObserver: listener不能为空");
        return;
    }
    if (!instance)
        return;
    auto& channels = instance->notifications;
    const auto* list = channels.find(type);
    if (!list)
        return;
    const ObserverList& current = **list;
    auto last = std::find(current.rbegin(), current.rend(), listener);
    if (last == current.rend())
        return;
    // Erasing the entry, not storing an empty list, keeps channels without observers out of the
    // table. The reference current may dangle from here on.
    if (current.size() == 1) {
        channels.erase(type);
        return;
    }
    // base() lies one past the element found, hence the - 1. Removing A from [A, B, A] gives 3 - 1
    // = 2, so [A, B] remains.
    const auto skip = static_cast<size_t>(std::distance(current.begin(), last.base()) - 1);
    auto next = std::make_shared<ObserverList>();
    next->reserve(current.size() - 1);
    for (size_t i = 0; i < current.size(); ++i)
        if (i != skip)
            next->push_back(current[i]);
    channels.slot(type) = std::move(next);
}

// Filters the list the channel has now, not the dispatch's snapshot, so changes made by observers
// during the dispatch survive. The entry may even be gone by then.
void NotifacitionManager::DropDeadObservers(NotifyType type)
{
    const auto* list = notifications.find(type);
    if (!list)
        return;
    auto next = std::make_shared<ObserverList>();
    for (const auto& observer : **list)
        if (observer.IsAlive())
            next->push_back(observer);
    if (next->empty())
        notifications.erase(type);
    else
        notifications.slot(type) = std::move(next);
}

// ---- dispatch ----

void NotifacitionManager::Dispatch(std::shared_ptr<NotifyEvent> evt)
{
    NotifyEvent* raw = evt.get();
    if (const auto* list = notifications.find(raw->Type)) {
        // This copy keeps the delegates alive while observers replace or erase the entry; list
        // itself may be stale after the first call.
        const std::shared_ptr<const ObserverList> snapshot = *list;
        bool sawDead = false;
        // Declared outside the try so that the handler can name the observer that threw.
        const EventListenerDelegate* current = nullptr;
        try {
            for (const EventListenerDelegate& observer : *snapshot) {
                // Tested right before each call, so an object destroyed by an earlier observer of
                // this same event is skipped too.
                if (!observer.IsAlive()) {
                    sawDead = true;
                    continue;
                }
                current = &observer;
                observer(raw);
            }
        } catch (...) {
            // Thrown inside the handler, so the caught exception becomes the nested one.
            throw EventDispatchError("Error dispatching event" + ToString(raw->Type) + ": " + DescribeCurrentException()
                + " at " + current->TargetName());
        }
        if (sawDead)
            DropDeadObservers(raw->Type);
    }
    // With no Retain() the count goes from 1 to 0 and the event is pooled. One Retain() makes it
    // 2, so 1 is left and the holder must free the event later.
    if (raw->Release())
        eventPool.Recycle(std::move(evt));
}

void NotifacitionManager::Post(std::shared_ptr<NotifyEvent> evt)
{
    if (!evt)
        return;
    if (NotifacitionManager* bus = Require("Post"))
        bus->Dispatch(std::move(evt));
}

std::shared_ptr<NotifyEvent> NotifacitionManager::Allocate(NotifacitionManager& bus, NotifyType type)
{
    auto evt = bus.eventPool.Get<NotifyEvent>();
    ++evt->retainNum;
    evt->Type = type;
    return evt;
}

// Runs fill before it returns, which is why the overloads can pass lambdas that capture their
// parameters by reference.
template <class Fill> void NotifacitionManager::PostFilled(NotifyType type, Fill&& fill)
{
    NotifacitionManager* bus = Require("Post");
    if (!bus)
        return;
    auto evt = Allocate(*bus, type);
    fill(*evt);
    bus->Dispatch(std::move(evt));
}

void NotifacitionManager::Post(NotifyType type, NotifySender sender)
{
    PostFilled(type, [&](NotifyEvent& e) { e.Sender = std::move(sender); });
}

void NotifacitionManager::Post(NotifyType type, std::string_view _Cmd)
{
    // Copies the characters, so the event does not depend on the caller's text during the
    // dispatch.
    PostFilled(type, [&](NotifyEvent& e) { e.Cmd.assign(_Cmd); });
}

void NotifacitionManager::Post(NotifyType type, Engine::Object* _obj)
{
    PostFilled(type, [&](NotifyEvent& e) { e.GameObj = _obj; });
}

void NotifacitionManager::Post(NotifyType type, std::shared_ptr<Engine::Asset> _obj)
{
    // The event shares ownership of the asset from here, unlike the Engine::Object overload, which
    // holds its object weakly.
    PostFilled(type, [&](NotifyEvent& e) { e.GameObj = std::move(_obj); });
}

void NotifacitionManager::Post(NotifyType type, std::string_view _Cmd, Engine::Object* _obj)
{
    PostFilled(type, [&](NotifyEvent& e) {
        e.Cmd.assign(_Cmd);
        e.GameObj = _obj;
    });
}

void NotifacitionManager::Post(NotifyType type, std::string_view _Cmd, std::shared_ptr<Engine::Asset> _obj)
{
    PostFilled(type, [&](NotifyEvent& e) {
        e.Cmd.assign(_Cmd);
        e.GameObj = std::move(_obj);
    });
}

void NotifacitionManager::Post(NotifyType type, NotifySender sender, std::string_view _Cmd)
{
    PostFilled(type, [&](NotifyEvent& e) {
        e.Cmd.assign(_Cmd);
        e.Sender = std::move(sender);
    });
}

void NotifacitionManager::Post(NotifyType type, NotifySender sender, std::string_view _Cmd, int32_t _params_int)
{
    PostFilled(type, [&](NotifyEvent& e) {
        e.Cmd.assign(_Cmd);
        e.Sender = std::move(sender);
        e.ParamsInt = _params_int;
    });
}

void NotifacitionManager::Post(NotifyType type, NotifySender sender, std::string_view _Cmd, float _params_f)
{
    PostFilled(type, [&](NotifyEvent& e) {
        e.Cmd.assign(_Cmd);
        e.Sender = std::move(sender);
        e.ParamsFloat = _params_f;
    });
}

void NotifacitionManager::Post(
    NotifyType type, NotifySender sender, std::string_view _Cmd, int32_t _params_i, float _params_f)
{
    PostFilled(type, [&](NotifyEvent& e) {
        e.Cmd.assign(_Cmd);
        e.Sender = std::move(sender);
        e.ParamsInt = _params_i;
        e.ParamsFloat = _params_f;
    });
}

void NotifacitionManager::Post(NotifyType type, NotifySender sender, std::string_view _Cmd, int32_t _params_i,
    float _params_f, Engine::Object* obj)
{
    PostFilled(type, [&](NotifyEvent& e) {
        e.Cmd.assign(_Cmd);
        e.Sender = std::move(sender);
        e.ParamsInt = _params_i;
        e.ParamsFloat = _params_f;
        e.GameObj = obj;
    });
}

void NotifacitionManager::Post(NotifyType type, NotifySender sender, std::string_view _Cmd, int32_t _params_i,
    float _params_f, std::string_view _obj)
{
    PostFilled(type, [&](NotifyEvent& e) {
        e.Cmd.assign(_Cmd);
        e.Sender = std::move(sender);
        e.ParamsInt = _params_i;
        e.ParamsFloat = _params_f;
        // Here _obj is text and goes to ParamsString; GameObj is not set.
        e.ParamsString.assign(_obj);
    });
}

} // namespace TernFramework::Core
