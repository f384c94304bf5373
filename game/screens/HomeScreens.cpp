/*
 * Runs the screens around a level: loading covers, the tap that starts play, and two sets of sound
 * and vibration switches. Covers are driven by messages and a small status machine ticked in
 * OnLogic. The scene-change cover does its work only once its open animation has ended, so the
 * characters are cleared and the scene swapped behind it. The loading scene and the developer
 * screen both lead into that cover. Both sets of switches share one binding helper, which saves a
 * change at once.
 */
#include "game/screens/HomeScreens.h"

#include "framework/audio/AudioManager.h"
#include "framework/core/NotifacitionManager.h"
#include "framework/core/SceneHelper.h"
#include "framework/core/TernDebug.h"
#include "framework/lerp/TernLerpAnimation.h"
#include "framework/resources/PoolManager.h"
#include "framework/ui/UIControls.h"
#include "framework/ui/UIManager.h"
#include "game/data/GameDefine.h"
#include "game/data/GameHelper.h"
#include "game/flow/GameScreens.h"
#include "game/screens/GamePlayDisplay.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Time.h"
#include "platform/ui/Label.h"
#include "services/ads/SdkHelper.h"

using namespace TernFramework::Core;
using Tern::Lerp::TernLerpAnimation;

void RecyclePersistentPool()
{
    if (auto* pools = PoolManager::instance.Get())
        pools->DontDestoryPool->RecycleUsing(true);
}

namespace {

void SetSoundOn(bool on)
{
    // The stored flag means muted, so the switch value is inverted here and again when
    // BindSwitches reads it back.
    GameHelper::SoundMuted().Set(!on);
    GameHelper::SaveGameSetting();
}

void SetShakeOn(bool on)
{
    GameHelper::Vibrate().Set(on);
    GameHelper::SaveGameSetting();
}

// Shows the saved settings on two switches and binds them; `onSound` runs after a sound change.
void BindSwitches(TernSwitchButton* sound, TernSwitchButton* shake, std::function<void(bool)> onSound)
{
    if (sound) {
        sound->SetIsOn(!GameHelper::SoundMuted().Get());
        // The setting is saved before onSound runs, so a listener that reads it sees the new
        // value. An empty onSound is allowed and means the change is only stored.
        sound->callback = [onSound = std::move(onSound)](bool on) {
            SetSoundOn(on);
            if (onSound)
                onSound(on);
        };
    }
    if (shake) {
        shake->SetIsOn(GameHelper::Vibrate().Get());
        shake->callback = [](bool on) { SetShakeOn(on); };
    }
}

} // namespace

// ---- covers ----

void UILoading::OnOpen(const std::any& data)
{
    if (!observing_) {
        observing_ = true;
        NotifacitionManager::AddObserver(
            NotifyType::Msg_OnLoadingUICmd, EventListenerDelegate(this, &UILoading::OnLoadingCmd));
    }
    GameScreenRoot::OnOpen(data);
}

void UILoading::OnClose()
{
    // Closing unsubscribes through OnDestroy. The observing_ flag makes the later real destroy a
    // no-op and lets a reopened cover subscribe again.
    OnDestroy();
    GameScreenRoot::OnClose();
}

void UILoading::OnDestroy()
{
    if (!observing_)
        return;
    observing_ = false;
    // At shutdown the notification manager may already be gone, and then there is nothing left to
    // unsubscribe from.
    if (NotifacitionManager::instance)
        NotifacitionManager::RemoveObserver(
            NotifyType::Msg_OnLoadingUICmd, EventListenerDelegate(this, &UILoading::OnLoadingCmd));
}

void UILoading::OnOpenAnimationEnd()
{
    // A "Close" that came during the open animation is kept: the cover still closes.
    if (status < 2)
        status = 1;
}

void UILoading::OnLoadingCmd(NotifyEvent* evt)
{
    if (evt->Cmd == "Start") {
        max = evt->ParamsInt;
    } else if (evt->Cmd == "Close" && status < 2) {
        // Starting the tick at 0.85 leaves 0.15 s until OnLogic reaches 1 and closes, even if the
        // settling phase had not finished. A repeated "Close" fails the status test, so it cannot
        // restart the countdown.
        tick = CloseTick;
        status = 2;
    }
}

void UILoading::OnLogic()
{
    GameScreenRoot::OnLogic();
    if (Engine::Label* line = tip.Get()) {
        // ScreenText hands back the key itself while no language table is loaded, so that case
        // shows dots. Asking again each tick lets the real text appear as soon as the table is in.
        const std::string text = ScreenText("common_loading");
        line->text = text == "common_loading" ? std::string("...") : text;
    }
    const float dt = Engine::Time::deltaTime();
    if (status == 2) {
        tick += dt;
        if (tick >= 1) {
            // Status 3 is set before Close so that later ticks cannot close the cover a second
            // time.
            status = 3;
            Close();
        }
    } else if (status == 1) {
        tick += dt;
        if (tick >= CloseTick)
            status = 0;
    }
}

void UIChangeScene::OnOpen(const std::any& data)
{
    // The pointer form of any_cast yields null for any other type, so the name must be passed as a
    // std::string. A string literal would not match and the level would load instead. The reset
    // drops a name left from an earlier opening.
    if (const auto* name = std::any_cast<std::string>(&data))
        sceneName = *name;
    else
        sceneName.reset();
    if (auto* audio = AudioManager::instance.Get())
        audio->StopAll(0.5f);
    UILoading::OnOpen(data);
}

void UIChangeScene::OnOpenAnimationEnd()
{
    UILoading::OnOpenAnimationEnd();
    if (loading_)
        return;
    // Set before the work starts, so a second animation end cannot load twice. The characters are
    // told to recycle and the pool takes its objects back before the load begins, because the pool
    // outlives the scene they are lent to.
    loading_ = true;
    NotifacitionManager::Post(NotifyType::Msg_GameCmd, GameCmd::RecycleRole);
    RecyclePersistentPool();
    // "Reload" is a reserved word here, not a scene name: it restarts the current scene.
    if (sceneName && *sceneName == "Reload")
        SceneHelper::Reload();
    else if (sceneName)
        SceneHelper::LoadSceneAsync(*sceneName, {});
    else
        GameHelper::LoadLevelAsync({});
}

void LoadingScene::Start()
{
    GameScreens::Open("UIChangeScene");
}

// ---- developer start screen ----

void UIGameEnter::OnOpen(const std::any&)
{
    Input_Screen_Width = "800";
    Input_Screen_Height = "1000";
    LevelSelect = { "Arabic", "Chinese", "ChineseTraditional", "German", "Japanese", "Korean", "French", "Spanish",
        "SerboCroatian", "English" };
}

void UIGameEnter::OnLogic()
{
    UIRoot::OnLogic();
    if (Engine::Input::GetKeyDown(Engine::KeyCode::Space) || Engine::Input::GetKeyDown(Engine::KeyCode::Return))
        Close();
}

// The next step hangs on closing rather than on the key press, so whatever closes this screen goes
// on to the level.
void UIGameEnter::OnClose()
{
    UIRoot::OnClose();
    GameScreens::Open("UIChangeScene");
}

// ---- tap-to-start overlay ----

void UI_GameStartInfo::OnPointerDown(Engine::PointerEventData&)
{
    // A tap that lands while a cover, an advert or the consent panel is up belongs to nobody.
    if (GameScreens::IsOpen("UIChangeScene") || GameScreens::IsOpen("UILoading")
        || Tern::Sdk::Helper::SdkHelper::IsCoveringGame())
        return;
    // Hidden before GameStart is posted, so the overlay is already gone when the game reacts and
    // one tap starts one level.
    gameObject()->SetActive(false);
    NotifacitionManager::Post(NotifyType::Msg_GameCmd, GameCmd::GameStart);
    // Without a network the level still starts, and the controller shows its notice.
    if (Engine::Application::internetReachability() == Engine::NetworkReachability::NotReachable)
        NotifacitionManager::Post(NotifyType::Msg_GameCmd, NotifySender(this), GameCmd::ShowWuWang);
}

void UI_GameStartInfo::OnButtonClik(Engine::GameObject* button)
{
    if (button && button->name() == "Btn_Setting")
        GameScreens::Open("UISetting");
}

// ---- settings ----

void UISetting::OnOpen(const std::any& data)
{
    GameScreenRoot::OnOpen(data);
    BindSwitches(Sound.Get(), Shake.Get(), {});
}

void UI_SettingButton::Start()
{
    BindSwitches(Sound.Get(), Shake.Get(), [](bool on) {
        auto evt = std::make_shared<NotifyEvent>();
        evt->Type = NotifyType::Msg_SettingMsg;
        evt->Cmd = "Sound";
        evt->ParamsInt = on ? 1 : 0;
        NotifacitionManager::Post(evt);
    });
    if (TernLerpAnimation* fold = settingController.Get()) {
        // The fold must begin closed and still: OnBtnClick decides its direction from the
        // progress, and a fold playing by itself would make it ignore taps.
        fold->autoPlay = false;
        fold->Stop();
        fold->InitLerp(0);
    }
}

void UI_SettingButton::OnBtnClick()
{
    TernLerpAnimation* fold = settingController.Get();
    if (!fold || fold->status == TernLerpAnimation::kPlaying)
        return;
    fold->tick = 0;
    // Fully out folds in and fully in folds out. A fold resting between the two ends matches
    // neither branch, so the tap moves nothing.
    if (fold->percent >= 1)
        fold->PlayBack();
    else if (fold->percent <= 0)
        fold->Play(1);
}
