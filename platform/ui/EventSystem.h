// EventSystem: reads pointer 0 of the input layer once a frame, before any Update (an
// EarlyUpdate hook), ray-casts the UI graphics top-most first and delivers press,
// release, click, enter/exit and drag events to the handler interfaces of EventData.h.
//
// Rules: a press goes to the first object from the hit object upwards that handles
// pointer-down (or else the first that handles clicks); the release goes to that same
// object wherever the pointer is; a click follows only when the click handler under the
// release point is the pressed object. A drag that starts on an object other than the
// pressed one cancels the click (the pressed object gets its release at once).
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ui/EventData.h"

#include <exception>
#include <vector>

namespace Engine {

// Calls on the handlers of one object. Components that are behaviours get the event only
// while active and enabled; a handler that throws is logged and the others still run.
namespace ExecuteEvents {

template <class Handler> [[nodiscard]] bool CanHandle(const GameObject* object)
{
    if (!object || !object->activeInHierarchy())
        return false;
    for (auto& c : object->components()) {
        if (!dynamic_cast<Handler*>(c.get()))
            continue;
        auto* b = ObjectCast<Behaviour>(c.get());
        if (!b || b->isActiveAndEnabled())
            return true;
    }
    return false;
}

// Returns whether a handler ran.
template <class Handler, class Event, class Fn> bool Execute(GameObject* object, Event& data, Fn fn)
{
    if (!object || !object->activeInHierarchy())
        return false;
    std::vector<Ref<Component>> targets;
    for (auto& c : object->components())
        if (dynamic_cast<Handler*>(c.get()))
            targets.emplace_back(c.get());
    bool ran = false;
    for (auto& ref : targets) {
        Component* c = ref.Get();
        if (!c)
            continue;
        if (auto* b = ObjectCast<Behaviour>(c); b && !b->isActiveAndEnabled())
            continue;
        try {
            fn(*dynamic_cast<Handler*>(c), data);
        } catch (const std::exception& e) {
            Log::Error(c->TypeName() + " on '" + object->name() + "' raised in a UI event: " + e.what());
        } catch (...) {
            Log::Error(c->TypeName() + " on '" + object->name() + "' raised in a UI event");
        }
        ran = true;
    }
    return ran;
}

// The first object from `object` upwards that has a live Handler.
template <class Handler> [[nodiscard]] GameObject* GetEventHandler(GameObject* object)
{
    for (GameObject* o = object; o; o = o->parent())
        if (CanHandle<Handler>(o))
            return o;
    return nullptr;
}

template <class Handler, class Event, class Fn> GameObject* ExecuteHierarchy(GameObject* object, Event& data, Fn fn)
{
    GameObject* target = GetEventHandler<Handler>(object);
    if (target)
        Execute<Handler>(target, data, fn);
    return target;
}

} // namespace ExecuteEvents

class EventSystem {
public:
    EventSystem() = default;

    // The current runtime's event system (made with the UI system), or null without a runtime.
    static EventSystem* current();

    // UI graphics under a screen point, top-most first.
    void RaycastAll(const Vector2& screen, std::vector<RaycastResult>& results) const;
    // Whether the pointer is over a ray-cast target now (3D taps are ignored then).
    [[nodiscard]] bool IsPointerOverUI() const;
    [[nodiscard]] bool IsPointerOverGameObject() const { return IsPointerOverUI(); }

    [[nodiscard]] GameObject* currentSelectedGameObject() const { return selected_.Get(); }
    void SetSelectedGameObject(GameObject* object);

    // Pixels the pointer moves before a drag begins.
    float pixelDragThreshold = 10.0f;
    // While false, no pointer events are sent (ray casts still answer).
    bool enabled = true;

    // One frame of pointer processing; the UI system calls it.
    void Process();
    // Forgets the press in progress (release and drag end are sent to live targets).
    void CancelPointer();
    [[nodiscard]] const PointerEventData& pointer() const { return pointer_; }

private:
    void ProcessPress(GameObject* over);
    void ProcessRelease(GameObject* over);
    void ProcessMove(GameObject* over);
    void ProcessDrag();

    PointerEventData pointer_;
    bool pressed_ = false;
    bool havePosition_ = false;
    Ref<GameObject> selected_;
    Ref<GameObject> lastClicked_;
};

} // namespace Engine
