/*
 * Runs a six-sector prize wheel: one spin without an advert per opening, then further spins for
 * rewarded adverts. No prize is picked in advance; the wheel turns for a random time and the
 * winning sector is read from the angle where it stops. That sector number indexes the type and
 * count arrays, which also fill the faces. A stop pays and saves the prize first and announces it
 * afterwards. The notice's "PropGetInfo_Close" message then deals a new layout and brings up the
 * advert and leave buttons.
 */
#include "game/screens/LotteryScreen.h"

#include "framework/audio/PellSoundPlay.h"
#include "framework/audio/VibrationController.h"
#include "framework/core/DelayToDo.h"
#include "framework/core/NotifacitionManager.h"
#include "framework/core/SceneHelper.h"
#include "framework/core/TernDebug.h"
#include "framework/lerp/TernLerpBase.h"
#include "framework/ui/MoneyBar.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIUtilities.h"
#include "game/data/GameDefine.h"
#include "game/data/GameHelper.h"
#include "game/data/RoleData.h"
#include "game/flow/GameResTools.h"
#include "game/screens/ResultScreens.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Label.h"
#include "services/ads/PellAdHelper.h"

#include <algorithm>
#include <cmath>
#include <utility>

using namespace TernFramework::Core;
using Tern::Sdk::Helper::AdStatus;
using Tern::Sdk::Helper::AdType;
using Tern::Sdk::Helper::PellAdHelper;

const char* LototeryItemTypeName(LototeryItemType type)
{
    return type == LototeryItemType::Skin ? "Skin" : "Coin";
}

// ---- wheel ----

void UIGameLototer_Rotate::Play(std::function<void()> _callback)
{
    // A turn has three phases: speed up (1), hold full speed (2) and slow down (3), with 0 at
    // rest. It starts at a third of full speed, so the wheel moves off at once. The random hold
    // time is what varies the stopping place.
    status = 1;
    callback = std::move(_callback);
    speed = speedMax / 3;
    time = Engine::Random::Range(2.15f, 3.3f);
}

float UIGameLototer_Rotate::Angle() const
{
    return angle_;
}

void UIGameLototer_Rotate::SetAngle(float degrees)
{
    // fmod keeps the sign, and turns are negative, so angle_ stays between -360 and 360 and is
    // often below zero. ParseId brings it into range.
    angle_ = std::fmod(degrees, 360.0f);
    transform()->SetLocalEulerAngles({ 0, 0, angle_ });
}

void UIGameLototer_Rotate::Turn(float degrees)
{
    // The sector is compared before and after the step, so one call makes at most one tick, even
    // if a long frame crosses several pegs.
    const int32_t before = ParseId(angle_);
    SetAngle(angle_ + degrees);
    // The pointer flicks past a peg between two sectors.
    if (ParseId(angle_) != before)
        PellSoundPlay::Play(SoundPack::Wheel_Tick);
}

void UIGameLototer_Rotate::OnLogic()
{
    const float dt = Engine::Time::deltaTime();
    switch (status) {
    case 1:
        speed += speedAdd * dt;
        if (speed >= speedMax) {
            speed = speedMax;
            status = 2;
        }
        Turn(-speed * dt);
        break;
    case 2:
        Turn(-speed * dt);
        // The hold time runs only at full speed; the speeding up in phase 1 does not use it.
        time -= dt;
        if (time <= 0)
            status = 3;
        break;
    case 3:
        speed -= speedSlow * dt;
        // The last step can take speed below zero. Clamping it keeps the wheel from turning
        // backwards for a frame just before it stops.
        Turn(-std::max(speed, 0.0f) * dt);
        if (speed <= 0) {
            speed = 0;
            // The wheel is at rest and its id is set before the callback runs, because PayReward
            // reads that id and the spin handlers refuse a wheel that is not at 0.
            status = 0;
            id = ParseId(angle_);
            PellSoundPlay::Play(SoundPack::Wheel_Stop);
            // The callback is taken out before it is called, so it runs once and may itself start
            // another turn without its new callback being wiped.
            auto done = std::exchange(callback, nullptr);
            if (done)
                done();
        }
        break;
    default:
        break;
    }
}

// Sector 0 is centred on angle 0 and covers 330 to 30 degrees, both ends included. The other 300
// degrees are split into five sectors of 60. An angle of -100 becomes 260, and 1 + 5 * 230 / 300
// is about 4.83, so the sector is 4. Just under 330 the value stays below 6, so the result never
// exceeds 5.
int32_t UIGameLototer_Rotate::ParseId(float angle)
{
    float a = std::fmod(angle, 360.0f);
    if (a < 0)
        a += 360.0f;
    if (a <= 30 || a >= 330)
        return 0;
    return static_cast<int32_t>(std::floor(1 + 5 * (a - 30) / 300));
}

// ---- faces ----

void UIGameLototery_Item::Awake()
{
    // The sprite set up in the scene is the coin picture. It is kept here because a skin face
    // overwrites the image, and SetItem needs it to turn the face back into coins.
    if (UIImage_AjustSprite* image = img.Get())
        sprite = image->sprite;
}

std::shared_ptr<Engine::Sprite> UIGameLototery_Item::GetRoleTexture(int32_t id)
{
    const RoleDataNode* role = RoleData::GetRole(id);
    if (!role) {
        // A missing role is logged and gives a null sprite, so the face is set without a picture
        // while the prize data stays as dealt.
        TernDebug::Warnning("UIGameLototery_Item: no role " + std::to_string(id) + " for a skin face");
        return nullptr;
    }
    return GameResTools::GetRoleTexture(role->Texture);
}

void UIGameLototery_Item::SetItem(LototeryItemType _type, int32_t data)
{
    UIImage_AjustSprite* image = img.Get();
    Engine::Label* label = text.Get();
    if (_type == LototeryItemType::Skin) {
        if (Tern::Lerp::TernLerpBase* place = imgPos.Get())
            place->SetPercent(0);
        if (image)
            image->SetSprite(GetRoleTexture(data));
        // The label is made transparent rather than cleared, so a skin face may still hold an old
        // coin amount. The coin branch writes a new text before showing it again.
        UICommpentExtensionMethodes::SetAlpha(label, 0);
    } else if (_type == LototeryItemType::Coin) {
        if (Tern::Lerp::TernLerpBase* place = imgPos.Get())
            place->SetPercent(1);
        if (image)
            image->SetSprite(sprite);
        if (label)
            label->text = std::to_string(data);
        UICommpentExtensionMethodes::SetAlpha(label, 1);
    }
}

// ---- screen ----

void UIGameLottery::Awake()
{
    GameScreenRoot::Awake();
    // The subscription lasts from Awake to OnDestroy, not from open to close, so the notice's
    // close message is heard whenever the screen object exists.
    observing_ = true;
    NotifacitionManager::AddObserver(NotifyType::Msg_GameUiCmd, EventListenerDelegate(this, &UIGameLottery::OnMsg));
}

void UIGameLottery::OnDestroy()
{
    if (observing_ && NotifacitionManager::instance)
        NotifacitionManager::RemoveObserver(
            NotifyType::Msg_GameUiCmd, EventListenerDelegate(this, &UIGameLottery::OnMsg));
    observing_ = false;
}

void UIGameLottery::OnOpen(const std::any& data)
{
    GameScreenRoot::OnOpen(data);
    InitChildCommpent();
}

void UIGameLottery::InitChildCommpent()
{
    // UnlockSkin lists the roles with status 0, the ones that can still be won; PayReward moves a
    // won role to status 1. Without role data the list stays empty and the wheel holds coins only.
    UnlockSkin.clear();
    randomLenId = 0;
    if (auto roles = RoleData::GetInstance())
        for (int32_t id = 0; id < static_cast<int32_t>(roles->dataList.size()); ++id)
            if (roles->GetStatus(id) == 0)
                UnlockSkin.push_back(id);
    ChangeNormalLayout();
    // Only the first spin is on offer at the start. These two buttons appear once its prize notice
    // has closed, so the player cannot leave before using it.
    if (Engine::GameObject* button = spinAd.Get())
        button->SetActive(false);
    if (Engine::GameObject* button = next.Get())
        button->SetActive(false);
    if (MoneyBar* bar = moneyBar.Get())
        bar->SetNumber(GameDefine::money);
}

void UIGameLottery::FillByCoin()
{
    LototeryTypeData.fill(LototeryItemType::Coin);
    // Shuffles the six amounts in place by swapping a random slot with the last one not yet
    // settled. In the first round n is 6, so r = 45 gives slot 3, which swaps with slot 5; the
    // next round leaves slot 5 alone. The set of amounts never changes, only its order.
    for (int32_t i = 0; i < 5; ++i) {
        const int32_t r = Engine::Random::Range(0, 100);
        const int32_t n = 6 - i;
        std::swap(CoinCount[static_cast<size_t>(r % n)], CoinCount[static_cast<size_t>(n - 1)]);
    }
    LototeryCountData = CoinCount;
}

// Puts a skin on one sector. The first randomLenId entries of UnlockSkin are those not yet dealt
// in this layout; at 0 the first entry is used. With isRemove the dealt skin is swapped behind
// that range, so two sectors cannot show the same one. With four skins and index 1, randomLenId
// drops to 3 and entries 1 and 3 change places. Nothing leaves the list until it is won.
void UIGameLottery::SetItemData(int32_t sector, bool isRemove)
{
    if (UnlockSkin.empty() || sector < 0 || sector >= 6)
        return;
    const int32_t index = randomLenId > 0 ? Engine::Random::Range(0, randomLenId) : 0;
    LototeryTypeData[static_cast<size_t>(sector)] = LototeryItemType::Skin;
    LototeryCountData[static_cast<size_t>(sector)] = UnlockSkin[static_cast<size_t>(index)];
    if (isRemove && randomLenId > 0) {
        --randomLenId;
        std::swap(UnlockSkin[static_cast<size_t>(randomLenId)], UnlockSkin[static_cast<size_t>(index)]);
    }
}

void UIGameLottery::ChangeNormalLayout()
{
    // Coins go on all sectors first and a skin then replaces one of them, so FillByCoin must come
    // before SetItemData.
    FillByCoin();
    if (!UnlockSkin.empty())
        SetItemData(Engine::Random::Range(0, 6), false);
    if (UIGameLototer_Rotate* wheel = rotate.Get())
        wheel->SetAngle(0);
    ShowLayout();
}

void UIGameLottery::ChangeAdLayout()
{
    // Makes every skin still to be won available again, including those dealt to the last layout
    // but not won. It must be set before the SetItemData calls below, which count it down.
    randomLenId = static_cast<int32_t>(UnlockSkin.size());
    FillByCoin();
    // The number of skins grows with the supply, up to three. Two sit opposite each other on 1 and
    // 4, and three take every second sector. The wheel's angle is left alone, so it does not jump
    // after a spin.
    switch (UnlockSkin.size()) {
    case 0:
        break;
    case 1:
        SetItemData(Engine::Random::Range(0, 6), true);
        break;
    case 2:
        SetItemData(1, true);
        SetItemData(4, true);
        break;
    default:
        SetItemData(0, true);
        SetItemData(2, true);
        SetItemData(4, true);
        break;
    }
    ShowLayout();
}

void UIGameLottery::ShowLayout()
{
    // Face i shows sector i, so the faces must be listed in wheel order and there may be no more
    // of them than the arrays have entries.
    for (size_t i = 0; i < uIGameLototery_Items.size(); ++i)
        if (UIGameLototery_Item* face = uIGameLototery_Items[i].Get())
            face->SetItem(LototeryTypeData[i], LototeryCountData[i]);
}

void UIGameLottery::OnLogic()
{
    GameScreenRoot::OnLogic();
}

void UIGameLottery::OnSpin()
{
    UIGameLototer_Rotate* wheel = rotate.Get();
    Engine::GameObject* button = spin.Get();
    // The hidden button doubles as the mark that this spin is used: nothing here shows it again,
    // so a second call returns at once.
    if (!wheel || (button && !button->activeSelf()) || wheel->status != 0)
        return;
    if (button)
        button->SetActive(false);
    wheel->Play([this] { SaveReward(); });
}

void UIGameLottery::OnSpinAd()
{
    UIGameLototer_Rotate* wheel = rotate.Get();
    if (!wheel || wheel->status != 0 || leaving_ || isClosing_)
        return;
    // With no advert ready the buttons stay: the ad service says so in its toast.
    if (!PellAdHelper::IsRewardVideo()) {
        PellAdHelper::ShowRewardVideo({}, "SpinWheel");
        return;
    }
    // Both buttons go before the advert opens, so the player can neither ask for another nor leave
    // while its result is pending.
    ShowButtons(false);
    // The callback may run several times and after the screen is gone. The reference is checked on
    // each call, and the shared flag, common to all copies of the callback, lets one advert pay
    // once.
    PellAdHelper::ShowRewardVideo(
        [self = Engine::Ref<UIGameLottery>(this), rewarded = std::make_shared<bool>(false)](AdType, AdStatus result) {
            UIGameLottery* screen = self.Get();
            if (!screen || *rewarded)
                return;
            if (result == AdStatus::Reward) {
                *rewarded = true;
                screen->SpinForReward();
                return;
            }
            // Closed with no reward (yet): the player needs a way on. A reward the network
            // reports after the close still spins.
            if (result == AdStatus::Close && !screen->leaving_ && !screen->isClosing_)
                screen->ShowButtons(true);
        },
        "SpinWheel");
}

void UIGameLottery::SpinForReward()
{
    UIGameLototer_Rotate* wheel = rotate.Get();
    // The player left between the advert's close and its reward: the prize under the
    // pointer is paid without a turn, as the screen is already going.
    if (leaving_ || !wheel || wheel->status != 0 || isClosing_) {
        TernDebug::Warnning("UIGameLottery: an advert spin's reward came after the wheel was left; its prize is paid");
        PayReward();
        return;
    }
    // An advert closed before its reward arrived has brought the buttons back, so they are hidden
    // again for the turn.
    ShowButtons(false);
    Engine::Ref<UIGameLottery> self(this);
    wheel->Play([self] {
        if (UIGameLottery* s = self.Get())
            s->SaveReward();
    });
}

void UIGameLottery::ShowButtons(bool shown)
{
    if (Engine::GameObject* button = spinAd.Get())
        button->SetActive(shown);
    if (Engine::GameObject* button = next.Get())
        button->SetActive(shown);
}

void UIGameLottery::OnNext()
{
    // Never away from a turning wheel: its prize is still to be paid.
    if (const UIGameLototer_Rotate* wheel = rotate.Get(); wheel && wheel->status != 0)
        return;
    // Set before Close so that a reward arriving during the close animation is paid straight away
    // instead of starting a turn. It also blocks a new advert spin.
    isClosing_ = true;
    Close();
}

int32_t UIGameLottery::PayReward()
{
    const UIGameLototer_Rotate* wheel = rotate.Get();
    // Without a wheel the prize is that of sector 0. The clamp keeps the index inside the six
    // entries.
    const int32_t sector = std::clamp(wheel ? wheel->id : 0, 0, 5);
    const LototeryItemType kind = LototeryTypeData[static_cast<size_t>(sector)];
    const int32_t countValue = LototeryCountData[static_cast<size_t>(sector)];
    TernDebug::Info(" Id :" + std::to_string(sector));
    TernDebug::Info(std::string(" LototeryTypeData :") + LototeryItemTypeName(kind));
    TernDebug::Info(" LototeryCountData :" + std::to_string(countValue));
    if (kind == LototeryItemType::Skin) {
        // A won skin is put on at once as well as unlocked.
        GameDefine::PlayerSkinId = countValue;
        if (auto roles = RoleData::GetInstance()) {
            roles->SetStatus(countValue, 1);
            roles->SaveStatus();
        }
        // Taken off the list so that the next layout cannot offer it again.
        std::erase(UnlockSkin, countValue);
    } else {
        GameDefine::money += countValue;
    }
    if (MoneyBar* bar = moneyBar.Get())
        bar->SetNumber(GameDefine::money);
    // Saved before any sound or notice, so a player who quits during the announcement keeps the
    // prize.
    GameHelper::SavePlayerData();
    return sector;
}

void UIGameLottery::SaveReward()
{
    const int32_t sector = PayReward();
    // The layout has not changed since PayReward, so these are the values just paid. The
    // announcement takes copies because it may run after a delay, and closing the notice deals new
    // ones.
    const LototeryItemType kind = LototeryTypeData[static_cast<size_t>(sector)];
    const int32_t countValue = LototeryCountData[static_cast<size_t>(sector)];
    // The prize is heard and felt with its notice, after the wheel's ring has had its beat.
    auto announce = [kind, countValue] {
        PellSoundPlay::Play(kind == LototeryItemType::Skin ? SoundPack::Skin_Get : SoundPack::Coin_Tick);
        if (VibrationController* haptics = VibrationController::instance)
            haptics->Impact(HapticTypes::Success);
        if (UIManager* ui = UIManager::instance.Get())
            ui->OpenUI<UIGamePropGetInfo>(std::string(LototeryItemTypeName(kind)), true, [countValue](UIRoot* root) {
                if (auto* notice = dynamic_cast<UIGamePropGetInfo*>(root))
                    notice->SetNumber(countValue);
            });
        else
            NotifacitionManager::Post(NotifyType::Msg_GameUiCmd, "PropGetInfo_Close");
    };
    if (prizeBeat > 0)
        DelayToDo(this, prizeBeat, announce, false);
    else
        announce();
}

void UIGameLottery::OnMsg(NotifyEvent* evt)
{
    if (evt->Cmd != "PropGetInfo_Close" || leaving_)
        return;
    // The new layout is dealt only now, so the won sector stays visible behind the notice until it
    // closes.
    ChangeAdLayout();
    Engine::GameObject* button = spinAd.Get();
    if (button && !button->activeSelf()) {
        button->SetActive(true);
        if (Engine::GameObject* leave = next.Get())
            leave->SetActive(true);
    }
}

void UIGameLottery::OnCloseAnimationEnd()
{
    if (leaving_)
        return;
    // Set before the scene change so that a repeated animation end cannot load twice, and a late
    // notice close no longer touches the screen. "LoadingScene" then opens the cover that loads
    // the level.
    leaving_ = true;
    GameScreenRoot::OnCloseAnimationEnd();
    SceneHelper::LoadScene("LoadingScene");
}
