/*
 * Stores a percent and lets each kind of bar draw it. A value arrives by a direct SetPercent, by a
 * tween from AnimationTo, or by Logic pulling from a source bound through a message; all of them
 * end in the virtual SetPercent, so derived bars react alike. Each override calls the base first,
 * which stores the percent that UpdateNumber reads. Awake subscribes to the source messages and
 * OnDestroy unsubscribes.
 */
#include "framework/ui/UIProgressBar.h"

#include "framework/core/NotifacitionManager.h"
#include "framework/core/NotifyEvent.h"
#include "framework/core/TernDebug.h"
#include "framework/lerp/TernLerpBase.h"
#include "framework/ui/NumberText.h"
#include "framework/ui/UIUtilities.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

#include <cmath>

namespace TernFramework::Core {

void UIProgressBar::Awake()
{
    RegisterObserver();
}

void UIProgressBar::OnDestroy()
{
    RemoveObserver();
    source_.Reset();
    observe_ = nullptr;
}

void UIProgressBar::RegisterObserver()
{
    // Without a manager observing_ stays false, so a later call can still subscribe; once it is
    // set, repeated calls add no second observer.
    if (pTag.empty() || observing_ || !NotifacitionManager::instance)
        return;
    NotifacitionManager::AddObserver(NotifyType::Msg_ProgressObserve, { this, &UIProgressBar::OnProgressMsg });
    observing_ = true;
}

void UIProgressBar::RemoveObserver()
{
    if (!observing_ || !NotifacitionManager::instance)
        return;
    NotifacitionManager::RemoveObserver(NotifyType::Msg_ProgressObserve, { this, &UIProgressBar::OnProgressMsg });
    observing_ = false;
}

void UIProgressBar::OnProgressMsg(NotifyEvent* evt)
{
    if (!evt || evt->Cmd != pTag)
        return;
    // A message under this tag ends the old binding even when it carries no usable source, so an
    // empty sender unbinds the bar.
    source_.Reset();
    observe_ = nullptr;
    if (Engine::Object* object = evt->Sender.object()) {
        // The interface is unrelated to Engine::Object, so two pointers are kept: source_ tells
        // whether the object still lives, and observe_ is the one to call.
        if (auto* source = dynamic_cast<IUIProgressObserve*>(object)) {
            source_ = object;
            observe_ = source;
        }
    } else if (evt->Sender) {
        TernDebug::Warnning("UIProgressBar '" + gameObject()->name() + "': the source under '" + pTag
            + "' is not a scene object and cannot be followed");
    }
}

IUIProgressObserve* UIProgressBar::progressObserve() const
{
    // observe_ is a raw pointer that would dangle after the source's destruction, so it is given
    // out only while source_ resolves.
    return source_.Get() ? observe_ : nullptr;
}

void UIProgressBar::Logic()
{
    if (IUIProgressObserve* source = progressObserve())
        SetPercent(source->GetPercent());
}

void UIProgressBar::Init()
{
    if (Engine::Image* icon = maxIcon.Get())
        UICommpentExtensionMethodes::SetAlpha(icon, 0.0f);
}

void UIProgressBar::SetPercent(float t)
{
    percent = t;
    // The icon fades in on exactly 1. A later, lower percent does not hide it again; Init does.
    if (t == 1.0f)
        if (Engine::Image* icon = maxIcon.Get())
            UICommpentExtensionMethodes::FadeTo(icon, 1.0f, 0.5f);
}

void UIProgressBar::SetPercent(float n, float max)
{
    SetPercent(max == 0.0f ? 0.0f : n / max);
}

void UIProgressBar::UpdateNumber()
{
    // Halves go to the even number: a percent of 0.125 with convert 100 is 12.5 and shows 12.
    if (TernTextNumber* label = number.Get())
        label->SetNumber(static_cast<int32_t>(detail::RoundHalfEven(static_cast<double>(percent) * convert)));
}

Engine::ValueTweenHandle<float> UIProgressBar::AnimationTo(float value, float time)
{
    if (percent >= 1.0f)
        return nullptr;
    Engine::Ref<UIProgressBar> self(this);
    // The tween holds a handle instead of this, so a step that comes after the bar's destruction
    // does nothing.
    auto tween = Engine::Tweens::Float(percent, value, time, [self](float v) {
        if (UIProgressBar* bar = self.Get())
            bar->SetPercent(v);
    });
    return Engine::Tweens::BindToObject(tween, this);
}

Engine::ValueTweenHandle<float> UIProgressBar::AnimationTo(float n, float max, float time)
{
    return AnimationTo(max == 0.0f ? 0.0f : n / max, time);
}

void UIProgressBar_Fill::SetPercent(float t)
{
    UIProgressBar::SetPercent(t);
    if (Engine::Image* image = fill.Get())
        image->SetFillAmount(t);
    UpdateNumber();
}

void UIProgressBar_Fill_TextFlag::ChangeContent(float t)
{
    const double i = detail::RoundHalfEven(t);
    // Checked as a double before the cast to an index. With three texts, 0.5 picks entry 0, 1.5
    // picks entry 2, and 2.6 rounds to 3 and is refused.
    if (i < 0 || i >= static_cast<double>(conent.size())) {
        TernDebug::Warnning(
            "UIProgressBar_Fill_TextFlag '" + gameObject()->name() + "': no text for " + std::to_string(t));
        return;
    }
    if (Engine::Label* label = text.Get())
        label->text = conent[static_cast<size_t>(i)];
}

void UIProgressBar_Lerp::SetPercent(float t)
{
    UIProgressBar::SetPercent(t);
    if (Tern::Lerp::TernLerpBase* lerp = ternLerpBase.Get())
        lerp->Lerp(t);
    UpdateNumber();
}

void UIProgressBar_Tile::Awake()
{
    UIProgressBar::Awake();
    skillArr.clear();
    // An image on the bar's own object is skipped, so the background is not treated as a tile.
    for (Engine::Image* image : gameObject()->GetComponentsInChildren<Engine::Image>(true))
        if (image->gameObject() != gameObject())
            skillArr.emplace_back(image);
    // Must follow the gathering: for Bottom the start index is taken from the number of tiles.
    Reset();
    Init();
}

void UIProgressBar_Tile::Reset()
{
    for (auto& tile : skillArr)
        if (Engine::Image* image = tile.Get())
            UICommpentExtensionMethodes::SetAlpha(image, 0.0f);
    // index is the next tile to light; with five tiles it starts at 4 for Bottom and at 0 for Top.
    index = dirStartPos == UIDirPos::Bottom ? static_cast<int32_t>(skillArr.size()) - 1 : 0;
}

void UIProgressBar_Tile::Clear()
{
    Reset();
}

void UIProgressBar_Tile::SetPercent(float t)
{
    UIProgressBar::SetPercent(t);
    const auto n = static_cast<int32_t>(skillArr.size());
    auto light = [this](int32_t i) {
        if (Engine::Image* image = skillArr[static_cast<size_t>(i)].Get())
            UICommpentExtensionMethodes::FadeTo(image, 1.0f, FadeTime);
    };
    // Beyond 0..1 the percent would reach past the row: the lit range is kept inside it.
    const auto scaled = static_cast<int32_t>(std::trunc(static_cast<double>(n) * t));
    if (dirStartPos == UIDirPos::Top) {
        // With five tiles, 0.5 scales to 2: tiles 0 and 1 light up and index becomes 2. A lower
        // percent moves index back without dimming anything. Once index reaches n, the row ignores
        // further percents until Clear.
        if (index < n) {
            const int32_t target = std::clamp(scaled, 0, n);
            for (int32_t i = index; i < target; ++i)
                light(i);
            index = target;
        }
    } else if (dirStartPos == UIDirPos::Bottom) {
        if (index >= 0) {
            // The mirror of the branch above, where -1 means full. With five tiles, 0.5 gives
            // target 2, so tiles 4 and 3 light up and index becomes 2.
            const int32_t target = std::clamp(n - 1 - scaled, -1, n - 1);
            for (int32_t i = index; i > target; --i)
                light(i);
            index = target;
        }
    }
}

} // namespace TernFramework::Core
