// Toggle state and its check mark.
#include "platform/ui/Toggle.h"

#include "platform/ui/Graphic.h"

namespace Engine {

void Toggle::OnEnable()
{
    Selectable::OnEnable();
    Show(true);
}

void Toggle::Show(bool instant)
{
    if (Graphic* g = graphic.Get())
        g->CrossFadeAlpha(isOn_ ? 1.0f : 0.0f, instant ? 0.0f : 0.1f);
}

void Toggle::SetIsOnWithoutNotify(bool value)
{
    isOn_ = value;
    Show(true);
}

void Toggle::SetIsOn(bool value)
{
    // Setting the value it already has stops here, so listeners hear only of real changes.
    if (isOn_ == value)
        return;
    // Stored before the listeners run, so one that reads isOn() gets the new value and one that
    // sets it again returns early.
    isOn_ = value;
    Show(false);
    onValueChanged.Invoke(isOn_);
}

void Toggle::OnPointerClick(PointerEventData& eventData)
{
    if (!isActiveAndEnabled() || !IsInteractable())
        return;
    SetIsOn(!isOn_);
}

} // namespace Engine
