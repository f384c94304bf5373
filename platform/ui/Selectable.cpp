// Selectable state tracking and transitions; the button's click.
#include "platform/ui/Selectable.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"

namespace Engine {

// Turns pointer, selection and interactability changes into one visible state. The event handlers
// only set flags and call ApplyState, which derives the state from them, remembers it in shown_
// and displays it as a tint or a scale. LateUpdate compares shown_ with a freshly derived state to
// catch changes that came without an event. The scale transition keeps the unpressed scale in
// baseScale_ while scaled_ is set, and RestoreScale puts it back. Button adds a click that is
// checked again at the moment it fires.
void Selectable::Awake()
{
    if (!targetGraphic)
        targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable()
{
    ApplyState(true);
}

void Selectable::OnDisable()
{
    // No pointer-up or exit is relied on while disabled, so a held press is forgotten here.
    // Otherwise the object could come back looking pressed.
    pointerDown_ = false;
    pointerInside_ = false;
    RestoreScale();
    if (Graphic* g = targetGraphic.Get())
        g->CrossFadeColor(Color::white, 0.0f);
    applied_ = false;
}

void Selectable::SetInteractable(bool value)
{
    if (interactable_ == value)
        return;
    interactable_ = value;
    if (!value) {
        // Only the press is dropped. pointerInside_ stays, so turning the flag back on under a
        // resting pointer shows Highlighted again.
        pointerDown_ = false;
        if (EventSystem* es = EventSystem::current(); es && es->currentSelectedGameObject() == gameObject())
            es->SetSelectedGameObject(nullptr);
    }
    ApplyState(false);
}

bool Selectable::IsInteractable() const
{
    return interactable_ && CanvasGroup::Combined(gameObject()).interactable;
}

Selectable::SelectionState Selectable::currentSelectionState() const
{
    // The order of the tests is the priority. A press whose pointer has left falls through to
    // Selected or Normal, yet pointerDown_ stays set, so coming back inside shows Pressed again.
    if (!IsInteractable())
        return SelectionState::Disabled;
    if (pointerDown_ && pointerInside_)
        return SelectionState::Pressed;
    if (pointerInside_)
        return SelectionState::Highlighted;
    if (selected_)
        return SelectionState::Selected;
    return SelectionState::Normal;
}

void Selectable::LateUpdate()
{
    // Canvas groups change without telling anyone; pick up their effect once a frame.
    if (!applied_ || currentSelectionState() != shown_)
        ApplyState(false);
}

void Selectable::RestoreScale()
{
    if (scaled_) {
        transform()->SetLocalScale(baseScale_);
        scaled_ = false;
    }
}

void Selectable::ApplyState(bool instant)
{
    const SelectionState state = currentSelectionState();
    shown_ = state;
    applied_ = true;
    if (transition == Transition::ColorTint) {
        if (Graphic* g = targetGraphic.Get()) {
            Color c = colors.normalColor;
            switch (state) {
            case SelectionState::Normal:
                c = colors.normalColor;
                break;
            case SelectionState::Highlighted:
                c = colors.highlightedColor;
                break;
            case SelectionState::Pressed:
                c = colors.pressedColor;
                break;
            case SelectionState::Selected:
                c = colors.selectedColor;
                break;
            case SelectionState::Disabled:
                c = colors.disabledColor;
                break;
            }
            g->CrossFadeColor(c * colors.colorMultiplier, instant ? 0.0f : colors.fadeDuration);
        }
    } else if (transition == Transition::Scale) {
        const bool pressed = state == SelectionState::Pressed;
        // The scaled_ test keeps a repeated Pressed state from taking the squashed scale as the
        // base: 1 would become 0.9, then 0.81.
        if (pressed && !scaled_) {
            baseScale_ = transform()->localScale();
            // With base 1, pressedScale 0.9 and pressedSquash (1.06, 0.88) the result is (0.954,
            // 0.792, 0.9).
            const Vector3 squash = baseScale_ * pressedScale;
            transform()->SetLocalScale({ squash.x * pressedSquash.x, squash.y * pressedSquash.y, squash.z });
            scaled_ = true;
        } else if (!pressed) {
            RestoreScale();
        }
    }
}

void Selectable::OnPointerDown(PointerEventData& eventData)
{
    if (!IsInteractable())
        return;
    if (EventSystem* es = EventSystem::current())
        es->SetSelectedGameObject(gameObject());
    pointerDown_ = true;
    pointerInside_ = true; // a touch has no hover before it lands
    ApplyState(false);
}

void Selectable::OnPointerUp(PointerEventData& eventData)
{
    // Cleared without asking IsInteractable, so a press that began before the object was disabled
    // still ends.
    pointerDown_ = false;
    ApplyState(false);
}

void Selectable::OnPointerEnter(PointerEventData& eventData)
{
    pointerInside_ = true;
    ApplyState(false);
}

void Selectable::OnPointerExit(PointerEventData& eventData)
{
    pointerInside_ = false;
    ApplyState(false);
}

void Selectable::OnSelect(BaseEventData& eventData)
{
    selected_ = true;
    ApplyState(false);
}

void Selectable::OnDeselect(BaseEventData& eventData)
{
    selected_ = false;
    ApplyState(false);
}

void Button::OnPointerClick(PointerEventData& eventData)
{
    Press();
}

void Button::Press()
{
    if (!isActiveAndEnabled() || !IsInteractable())
        return;
    // Stays the last step, since a listener may destroy this button.
    onClick.Invoke();
}

} // namespace Engine
