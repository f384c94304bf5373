// The lucky wheel after every third won level: six sectors of coins or locked skins, one
// free spin, then advert spins for as long as the player likes.
#pragma once

#include "framework/ui/UIBase.h"
#include "game/screens/ScreenRoot.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Engine {
class GameObject;
class Label;
class Sprite;
} // namespace Engine
namespace Tern::Lerp {
class TernLerpBase;
}
namespace TernFramework::Core {
class MoneyBar;
class NotifyEvent;
class UIImage_AjustSprite;
} // namespace TernFramework::Core

enum class LototeryItemType : int32_t { Coin = 0, Skin = 1 };
[[nodiscard]] const char* LototeryItemTypeName(LototeryItemType type);

// The wheel; stepped by its screen.
class UIGameLototer_Rotate : public TernFramework::Core::UIBase {
public:
    // 0 idle, 1 accelerating, 2 cruising, 3 braking.
    int32_t status = 0;
    float speedMax = 720;
    float speedAdd = 480;
    float speedSlow = 240;
    float speed = 0;
    float time = 0;
    int32_t id = 0;
    std::function<void()> callback;

    void Play(std::function<void()> _callback);
    void OnLogic() override;
    // The wheel's angle about its facing axis, in degrees.
    [[nodiscard]] float Angle() const;
    void SetAngle(float degrees);
    // The sector under the pointer for a wheel angle.
    [[nodiscard]] static int32_t ParseId(float angle);

private:
    void Turn(float degrees);
    float angle_ = 0;
};

// One sector's face.
class UIGameLototery_Item : public Engine::Behaviour {
public:
    Engine::Ref<TernFramework::Core::UIImage_AjustSprite> img;
    // 1 coin layout, 0 skin layout.
    Engine::Ref<Tern::Lerp::TernLerpBase> imgPos;
    Engine::Ref<Engine::Label> text;
    LototeryItemType type = LototeryItemType::Coin;
    std::shared_ptr<Engine::Sprite> sprite;

    void Awake() override;
    void SetItem(LototeryItemType _type, int32_t data);
    [[nodiscard]] static std::shared_ptr<Engine::Sprite> GetRoleTexture(int32_t id);
};

class UIGameLottery : public GameScreenRoot {
public:
    Engine::Ref<TernFramework::Core::MoneyBar> moneyBar;
    Engine::Ref<UIGameLototer_Rotate> rotate;
    Engine::Ref<Engine::GameObject> spin;
    Engine::Ref<Engine::GameObject> spinAd;
    Engine::Ref<Engine::GameObject> next;
    std::array<Engine::Ref<UIGameLototery_Item>, 6> uIGameLototery_Items;
    std::array<int32_t, 6> CoinCount { 100, 200, 300, 400, 500, 600 };
    std::array<LototeryItemType, 6> LototeryTypeData {};
    std::array<int32_t, 6> LototeryCountData {};
    std::vector<int32_t> UnlockSkin;
    int32_t randomLenId = 0;

    void Awake() override;
    void OnDestroy() override;
    void OnOpen(const std::any& data) override;
    void OnLogic() override;
    void OnCloseAnimationEnd() override;

    void OnSpin();
    void OnSpinAd();
    void OnNext();

    void InitChildCommpent();
    void ChangeNormalLayout();
    void ChangeAdLayout();
    void FillByCoin();
    void SetItemData(int32_t sector, bool isRemove);
    void SaveReward();
    // Pays the prize of the sector the wheel stopped on (coins or the skin, saved);
    // returns the sector.
    int32_t PayReward();

    // Real seconds between the wheel's stop and the prize notice: the player sees where it
    // stopped first. The prize is paid and saved at the stop.
    float prizeBeat = 0.8f;

private:
    void ShowLayout();
    void SpinForReward();
    void ShowButtons(bool shown);
    void OnMsg(TernFramework::Core::NotifyEvent* evt);
    bool observing_ = false;
    bool leaving_ = false;
    // The leave button was used: the close animation runs.
    bool isClosing_ = false;
};
