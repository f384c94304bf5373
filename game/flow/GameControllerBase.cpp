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

// Keeps one status number in step with the commands it hears and reports the steps to analytics.
// Awake subscribes before Start hands the first-attempt flag to the virtual OnInit, and OnDestroy
// undoes the subscription and empties the pools and the "Default" data group. Commands arrive in
// OnGameCmd, which calls the matching hook and passes names it does not list on to OnGameEvent.
// Win and Fail test status first, so a repeated win or death command changes nothing.
void GameControllerBase::Awake()
{
    // Compared before CheckLevelProgress is called, so the flag shows the two values as they stood
    // on entry: progress 4 with level 5 gives true, 5 with 5 gives false.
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
    // Removal takes a delegate built from the same object and method as in Awake. The manager can
    // already be gone at shutdown, so it is tested first.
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
    // Status 1 sends "Playing" and "BackGroundPlaying"; status 3 has no name, so it sends an empty
    // text and plain "BackGround".
    const std::string param = StatusName(status);
    GameHelper::OnCustomLevelEvent("GameBackGround", param);
    GameHelper::OnCustomLevelEvent("GameProgress", "BackGround" + param);
}

std::string GameControllerBase::StatusName(int32_t _status)
{
    switch (_status) {
    case 0:
        return "Ready";
    case 1:
        return "Playing";
    case 2:
        return "WinStart";
    default:
        return {};
    }
}

void GameControllerBase::OnGameCmd(NotifyEvent* evt)
{
    const std::string& cmd = evt->Cmd;
    if (cmd == "GameStart") {
        GameHelper::OnLevelBegin();
        GameHelper::OnCustomLevelBegin();
        GameHelper::OnCustomLevelEvent("GameProgress", "GameStart");
        OnGameBegin();
    } else if (cmd == "GameReload") {
        OnGameReload();
        GameScreens::Open("UIChangeScene");
        GameHelper::OnCustomLevelEvent("GameProgress", "GameReload");
    } else if (cmd == "GameWin") {
        Win();
    } else if (cmd == "GameOver") {
        Fail("Fail");
    } else if (cmd == "GameReborn") {
        // Set before the hook, so OnGameReborn already sees a playing level and a later GameWin is
        // accepted again.
        status = 1;
        OnGameReborn();
    } else if (cmd == "ShowWuWang") {
        OnShowWuwang();
    } else {
        OnGameEvent(evt);
    }
}

void GameControllerBase::Win()
{
    if (status != 1)
        return;
    TernDebug::Info("Game Win");
    // Changed before the hook runs, so a GameWin raised from inside OnGameWin stops at the test
    // above and cannot advance the level twice.
    status = 2;
    OnGameWin();
    // Advanced before the save. The reports below take their level name from level_progress, not
    // from level, so this step does not by itself change the level they name.
    GameDefine::level += 1;
    GameHelper::SavePlayerData();
    GameHelper::OnLevelComplete();
    GameHelper::OnCustomLevelEvent("GameProgress", "GameWin");
    GameHelper::OnCustomLevelPass();
}

void GameControllerBase::Fail(std::string_view _Fail)
{
    if (status != 3)
        return;
    OnGameFail();
    GameHelper::OnLevelFail(_Fail);
    GameHelper::OnCustomLevelEvent("GameProgress", "GameFail");
    // The hook and both reports run while status is still 3; leaving that state last makes a
    // second GameOver stop at the test.
    status = 0;
}
