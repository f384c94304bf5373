// UIBase: the base of every UI component the framework steps or that wants pointer
// events for its own rectangle. OnInit runs when the component is created (or when it
// is first activated, for one that starts inactive); OnLogic runs only when the screen
// that holds it is stepped by the UI manager, never by the engine.
#pragma once

#include "framework/ui/UITouchType.h"
#include "platform/engine/Component.h"
#include "platform/ui/EventData.h"

namespace TernFramework::Core {

class UIBase : public Engine::Behaviour,
               public Engine::IPointerDownHandler,
               public Engine::IPointerUpHandler,
               public Engine::IPointerClickHandler {
public:
    // True from pointer down until pointer up.
    bool isTouched = false;

    // The event data belongs to the event system and is only valid during the call.
    void OnPointerDown(Engine::PointerEventData& eventData) override;
    void OnPointerUp(Engine::PointerEventData& eventData) override;
    void OnPointerClick(Engine::PointerEventData& eventData) override;

    // Activates or deactivates this component's object.
    virtual void SetVisible(bool v);
    virtual void OnInit() { }
    virtual void OnLogic() { }

    void Awake() override;

protected:
    virtual void OnTouchEvent(UITouchType type, Engine::PointerEventData& eventData) { }
};

} // namespace TernFramework::Core
