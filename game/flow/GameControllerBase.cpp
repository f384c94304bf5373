// Level life: first-attempt test, game commands, win and death reports.
#include "game/flow/GameControllerBase.h"

#include "framework/core/NotifacitionManager.h"
#include "framework/core/TernDebug.h"
#include "framework/data/DataManager.h"
#include "framework/resources/PoolManager.h"
#include "game/data/GameDefine.h"
#include "game/data/GameHelper.h"
#include "game/flow/GameScreens.h"
#include "services/ads/PellAdHelper.h"

using namespace TernFramework::Core;

// Runs one level scene from the engine's lifecycle calls and from commands on the notification
// bus. Awake settles the first-attempt flag and subscribes, Start hands that flag to the subclass
// through OnInit, and OnGameCmd then routes each command to a virtual step, to Win or to Fail. The
// shared status field decides which of those take effect: Win needs Playing, Fail needs Dying.
// OnDestroy undoes the subscription and clears the pools and the default data group.
void GameControllerBase::Awake()
{
    isFirstEnter = GameDefine::level_progress != GameDefine::level;
    GameHelper::CheckLevelProgress();
    NotifacitionManager::AddObserver(
        NotifyType::Msg_GameCmd, EventListenerDelegate(this, &GameControllerBase::OnGameCmd));
    subscribed_ = true;
}

void GameControllerBase::Start()
{
    OnInit(isFirstEnter);
    Tern::Sdk::Helper::PellAdHelper::ShowBanner();
    GameHelper::OnCustomLevelEvent("GameProgress", "GameReady");
}

void GameControllerBase::Update()
{
    OnUpdate();
}

void GameControllerBase::OnDestroy()
{
    // The delegate must name the same object and method as in Awake to match the entry being
    // removed.
    if (subscribed_ && NotifacitionManager::instance)
        NotifacitionManager::RemoveObserver(
            NotifyType::Msg_GameCmd, EventListenerDelegate(this, &GameControllerBase::OnGameCmd));
    subscribed_ = false;
    if (auto* pools = PoolManager::instance.Get())
        pools->Clear(false, true);
    if (auto* data = DataManager::instance.Get())
        if (auto group = data->GetGroup("Default"))
            group->Clear();
}

void GameControllerBase::OnApplicationPause(bool paused)
{
    if (!paused)
        return;
    // Dying has no name, so a pause then sends an empty value and a bare "BackGround"; while
    // playing it is "BackGroundPlaying".
    const std::string param = StatusName(status);
    GameHelper::OnCustomLevelEvent("GameBackGround", param);
    GameHelper::OnCustomLevelEvent("GameProgress", "BackGround" + param);
}

std::string GameControllerBase::StatusName(int32_t _status)
{
    switch (_status) {
    case LevelState::Ready:
        return "Ready";
    case LevelState::Playing:
        return "Playing";
    case LevelState::WinStart:
        return "WinStart";
    default:
        return {};
    }
}

void GameControllerBase::OnGameCmd(NotifyEvent* evt)
{
    const std::string& cmd = evt->Cmd;
    if (cmd == GameCmd::GameStart) {
        GameHelper::OnLevelBegin();
        GameHelper::OnCustomLevelBegin();
        GameHelper::OnCustomLevelEvent("GameProgress", "GameStart");
        OnGameBegin();
    } else if (cmd == GameCmd::GameReload) {
        OnGameReload();
        GameScreens::Open("UIChangeScene");
        GameHelper::OnCustomLevelEvent("GameProgress", "GameReload");
    } else if (cmd == GameCmd::GameWin) {
        Win();
    } else if (cmd == GameCmd::GameOver) {
        Fail("Fail");
    } else if (cmd == GameCmd::GameReborn) {
        // Set before the hook, so OnGameReborn already runs in the playing state and a later win
        // counts.
        status = LevelState::Playing;
        OnGameReborn();
    } else if (cmd == GameCmd::ShowWuWang) {
        OnShowWuwang();
    } else {
        // Commands not matched above end here, such as the OnResLoadOver that GameResLoader posts
        // after its pre-load.
        OnGameEvent(evt);
    }
}

void GameControllerBase::Win()
{
    if (status != LevelState::Playing)
        return;
    TernDebug::Info("Game Win");
    // Changed before the hook, so a second win command arriving during OnGameWin is ignored.
    status = LevelState::WinStart;
    OnGameWin();
    // OnGameWin still sees the level just won; the save comes after the step up. Winning level 7
    // runs the hook with 7 and saves with 8.
    GameDefine::level += 1;
    GameHelper::SavePlayerData();
    GameHelper::OnLevelComplete();
    GameHelper::OnCustomLevelEvent("GameProgress", "GameWin");
    GameHelper::OnCustomLevelPass();
}

void GameControllerBase::Fail(std::string_view _Fail)
{
    if (status != LevelState::Dying)
        return;
    OnGameFail();
    GameHelper::OnLevelFail(_Fail);
    GameHelper::OnCustomLevelEvent("GameProgress", "GameFail");
    // Leaving Dying makes a repeated GameOver do nothing.
    status = LevelState::Ready;
}
