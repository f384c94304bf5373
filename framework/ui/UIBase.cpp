/*
 * Passes engine callbacks on to overridable hooks: Awake runs OnInit, and pointer events reach
 * OnTouchEvent with their type. isTouched changes before the hook runs, so an override already
 * reads the new state.
 */
#include "framework/ui/UIBase.h"

#include "platform/engine/GameObject.h"

namespace TernFramework::Core {

void UIBase::Awake()
{
    OnInit();
}

void UIBase::OnPointerDown(Engine::PointerEventData& eventData)
{
    isTouched = true;
    OnTouchEvent(UITouchType::Press, eventData);
}

void UIBase::OnPointerUp(Engine::PointerEventData& eventData)
{
    isTouched = false;
    OnTouchEvent(UITouchType::Up, eventData);
}

void UIBase::OnPointerClick(Engine::PointerEventData& eventData)
{
    OnTouchEvent(UITouchType::Click, eventData);
}

void UIBase::SetVisible(bool v)
{
    gameObject()->SetActive(v);
}

} // namespace TernFramework::Core
