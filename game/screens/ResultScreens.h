// The screens at the end of a level: the win screen with its advert reward, the fail screen
// with its revival, the lottery's prize notice, and two small widgets and the hidden
// information panel.
#pragma once

#include "framework/ui/UIBase.h"
#include "game/screens/ScreenRoot.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

#include <array>
#include <cstdint>
#include <string>

namespace Engine {
class Button;
class GameObject;
class Image;
class Label;
class RawImage;
} // namespace Engine
namespace Tern::Lerp {
class TernLerpAnimation;
class TernLerpBase;
class TernLerpGroup;
} // namespace Tern::Lerp
namespace TernFramework::Core {
class MoneyBar;
class MoneyFly;
class PoolNode;
class TernTextNumber;
class TernUISlider;
} // namespace TernFramework::Core
class UI_LevelBar;

class UIGameWin : public GameScreenRoot {
public:
    static constexpr int32_t SecretTouches = 50;

    Engine::Ref<Tern::Lerp::TernLerpBase> titleMove;
    Engine::Ref<Tern::Lerp::TernLerpBase> titleScale;
    Engine::Ref<Tern::Lerp::TernLerpGroup> levelGroup;
    float tapTime = 0;
    int32_t tapTimes = 0;
    Engine::Ref<TernFramework::Core::MoneyBar> moneyBar;
    Engine::Ref<TernFramework::Core::TernTextNumber> reward;
    Engine::Ref<TernFramework::Core::MoneyFly> moneyFly;
    Engine::Ref<UI_LevelBar> uI_LevelBar;
    Engine::Ref<Engine::Label> text_1;
    // The coins this level paid.
    int32_t levelCoins = 0;
    // The coins the advert reward button offers.
    int32_t rewardCoins = 0;

    void OnOpen(const std::any& data) override;
    void OnLogic() override;
    void OnCloseAnimationEnd() override;
    void OnReward(Engine::GameObject* button);
    // The completion sentence for a level index (already raised by the win).
    [[nodiscard]] static std::string CompleteText(int32_t level);

private:
    void InitChildCommpent();
    void Entrance();
    bool paid_ = false;
    bool leaving_ = false;
};

class UIGameFail : public GameScreenRoot {
public:
    bool isReborn = false;

    void BtnReplay();
    void BtnGiveUp();
    void OnCloseAnimationEnd() override;

private:
    bool ended_ = false;
};

// The prize notice of the lottery wheel.
class UIGamePropGetInfo : public GameScreenRoot {
public:
    // Real seconds from the opening to the won skin's winning pose.
    static constexpr float CelebrateDelay = 0.35f;
    // What the model stage films: the won skin's character.
    Engine::Ref<Engine::RawImage> role;
    // The won skin's picture, shown instead when no character can stand on the stage.
    Engine::Ref<Engine::Image> skin;
    Engine::Ref<Engine::Image> coin;
    Engine::Ref<TernFramework::Core::TernTextNumber> count;
    Engine::Ref<TernFramework::Core::PoolNode> poolNode;

    void OnOpen(const std::any& data) override;
    void OnCloseAnimationEnd() override;
    void SetNumber(int32_t v);

private:
    // Borrows the worn skin's model and puts it on the stage; false when it cannot.
    bool ShowSkinModel();
};

// The multiplier bar: a pointer sweeping over seven segments.
class UIGameWin_Reward : public TernFramework::Core::UIBase {
public:
    static constexpr std::array<int32_t, 7> Multiples { 2, 3, 4, 5, 4, 3, 2 };

    Engine::Ref<Tern::Lerp::TernLerpAnimation> mutiAni;
    std::array<Engine::Ref<TernFramework::Core::TernTextNumber>, 7> mutiText;
    Engine::Ref<TernFramework::Core::TernTextNumber> mutiReward;
    int32_t levelGet = 0;
    std::array<float, 8> mutiPer { 0, 0.056f, 0.231f, 0.408f, 0.583f, 0.763f, 0.934f, 1.0f };
    int32_t selectId = 0;

    void Awake() override;
    void OnLogic() override;
    [[nodiscard]] int32_t GetRewardNumber() const;
    void Stop();
    // The segment for a pointer progress; `current` when none holds it.
    [[nodiscard]] int32_t SegmentFor(float p, int32_t current) const;
};

class SliderNumber : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Label> text;
    bool isWholeNumber = true;
    void OnSlider(TernFramework::Core::TernUISlider* slider);
};

// The hidden information screen.
class UISth_Panel : public TernFramework::Core::UIRoot {
public:
    void OnInit() override { }
    void OnOpen(const std::any&) override { }
};

class SthPanel : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Label> text_name;
    Engine::Ref<Engine::Label> text_version;
    void Start() override;
    void OnClickOKBtn();
};
