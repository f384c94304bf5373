// The level scene's round controller: wires the level's parts together, reads the
// player's touch on the answer boards, and turns the commands of the map, the
// characters and the screens into the next step of a round: question, answers, runs,
// falls, then the door to the next chunk or the player's death.
//
// One round: "MapMoveStep" (question chunk) -> clip -> "BeginAnswer" -> touch ->
// "RunSelectOver" -> +0.5 s result -> door ("GoNextStep") or "PlayerDeath".
#pragma once

#include "game/flow/GameControllerBase.h"
#include "game/map/IGameController.h"
#include "platform/engine/Object.h"
#include "platform/math/Vector.h"

#include <cstdint>
#include <vector>

namespace TernFramework::Core {
class NotifyEvent;
class PoolNode;
} // namespace TernFramework::Core
namespace Engine {
class Button;
}
class GameResLoader;
class MapManager;
class CameraController;
class RoleManager;
class RobotAnswer;
class UI_GamePlay;
class UIGameSkin;
class UI_RoundTips;
class GameEnding;
class CurvedWorldController;
class Chunk_AnswerBoard;
class MapChunk;
class GameController;

// The pointing-hand hints over the answer boards in the first level.
class GameGuide : public Engine::Behaviour {
public:
    std::vector<Engine::Ref<TernFramework::Core::PoolNode>> effects;
    bool isGuide = false;

    void Start() override;
    void OnRoundBegin(GameController* controller);
    void OnRoundOver(GameController* controller);
};

// The no-network notice; its try-again button hides it once the network is back.
class NoIntnect : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Button> tryAgain;
    void Start() override;
    // The try-again check; true when the notice hid itself.
    bool TryAgain();
};

class GameController : public GameControllerBase, public IGameController {
public:
    // The touch ray: at most this long, against the answer boards' layer only.
    static constexpr float TouchRayLength = 1000.0f;
    // The camera's jolt on a wrong answer (world units) and its lean in on a right one
    // (world units toward where it looks, over seconds there and back).
    static constexpr float WrongAnswerShake = 0.45f;
    static constexpr float RightAnswerPushIn = 1.2f;
    static constexpr float RightAnswerPushInTime = 1.1f;
    static constexpr uint32_t BoardLayerMask = 8192; // layer 13

    Engine::Ref<GameResLoader> resLoader;
    Engine::Ref<MapManager> mapManager;
    Engine::Ref<CameraController> cameraController;
    Engine::Ref<RoleManager> roleManager;
    Engine::Ref<RobotAnswer> robotAnswer;
    Engine::Ref<UI_GamePlay> ui_GamePlay;
    Engine::Ref<UIGameSkin> uIGameSkin;
    Engine::Ref<UI_RoundTips> uI_RoundTips;
    Engine::Ref<GameGuide> gameGuide;
    bool isRoundStart = false;
    bool canTouch = false;
    Engine::Ref<GameEnding> gameEnding;
    Engine::Ref<CurvedWorldController> curvedWorld;
    Engine::Ref<NoIntnect> noIntnect;

    void OnInit(bool _isFirstEnter) override;
    void OnUpdate() override;
    void OnGameBegin() override;
    void OnGameReload() override { }
    // The win and the fail screen (or the way on without them).
    void OnGameWin() override;
    void OnGameFail() override;
    void OnGameReborn() override;
    void OnShowWuwang() override;
    void OnGameEvent(TernFramework::Core::NotifyEvent* data) override;
    void OnGameDestyory() override { }

    // The skip button after its rewarded advert: the right board, as if touched.
    void SelectRightAnswer();
    // Called by the ending when the ranking is over.
    void GameWin() override;
    // The player's board; used by a touch and by the skip.
    void SelectAnswer(Chunk_AnswerBoard* answer);

    // IGameController
    Engine::Behaviour* ControllerBehaviour() override { return this; }
    MapManager* GetMapManager() override { return mapManager.Get(); }
    RoleManager* GetRoleManager() override { return roleManager.Get(); }
    CameraController* GetCameraController() override { return cameraController.Get(); }
    GameEnding* GetGameEnding() override { return gameEnding.Get(); }
    CurvedWorldController* GetCurvedWorld() override { return curvedWorld.Get(); }
    [[nodiscard]] bool GetCanTouch() const override { return canTouch; }

    // What the touch ray at a screen point would select now, or null (nothing hit,
    // another layer, untagged). For the autoplay bot's checks as well as the touch.
    [[nodiscard]] Chunk_AnswerBoard* BoardAtScreenPoint(const Engine::Vector2& point) const;

    // The room the player takes on the track with its name over it, for the answer camera.
    static constexpr float PlayerHeight = 3.4f;
    static constexpr float PlayerHalfWidth = 1.1f;
    static constexpr float AnswerCameraTime = 0.6f;

private:
    void ResultStep(bool isPlayerDeath);
    void FrameAnswers(MapChunk& chunk);
    [[nodiscard]] MapChunk* CurrentChunk() const;
};
