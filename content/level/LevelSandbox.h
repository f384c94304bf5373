// "LevelSandbox": a track laid out with its characters that plays itself, for looking at
// the level and for headless runs of the world parts. Its driver stands in for the round
// controller: it starts the level, opens each question after a short pause, picks a board
// for the player and answers the bus commands the map and the crowd post.
#pragma once

#include "content/level/LevelContent.h"
#include "game/map/IGameController.h"
#include "platform/engine/Component.h"

#include <cstdint>
#include <string>
#include <vector>

namespace TernFramework::Core {
class NotifyEvent;
}

namespace Content {

class LevelSandboxDriver : public Engine::Behaviour, public IGameController {
public:
    LevelWorld world;
    int32_t level = 4; // 0-based level index to lay out
    // Rounds (1-based) the player answers wrong; a wrong answer is revived at once.
    std::vector<int32_t> wrongRounds;
    float clipTime = 2.0f; // stand-in for the question clip
    float thinkTime = 1.2f; // the player's pause before choosing

    // What happened, for tests and the log: the bus commands in order, and the outcome.
    std::vector<std::string> commands;
    bool won = false;
    int32_t deaths = 0;

    void Start() override;
    void OnDestroy() override;

    Engine::Behaviour* ControllerBehaviour() override { return this; }
    MapManager* GetMapManager() override;
    RoleManager* GetRoleManager() override;
    CameraController* GetCameraController() override;
    GameEnding* GetGameEnding() override;
    CurvedWorldController* GetCurvedWorld() override;
    [[nodiscard]] bool GetCanTouch() const override { return canTouch_; }
    void GameWin() override;

private:
    void OnCmd(TernFramework::Core::NotifyEvent* evt);
    void WaitForPools();
    void LayOut();
    void BeginAnswer();
    void Choose();
    void Result();
    bool canTouch_ = false;
    bool roundStarted_ = false;
    bool observing_ = false;
    bool playerRight_ = true;
};

} // namespace Content
