// Controls: an on/off switch made of two buttons, a slider with a draggable knob along a
// track, and tab groups.
#pragma once

#include "framework/ui/UIBase.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/math/Vector.h"
#include "platform/ui/UIEvent.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace Engine {
class Button;
class RectTransform;
} // namespace Engine

namespace Tern::Lerp {
class TernLerpRectTransform;
}

namespace TernFramework::Core {

// buttonOn shows while the switch is on (a click on it switches off); buttonOff while off.
class TernSwitchButton : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Button> buttonOn;
    Engine::Ref<Engine::Button> buttonOff;
    std::function<void(bool)> callback;
    bool _isOn = false;

    [[nodiscard]] bool isOn() const { return _isOn; }
    // From code: the buttons follow, no callback and no sound.
    void SetIsOn(bool value);

    void Awake() override;

private:
    void Switch(bool value);
    void ShowButtons();
};

class TernUISliderDragger;

class TernUISlider : public UIBase {
public:
    enum class Direction : int32_t { Forward = 0, Back = 1 };

    float minValue = 0.0f;
    float maxValue = 1.0f;
    float _Value = 0.0f; // NOLINT(bugprone-reserved-identifier): the field's given name
    Direction direction = Direction::Forward;
    Engine::Ref<TernUISliderDragger> dragger;
    Engine::UIEvent<TernUISlider*> Callback; // on every value change

    [[nodiscard]] float Value() const { return _Value; }
    // Stores the value, snaps the knob onto its track and raises Callback.
    void SetValue(float value);
    // p is the knob's place along the track, 0..1 (reversed for Back).
    void UpdateValue(float p);
    // Where the knob sits for the current value, 0..1 along the track.
    [[nodiscard]] float KnobPosition() const;

    void Start() override;
};

// The knob: pressed, it follows the pointer along `mover`'s track.
class TernUISliderDragger : public UIBase {
public:
    Engine::Ref<TernUISlider> slider;
    Engine::Ref<Tern::Lerp::TernLerpRectTransform> mover; // the track from its start to its end
    Engine::Vector2 touchPosition { 0, 0 }; // screen pixels at the press
    Engine::Vector2 _mPosition { 0, 0 }; // anchored position at the press
    Engine::Ref<Engine::RectTransform> rectTransform;
    int32_t status = 0;

    void UpdatePosition(float p);
    void OnInit() override;
    void OnLogic() override;

protected:
    void OnTouchEvent(UITouchType type, Engine::PointerEventData& eventData) override;
};

class UITabChild;

class UITabView : public Engine::Behaviour {
public:
    int32_t index = -1;
    std::vector<Engine::Ref<UITabChild>> uITabs;
    bool autoInit = true;

    void Awake() override;
    void Init(int32_t id);
    void OnChange(UITabChild* child);
};

class UITabChild : public Engine::Behaviour {
public:
    Engine::Ref<UITabView> tabView;
    int32_t id = 0;
    Engine::Ref<Engine::Button> button; // defaults to the child button named "Btn"

    virtual void Init() { }
    void OnButtonClick();
    // The active tab's button takes no clicks and the tab draws above its siblings.
    virtual void Active();
    virtual void Deactive();

    void Awake() override;

private:
    Engine::Button* Btn();
    bool bound_ = false;
};

} // namespace TernFramework::Core
