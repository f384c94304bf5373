// The level controller's base: the life of one level scene. It decides whether this is
// the first attempt at the level, takes the game commands of the bus, moves between
// ready, playing, won and dead, advances and saves the level on a win, and reports each
// step to analytics. The round controller fills the virtual steps.
//
// States: 0 ready (also after a reported death), 1 playing, 2 won, 3 dying (only while
// the death is being reported). A level is won at most once; Fail acts only in state 3.
#pragma once

#include "game/data/GameDefine.h"
#include "platform/engine/Component.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace TernFramework::Core {
class NotifyEvent;
}

class GameControllerBase : public Engine::Behaviour {
public:
    int32_t status = LevelState::Ready; // LevelState
    bool isFirstEnter = false;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    virtual void OnInit(bool _isFirstEnter) { }
    virtual void OnGameBegin() { status = LevelState::Playing; }
    virtual void OnGameReload() { }
    virtual void OnGameWin() { }
    virtual void OnGameFail() { }
    virtual void OnUpdate() { }
    virtual void OnGameReborn() { }
    virtual void OnShowWuwang() { }
    virtual void OnGameEvent(TernFramework::Core::NotifyEvent* data) { }
    // A clean-up hook for subclasses; the base never calls it.
    virtual void OnGameDestyory() { }

    void Win();
    void Fail(std::string_view _Fail);

    // "Ready", "Playing", "WinStart", or empty for any other state.
    [[nodiscard]] static std::string StatusName(int32_t _status);

private:
    void OnGameCmd(TernFramework::Core::NotifyEvent* evt);
    bool subscribed_ = false;
};
