/*
 * Runs the end of a level: books and stages a win, offers a revive or a restart after a loss, and
 * presents a won prize. The win is paid and saved as its screen opens, so the timed entrance is
 * display and an advert can only add to it. Both result screens leave through OnCloseAnimationEnd,
 * where a flag lets the exit work run once. The prize notice borrows a character from the
 * persistent pool and returns it on closing. The small widgets at the end turn pointer, slider and
 * application values into label text.
 */
#include "game/screens/ResultScreens.h"

#include "framework/audio/PellSoundPlay.h"
#include "framework/audio/VibrationController.h"
#include "framework/core/DelayToDo.h"
#include "framework/core/NotifacitionManager.h"
#include "framework/core/SceneHelper.h"
#include "framework/core/TernDebug.h"
#include "framework/lerp/TernLerpAnimation.h"
#include "framework/resources/PoolManager.h"
#include "framework/resources/PoolNode.h"
#include "framework/ui/MoneyBar.h"
#include "framework/ui/NumberText.h"
#include "framework/ui/UIAnimationRes.h"
#include "framework/ui/UIControls.h"
#include "framework/ui/UIPlacement.h"
#include "framework/ui/UIUtilities.h"
#include "game/data/GameDataHelper.h"
#include "game/data/GameDefine.h"
#include "game/data/GameHelper.h"
#include "game/data/RoleData.h"
#include "game/flow/GameResTools.h"
#include "game/flow/GameScreens.h"
#include "game/roles/RoleController.h"
#include "game/roles/RoleManager.h"
#include "game/screens/GamePlayDisplay.h"
#include "game/screens/HomeScreens.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Time.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/WorldLabel.h"
#include "services/ads/PellAdHelper.h"

#include <fmt/format.h>

#include <cmath>

using namespace TernFramework::Core;
using Tern::Sdk::Helper::AdStatus;
using Tern::Sdk::Helper::AdType;
using Tern::Sdk::Helper::PellAdHelper;

namespace {

// A missing table or entry is logged and counts as 0, so a payout built on it becomes 0 instead of
// stopping the screen.
int32_t DataInt(GameDataPkgId id)
{
    const GameDataHelper* data = GameDataHelper::I.Get();
    const GameDataNode* node = data ? data->GetValue(id) : nullptr;
    if (!node)
        TernDebug::Warnning("Screens: no global value " + std::to_string(static_cast<int32_t>(id)) + "; 0 is used");
    return node ? node->intValue : 0;
}

void Haptic(Engine::HapticTypes type)
{
    if (VibrationController* haptics = VibrationController::instance)
        haptics->Impact(type);
}

// Characters are told to go and the pool's objects come back before the load starts. The level
// number is not touched here, which lets the fail screen use this to start again.
void LeaveToNextLevel()
{
    NotifacitionManager::Post(NotifyType::Msg_GameCmd, GameCmd::RecycleRole);
    RecyclePersistentPool();
    SceneHelper::LoadScene("LoadingScene");
}

} // namespace

// ---- win ----

std::string UIGameWin::CompleteText(int32_t level)
{
    // Level 1 gives 100 and each further level takes off 0.3: level 2 shows 99.7, level 11 shows
    // 97, and from level 335 on the result is negative and becomes 0.
    const float share = static_cast<float>(level - 1) * -0.3f + 100.0f;
    // Far beyond the formula's range nobody else has finished the level.
    const float shown = share < 0 ? 0.0f : share;
    // Getting the key itself back is taken as having no text for it, so the English pattern stands
    // in.
    std::string pattern = ScreenText("result_complete_percent");
    if (pattern == "result_complete_percent")
        pattern = "{0}% of people\r\ncomplete this level";
    // One decimal, as a person writes a share: "99.7", but "100" and "97" when it is whole.
    std::string number = fmt::format("{:.1f}", shown);
    if (number.ends_with(".0"))
        number.resize(number.size() - 2);
    // The pattern is only known at run time, so a stray brace in a translated text throws here;
    // the bare share, such as "99.7%", is shown then.
    try {
        return fmt::format(fmt::runtime(pattern), number);
    } catch (const fmt::format_error&) {
        TernDebug::Warnning("UIGameWin: the completion text is not a usable format: " + pattern);
        return number + "%";
    }
}

void UIGameWin::InitChildCommpent()
{
    if (paid_)
        return;
    // Set before anything is paid, so a second call cannot pay the level again.
    paid_ = true;
    if (MoneyFly* fly = moneyFly.Get())
        fly->moneyBar = moneyBar;
    levelCoins = DataInt(GameDataPkgId::Number_Level_Get);
    // The balance is changed and saved before the bar is touched, so the coins do not depend on
    // any display being present.
    GameDefine::money += levelCoins;
    GameHelper::SavePlayerData();
    if (MoneyBar* bar = moneyBar.Get())
        bar->NumberAdd(levelCoins);
    if (UI_LevelBar* bar = uI_LevelBar.Get()) {
        bar->Init();
        bar->ProgressUpdate();
    } else {
        // Without the level bar the title progress must still advance, so the step is added and
        // saved here.
        GameDefine::titleProgress += 20;
        GameHelper::SavePlayerData();
    }
    // The advert offer is a multiple of the level's coins: 50 coins with a factor of 5 offer 250.
    // If either global value is missing the offer is 0.
    rewardCoins = levelCoins * DataInt(GameDataPkgId::Number_LevelResult_AdReward);
    if (TernTextNumber* label = reward.Get())
        label->SetNumber(rewardCoins);
    if (Engine::Label* label = text_1.Get())
        label->text = CompleteText(GameDefine::level);
}

void UIGameWin::OnOpen(const std::any&)
{
    // Payment comes first because the entrance later fills the bar from the title progress updated
    // there.
    InitChildCommpent();
    Entrance();
}

// The outer delays all count from the opening, not from one another, so changing one does not
// shift the rest.
void UIGameWin::Entrance()
{
    PellSoundPlay::Play(SoundPack::Win_Fanfare);
    if (Tern::Lerp::TernLerpBase* scale = titleScale.Get())
        scale->AnimationTo(0.517f, 0.4f);
    DelayToDo(this, 0.4f, [this] {
        if (UI_LevelBar* bar = uI_LevelBar.Get())
            bar->SetPercent(GameDefine::titleProgress, 1.0f);
        // These delays start inside the 0.4 s step, so the five taps fall at 0.6, 0.8, 1.0, 1.2
        // and 1.4 s, ending before the advert at 1.6 s.
        for (int i = 1; i <= 5; ++i)
            DelayToDo(this, 0.2f * static_cast<float>(i), [] { Haptic(Engine::HapticTypes::LightImpact); });
    });
    DelayToDo(this, 1.6f, [this] {
        PellAdHelper::ShowInterstitial({}, "LevelEnd");
        if (Tern::Lerp::TernLerpBase* scale = titleScale.Get())
            scale->AnimationTo(1, 0.35f);
        if (Tern::Lerp::TernLerpBase* move = titleMove.Get())
            move->AnimationTo(1, 0.35f);
    });
    DelayToDo(this, 2.0f, [this] {
        if (Tern::Lerp::TernLerpGroup* group = levelGroup.Get())
            group->AnimationTo(1, 0.6f);
    });
    DelayToDo(this, 2.8f, [this] {
        // The player may have closed the screen within the 2.8 s; the fireworks must not start
        // over whatever follows.
        if (leaving_)
            return;
        NotifacitionManager::Post(NotifyType::Msg_AcitveCmd_Show, "FireWork");
        PellSoundPlay::Play(SoundPack::Ending_Firework);
        Haptic(Engine::HapticTypes::Success);
        if (UIAnimationRes* res = uIAnimationRes.Get())
            res->Open();
    });
}

void UIGameWin::OnLogic()
{
    GameScreenRoot::OnLogic();
    if (Engine::Input::touchCount() < 2)
        return;
    const float now = Engine::Time::realtimeSinceStartup();
    // The time is renewed in every step with two fingers down, so the half second measures a pause
    // between such steps. Holding two fingers keeps the count alive.
    if (now - tapTime > 0.5f)
        tapTimes = 0;
    tapTime = now;
    // Only touches that begin in this step count, so a resting finger is not counted again.
    for (int i = 0; i < Engine::Input::touchCount(); ++i)
        if (Engine::Input::GetTouch(i).phase == Engine::TouchPhase::Began)
            ++tapTimes;
    // The limit must be exceeded, not just reached. The reset makes a further opening need a whole
    // new series.
    if (tapTimes > SecretTouches) {
        GameScreens::Open("UISth_Panel");
        tapTimes = 0;
    }
}

void UIGameWin::OnReward(Engine::GameObject* button)
{
    // The advert ends later, when button and screen may be gone, so both are held as Refs and
    // looked up again in the callback.
    Engine::Ref<Engine::GameObject> target(button);
    PellAdHelper::ShowRewardVideo(
        [self = Engine::Ref<UIGameWin>(this), target](AdType, AdStatus result) {
            UIGameWin* win = self.Get();
            // Nothing is paid without a full reward, or once the screen has gone or begun its
            // exit.
            if (result != AdStatus::Reward || !win || win->leaving_)
                return;
            if (Engine::GameObject* go = target.Get())
                if (auto* b = go->GetComponent<Engine::Button>())
                    b->SetInteractable(false);
            // Pays the number on the label, so the player gets the sum shown; the computed offer
            // is used only when there is no label.
            const TernTextNumber* label = win->reward.Get();
            const int32_t amount = label ? label->number() : win->rewardCoins;
            GameDefine::money += amount;
            GameHelper::SavePlayerData();
            // Runs when the coins have landed. The money is already saved, so this only sets the
            // bar to the exact balance, rather than adding to it, and closes the screen.
            auto landed = [self] {
                if (UIGameWin* w = self.Get()) {
                    if (MoneyBar* bar = w->moneyBar.Get())
                        bar->SetNumber(GameDefine::money);
                    w->Close();
                }
            };
            if (MoneyFly* fly = win->moneyFly.Get())
                fly->Play(amount, landed);
            else
                landed();
        },
        "Result_Coin");
}

void UIGameWin::OnCloseAnimationEnd()
{
    if (leaving_)
        return;
    // Besides blocking a second exit, this flag stops the pending fireworks and a late advert
    // reward.
    leaving_ = true;
    GameScreenRoot::OnCloseAnimationEnd();
    // Running tweens are finished before the characters are recycled, so none goes on moving an
    // object already returned.
    Engine::Tweens::CompleteAll();
    NotifacitionManager::Post(NotifyType::Msg_GameCmd, GameCmd::RecycleRole);
    RecyclePersistentPool();
    const UI_LevelBar* bar = uI_LevelBar.Get();
    // Without the bar the progress counter decides: 2, 5 and 8 bring the wheel, 3 and 4 do not.
    const bool lottery = bar ? bar->isLottery() : GameDefine::level_progress % 3 == 2;
    // The next scene is loaded here when no wheel is due, and also when the wheel fails to open,
    // so the player is not left without a screen.
    if (!lottery || !GameScreens::Open("UIGameLottery"))
        SceneHelper::LoadScene("LoadingScene");
    PellAdHelper::ShowInterstitial({}, "LevelEndNextBtn");
}

// ---- fail ----

void UIGameFail::BtnReplay()
{
    PellAdHelper::ShowRewardVideo(
        [self = Engine::Ref<UIGameFail>(this)](AdType, AdStatus result) {
            // An advert that ends without a reward leaves the screen open with both choices still
            // there.
            if (result != AdStatus::Reward)
                return;
            if (UIGameFail* screen = self.Get(); screen && !screen->isDestory) {
                // Must be set before Close, since the end of the closing reads it to choose
                // between reviving and reloading, and without a close animation that can come at
                // once.
                screen->isReborn = true;
                screen->Close();
            }
        },
        "Continue");
}

void UIGameFail::BtnGiveUp()
{
    isReborn = false;
    // "GameOver" goes before the reload also when the template has no close animation.
    NotifacitionManager::Post(NotifyType::Msg_GameCmd, GameCmd::GameOver);
    Close();
}

void UIGameFail::OnCloseAnimationEnd()
{
    if (ended_)
        return;
    ended_ = true;
    GameScreenRoot::OnCloseAnimationEnd();
    // A revive keeps the scene and its characters; only giving up recycles them and loads again.
    if (isReborn)
        NotifacitionManager::Post(NotifyType::Msg_GameCmd, GameCmd::GameReborn);
    else
        LeaveToNextLevel();
}

// ---- prize notice ----

void UIGamePropGetInfo::OnOpen(const std::any& data)
{
    GameScreenRoot::OnOpen(data);
    // The kind must arrive as a std::string. A plain string literal put into the std::any has
    // another type, gives null here and ends in the warning branch.
    const auto* kind = std::any_cast<std::string>(&data);
    if (kind && *kind == "Skin") {
        UICommpentExtensionMethodes::SetAlpha(coin.Get(), 0);
        UICommpentExtensionMethodes::SetAlpha(count.Get(), 0);
        const bool standing = ShowSkinModel();
        UICommpentExtensionMethodes::SetAlpha(role.Get(), standing ? 1.0f : 0.0f);
        // Without the stage (or a free model) the skin's picture stands in.
        const RoleDataNode* node = standing ? nullptr : RoleData::GetRole(GameDefine::PlayerSkinId);
        if (Engine::Image* picture = skin.Get()) {
            // With the model standing, node is null, so the picture is emptied and hidden by the
            // next line.
            picture->sprite = node ? GameResTools::GetRoleTexture(node->Texture) : nullptr;
            UICommpentExtensionMethodes::SetAlpha(picture, picture->sprite ? 1.0f : 0.0f);
        }
    } else if (kind && *kind == "Coin") {
        UICommpentExtensionMethodes::SetAlpha(role.Get(), 0);
        UICommpentExtensionMethodes::SetAlpha(skin.Get(), 0);
        UICommpentExtensionMethodes::SetAlpha(coin.Get(), 1);
        UICommpentExtensionMethodes::SetAlpha(count.Get(), 1);
    } else {
        TernDebug::Warnning("UIGamePropGetInfo: unknown prize kind; shown as it is");
    }
}

// Takes the model from the current PlayerSkinId, so the won skin must be set there before the
// notice opens. On false no model stays borrowed.
bool UIGamePropGetInfo::ShowSkinModel()
{
    UIObjectRender* stage = UIObjectRender::I.Get();
    Engine::RawImage* image = role.Get();
    const RoleDataNode* skinRole = RoleData::GetRole(GameDefine::PlayerSkinId);
    PoolManager* pools = PoolManager::instance.Get();
    // Everything needed is checked before a model is borrowed, so this return has nothing to give
    // back.
    if (!stage || !image || !skinRole || !pools) {
        TernDebug::Warnning("UIGamePropGetInfo: no model stage, role image, role or pool for the won skin");
        return false;
    }
    PoolNode* node = pools->Get(skinRole->Model, false);
    RoleController* character = node ? node->GetComponent<RoleController>() : nullptr;
    if (!character) {
        TernDebug::Warnning("UIGamePropGetInfo: no free model '" + skinRole->Model + "' in the persistent pool");
        if (node)
            pools->Recycle(node, false);
        return false;
    }
    // Remembers the loan; OnCloseAnimationEnd uses it to return the model.
    poolNode = node;
    character->Idle();
    // A beat after the notice opens the character strikes its winning pose.
    DelayToDo(
        this, CelebrateDelay,
        [who = Engine::Ref<RoleController>(character)] {
            if (RoleController* posing = who.Get())
                posing->Win();
        },
        false);
    character->transform()->SetLocalScale(Engine::Vector3(RoleManager::PlayerScale));
    if (Engine::WorldLabel* name = character->roleName.Get())
        name->gameObject()->SetActive(false);
    stage->RenderTarget(node);
    image->texture = stage->StageTexture();
    return true;
}

void UIGamePropGetInfo::SetNumber(int32_t v)
{
    if (TernTextNumber* label = count.Get())
        label->SetNumber(v);
}

void UIGamePropGetInfo::OnCloseAnimationEnd()
{
    GameScreenRoot::OnCloseAnimationEnd();
    // Off the stage, back under the pool's parent (which gives it back its name and layer).
    if (PoolNode* node = poolNode.Get()) {
        if (UIObjectRender* stage = UIObjectRender::I.Get())
            stage->RemoveTarget(node);
        else
            node->Recycle(true);
    }
    // Cleared so that a repeated close cannot return the same node twice.
    poolNode = {};
    // Posted after the model is back, so listeners may borrow it again. It is sent for coin prizes
    // too.
    NotifacitionManager::Post(NotifyType::Msg_GameUiCmd, "PropGetInfo_Close");
}

// ---- widgets ----

void UIGameWin_Reward::Awake()
{
    UIBase::Awake();
    for (size_t i = 0; i < mutiText.size(); ++i)
        if (TernTextNumber* label = mutiText[i].Get())
            label->SetNumber(Multiples[i]);
}

// Seven segments lie between eight bounds, both ends included, and the last match wins: with
// rising bounds, a pointer exactly on mutiPer[3] fits segments 2 and 3 and gives 3. Outside all
// segments the current one is kept.
int32_t UIGameWin_Reward::SegmentFor(float p, int32_t current) const
{
    for (int32_t i = 0; i < 7; ++i)
        if (mutiPer[i] <= p && p <= mutiPer[i + 1])
            current = i;
    return current;
}

void UIGameWin_Reward::OnLogic()
{
    if (const Tern::Lerp::TernLerpAnimation* pointer = mutiAni.Get())
        selectId = SegmentFor(pointer->percent, selectId);
    if (TernTextNumber* label = mutiReward.Get())
        label->SetNumber(GetRewardNumber());
}

int32_t UIGameWin_Reward::GetRewardNumber() const
{
    // With levelGet 50 and a multiple of 3 this gives 150. The index is not checked, so selectId
    // must stay within 0 to 6, as SegmentFor keeps it.
    return levelGet * Multiples[static_cast<size_t>(selectId)];
}

// Halting the pointer keeps later logic steps on the same segment. The label turned green is the
// one chosen in the latest step.
void UIGameWin_Reward::Stop()
{
    if (Tern::Lerp::TernLerpAnimation* pointer = mutiAni.Get())
        pointer->Stop();
    if (TernTextNumber* label = mutiText[static_cast<size_t>(selectId)].Get())
        label->color = Engine::Color(0, 1, 0, 1);
}

void SliderNumber::OnSlider(TernUISlider* slider)
{
    Engine::Label* label = text.Get();
    if (!label || !slider)
        return;
    // Whole numbers are rounded up, so 2.1 shows as 3; otherwise the value is written unrounded.
    label->text = isWholeNumber ? std::to_string(static_cast<int64_t>(std::ceil(slider->Value())))
                                : fmt::format("{}", slider->Value());
}

void SthPanel::Start()
{
    if (Engine::Label* name = text_name.Get())
        name->text = Engine::Application::productName();
    if (Engine::Label* version = text_version.Get())
        version->text = Engine::Application::version();
}

void SthPanel::OnClickOKBtn()
{
    // Only hides the panel; the object itself is kept.
    gameObject()->SetActive(false);
}
