/*
 * Three controls that turn pointer input into state and keep their visuals in step with it. The
 * switch shows one of two buttons and flips on a click. The slider and its dragger form a loop: a
 * drag becomes a track position, UpdateValue makes it a value, and SetValue puts the knob back on
 * the track and tells the listeners. In the tab view, a child's click goes up to the view, which
 * releases the old tab before it marks the new one.
 */
#include "framework/ui/UIControls.h"

#include "framework/audio/PellSoundPlay.h"
#include "framework/core/TernDebug.h"
#include "framework/lerp/TernLerpTransform.h"
#include "framework/ui/UIManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

#include <algorithm>
#include <cmath>

namespace TernFramework::Core {

// ---------------------------------------------------------------------------------------
// Switch

void TernSwitchButton::Awake()
{
    // buttonOn is the one visible while the switch is on, so clicking it turns the switch off.
    if (Engine::Button* on = buttonOn.Get())
        on->onClick.AddListener(this, [this] { Switch(false); });
    else
        TernDebug::Warnning("TernSwitchButton '" + gameObject()->name() + "': no buttonOn");
    if (Engine::Button* off = buttonOff.Get())
        off->onClick.AddListener(this, [this] { Switch(true); });
    else
        TernDebug::Warnning("TernSwitchButton '" + gameObject()->name() + "': no buttonOff");
    ShowButtons();
}

// Sets the state silently; the callback and the click sound belong to Switch.
void TernSwitchButton::SetIsOn(bool value)
{
    _isOn = value;
    ShowButtons();
}

void TernSwitchButton::ShowButtons()
{
    if (Engine::Button* on = buttonOn.Get())
        on->gameObject()->SetActive(_isOn);
    if (Engine::Button* off = buttonOff.Get())
        off->gameObject()->SetActive(!_isOn);
}

void TernSwitchButton::Switch(bool value)
{
    // The state changes first, so a callback that reads the switch finds the new value.
    SetIsOn(value);
    if (callback)
        callback(value);
    PellSoundPlay::Play(SoundPack::Click);
}

// ---------------------------------------------------------------------------------------
// Slider

float TernUISlider::KnobPosition() const
{
    const float range = maxValue - minValue;
    // An empty range would divide by zero and puts the knob at 0. With a range of 10 to 20, value
    // 12 gives 0.2, or 0.8 when the direction is Back.
    const float t = range == 0.0f ? 0.0f : std::clamp((_Value - minValue) / range, 0.0f, 1.0f);
    return direction == Direction::Back ? 1.0f - t : t;
}

void TernUISlider::SetValue(float value)
{
    // The value is stored as given, even outside the range; only the knob position is clamped.
    // Listeners are called even if nothing changed.
    _Value = value;
    if (TernUISliderDragger* knob = dragger.Get())
        knob->UpdatePosition(KnobPosition());
    Callback.Invoke(this);
}

void TernUISlider::UpdateValue(float p)
{
    // Undoes the flip of KnobPosition: in a Back slider from 10 to 20, position 0.8 becomes 0.2
    // and then value 12.
    if (direction == Direction::Back)
        p = 1.0f - p;
    SetValue(minValue + (maxValue - minValue) * p);
}

void TernUISlider::Start()
{
    if (!dragger)
        TernDebug::Warnning("TernUISlider '" + gameObject()->name() + "': no dragger");
    // Setting the value to itself places the knob and gives listeners the starting value.
    SetValue(_Value);
}

void TernUISliderDragger::OnInit()
{
    if (!rectTransform)
        rectTransform = Engine::As<Engine::RectTransform>(transform());
}

void TernUISliderDragger::UpdatePosition(float p)
{
    if (Tern::Lerp::TernLerpRectTransform* track = mover.Get())
        track->Lerp(p);
}

void TernUISliderDragger::OnTouchEvent(UITouchType type, Engine::PointerEventData& eventData)
{
    if (type == UITouchType::Press) {
        // Pointer and knob positions are both recorded, so a drag moves the knob by the distance
        // travelled and it doesn't jump to the pointer.
        touchPosition = eventData.position;
        if (Engine::RectTransform* rt = rectTransform.Get())
            _mPosition = rt->anchoredPosition();
        status = 1;
    } else if (type == UITouchType::Up) {
        status = 0;
    }
}

void TernUISliderDragger::OnLogic()
{
    if (status != 1)
        return;
    Engine::RectTransform* rt = rectTransform.Get();
    Tern::Lerp::TernLerpRectTransform* track = mover.Get();
    TernUISlider* owner = slider.Get();
    if (!rt || !track || !owner)
        return;
    // The pointer moves in screen pixels, the knob in canvas units.
    float scale = 1.0f;
    if (Engine::Graphic* g = gameObject()->GetComponent<Engine::Graphic>())
        if (Engine::Canvas* c = g->canvas())
            scale = c->scaleFactor();
    if (scale <= 0.0f)
        scale = 1.0f;
    // At a scale factor of 2, a pointer move of 60 pixels is 30 canvas units.
    const Engine::Vector2 moved = (Engine::Input::mousePosition() - touchPosition) / scale;
    const Engine::Vector2 at = _mPosition + moved;
    // The knob may leave the track here; UpdateValue below brings it back through SetValue and the
    // owner's dragger.
    rt->SetAnchoredPosition(at);
    const Engine::Vector2 a = track->moveData[0];
    const Engine::Vector2 b = track->moveData[1];
    // A track whose ends share the same x is measured along y, any other along x alone. From 100
    // to 300, a knob at 150 gives 0.25; a track running backwards works too, as both differences
    // change sign.
    const bool vertical = a.x == b.x;
    const float from = vertical ? a.y : a.x;
    const float to = vertical ? b.y : b.x;
    const float p = from == to ? 0.0f : std::clamp(((vertical ? at.y : at.x) - from) / (to - from), 0.0f, 1.0f);
    owner->UpdateValue(p);
}

// ---------------------------------------------------------------------------------------
// Tabs

void UITabView::Awake()
{
    // Inactive tabs are collected too, and their place in this list becomes their id in Init.
    uITabs.clear();
    for (UITabChild* child : gameObject()->GetComponentsInChildren<UITabChild>(true))
        uITabs.emplace_back(child);
    if (autoInit)
        Init(0);
}

void UITabView::Init(int32_t id)
{
    for (size_t i = 0; i < uITabs.size(); ++i)
        if (UITabChild* child = uITabs[i].Get()) {
            // The id and view must be set before a tab is chosen, as OnChange stores the id and
            // clicks go through tabView.
            child->id = static_cast<int32_t>(i);
            child->tabView = this;
            child->Init();
        }
    // The negative test comes first because the cast would turn -1 into a huge index.
    if (id < 0 || static_cast<size_t>(id) >= uITabs.size() || !uITabs[static_cast<size_t>(id)]) {
        TernDebug::Warnning("UITabView '" + gameObject()->name() + "': no tab " + std::to_string(id));
        return;
    }
    OnChange(uITabs[static_cast<size_t>(id)].Get());
}

void UITabView::OnChange(UITabChild* child)
{
    if (!child)
        return;
    // Releasing before activating also makes choosing the current tab again harmless: it ends up
    // active.
    if (index >= 0 && static_cast<size_t>(index) < uITabs.size())
        if (UITabChild* current = uITabs[static_cast<size_t>(index)].Get())
            current->Deactive();
    index = child->id;
    child->Active();
}

void UITabChild::Awake()
{
    Btn();
}

// Finds the button on first use, since the view can reach a tab before the tab's own Awake. bound_
// limits it to one click listener however often this is called; a button not found is looked for
// again next time.
Engine::Button* UITabChild::Btn()
{
    if (!button)
        if (Engine::Transform* t = transform()->Find("Btn"))
            button = t->gameObject()->GetComponent<Engine::Button>();
    Engine::Button* b = button.Get();
    if (b && !bound_) {
        bound_ = true;
        b->onClick.AddListener(this, [this] { OnButtonClick(); });
    }
    return b;
}

void UITabChild::OnButtonClick()
{
    if (UITabView* view = tabView.Get())
        view->OnChange(this);
}

void UITabChild::Active()
{
    // The chosen tab can't be clicked again until Deactive, and as last sibling it is drawn over
    // its neighbours.
    if (Engine::Button* b = Btn())
        b->SetInteractable(false);
    transform()->SetAsLastSibling();
}

void UITabChild::Deactive()
{
    if (Engine::Button* b = Btn())
        b->SetInteractable(true);
}

} // namespace TernFramework::Core
