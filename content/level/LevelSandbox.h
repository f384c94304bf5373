// "LevelSandbox": a track laid out with its characters that plays itself, for looking at
// the level and for headless runs of the world parts. The level's own pre-loader and
// round controller run it; the driver stands in for the player and the screens: it taps
// start, ends each question clip after a pause, picks a board for the player, and after
// a death does what the fail screen's revival does.
#pragma once

#include "content/level/LevelContent.h"
#include "game/flow/GameController.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

#include <cstdint>
#include <string>
#include <vector>

namespace TernFramework::Core {
class NotifyEvent;
}

namespace Content {

class LevelSandboxDriver;

// The round controller without its screens: the win and the death go to the driver.
class LevelSandboxController final : public GameController {
public:
    Engine::Ref<LevelSandboxDriver> driver;

    void OnGameWin() override;
    void OnGameFail() override;
};

class LevelSandboxDriver : public Engine::Behaviour {
public:
    LevelWorld world;
    int32_t level = 4; // 0-based level index to play; read when the pools are ready
    // Rounds (1-based) the player answers wrong; each death is revived.
    std::vector<int32_t> wrongRounds;
    float clipTime = 2.0f; // stand-in for the question clip
    float thinkTime = 1.2f; // the player's pause before choosing
    float reviveTime = 0.5f; // the fail screen's time before its revival

    // What happened, for tests and the log: the bus commands in order, and the outcome.
    std::vector<std::string> commands;
    bool won = false;
    int32_t deaths = 0;
    Engine::Ref<LevelSandboxController> controller;

    void Start() override;
    void OnDestroy() override;

    // From the controller: the level is won; the player has died.
    void Won();
    void Died();

private:
    void OnCmd(TernFramework::Core::NotifyEvent* evt);
    void WaitForPools();
    void StartLevel();
    void Choose();
    bool observing_ = false;
};

} // namespace Content
