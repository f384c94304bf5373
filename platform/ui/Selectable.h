// Selectable: the base of the interactive widgets. It tracks pointer hover and press,
// knows whether it may be used (its own flag and every canvas group above it), and shows
// its state through a colour tint of its target graphic or a scale of its object.
// Button: a selectable whose click calls its onClick listeners.
#pragma once

#include "platform/engine/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Vector.h"
#include "platform/ui/EventData.h"
#include "platform/ui/UIEvent.h"

namespace Engine {

class Graphic;

struct ColorBlock {
    Color normalColor { 1, 1, 1, 1 };
    Color highlightedColor { 0.96f, 0.96f, 0.96f, 1 };
    Color pressedColor { 0.78f, 0.78f, 0.78f, 1 };
    Color selectedColor { 0.96f, 0.96f, 0.96f, 1 };
    Color disabledColor { 0.78f, 0.78f, 0.78f, 0.5f };
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f; // unscaled seconds
};

class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    enum class Transition { None, ColorTint, Scale };
    enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    // Scale transition: the object's scale while pressed, relative to its scale at the press.
    float pressedScale = 0.9f;
    // Per axis on top of pressedScale: (1.06, 0.88) squashes the object as a finger presses it.
    Vector2 pressedSquash { 1, 1 };
    // Defaults to the first graphic on the same object when first needed.
    Ref<Graphic> targetGraphic;

    [[nodiscard]] bool interactable() const { return interactable_; }
    void SetInteractable(bool value);
    // Its own flag and every canvas group above it allow interaction.
    [[nodiscard]] bool IsInteractable() const;
    [[nodiscard]] SelectionState currentSelectionState() const;
    [[nodiscard]] bool isPointerDown() const { return pointerDown_; }
    [[nodiscard]] bool isPointerInside() const { return pointerInside_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;

protected:
    void ApplyState(bool instant);

private:
    void RestoreScale();

    bool interactable_ = true;
    bool pointerDown_ = false;
    bool pointerInside_ = false;
    bool selected_ = false;
    bool applied_ = false;
    SelectionState shown_ = SelectionState::Normal;
    bool scaled_ = false;
    Vector3 baseScale_ { 1, 1, 1 };
};

class Button : public Selectable, public IPointerClickHandler {
public:
    UIEvent<> onClick;

    void OnPointerClick(PointerEventData& eventData) override;
    // Clicks the button from code, as a tap would (nothing when not usable).
    void Press();
};

} // namespace Engine
