// Progress bars: a percent from 0 to 1 shown as a fill, a lerp animation, a text flag or
// a row of tiles, with an optional number and a "full" icon. A bar may follow a data
// source that announces itself on Msg_ProgressObserve under the bar's tag; its owner
// calls Logic to pull the source's percent.
//
// Lifetime: a bound source is held weakly. Only scene objects can be sources: a plain
// sender is valid only during its post, so it is refused with a log line.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/tween/ValueTween.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {
class Image;
class Label;
} // namespace Engine

namespace Tern::Lerp {
class TernLerpBase;
}

namespace TernFramework::Core {

class NotifyEvent;
class TernTextNumber;

class IUIProgressObserve {
public:
    virtual ~IUIProgressObserve() = default;
    [[nodiscard]] virtual float GetPercent() = 0;
};

class UIProgressBar : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Image> maxIcon;
    std::string pTag;
    float percent = 0.0f;
    int32_t convert = 100;
    Engine::Ref<TernTextNumber> number;

    virtual void Init();
    virtual void SetPercent(float t);
    virtual void Clear() { }
    virtual void Logic();
    virtual void RegisterObserver();
    virtual void RemoveObserver();

    // number / max in floating point; a max of 0 gives 0.
    void SetPercent(float number, float max);
    // None (and nothing done) when the bar is already full.
    Engine::ValueTweenHandle<float> AnimationTo(float value, float time);
    Engine::ValueTweenHandle<float> AnimationTo(float number, float max, float time);

    [[nodiscard]] IUIProgressObserve* progressObserve() const;

    void Awake() override;
    void OnDestroy() override;

protected:
    void UpdateNumber();

private:
    void OnProgressMsg(NotifyEvent* evt);
    Engine::Ref<Engine::Object> source_;
    IUIProgressObserve* observe_ = nullptr;
    bool observing_ = false;
};

class UIProgressBar_Fill : public UIProgressBar {
public:
    Engine::Ref<Engine::Image> fill;

    void Start() override { Init(); }
    void SetPercent(float t) override;
    using UIProgressBar::SetPercent;
};

class UIProgressBar_Fill_TextFlag : public UIProgressBar_Fill {
public:
    Engine::Ref<Engine::Label> text;
    std::vector<std::string> conent;

    // text = conent[t rounded, halves to even]; an index outside the list is logged.
    void ChangeContent(float t);
};

class UIProgressBar_Lerp : public UIProgressBar {
public:
    Engine::Ref<Tern::Lerp::TernLerpBase> ternLerpBase;

    void SetPercent(float t) override;
    using UIProgressBar::SetPercent;
};

enum class UIDirPos : int32_t { Left = 0, Right = 1, Top = 2, Bottom = 3 };

// Tiles light up one by one as the percent grows and stay lit when it falls.
class UIProgressBar_Tile : public UIProgressBar {
public:
    UIDirPos dirStartPos = UIDirPos::Top;
    std::vector<Engine::Ref<Engine::Image>> skillArr;
    int32_t index = 0;

    static constexpr float FadeTime = 0.5f;

    void Awake() override;
    void SetPercent(float t) override;
    using UIProgressBar::SetPercent;
    void Clear() override;

private:
    void Reset();
};

} // namespace TernFramework::Core
