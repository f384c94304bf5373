#include "content/level/LevelSandbox.h"

#include "content/roles/RoleModels.h"
#include "framework/core/DelayToDo.h"
#include "framework/core/EventListenerDelegate.h"
#include "framework/core/NotifacitionManager.h"
#include "framework/core/NotifyEvent.h"
#include "framework/resources/PoolManager.h"
#include "game/camera/CameraController.h"
#include "game/data/GameDefine.h"
#include "game/data/LevelData.h"
#include "game/data/QuestionData.h"
#include "game/data/RoleData.h"
#include "game/flow/GameResLoader.h"
#include "game/map/ChunkEvent.h"
#include "game/map/Chunk_AnswerBoard.h"
#include "game/map/Chunk_StandArea.h"
#include "game/map/MapChunk.h"
#include "game/map/MapManager.h"
#include "game/map/MapResPaths.h"
#include "game/roles/GameEnding.h"
#include "game/roles/RobotAnswer.h"
#include "game/roles/RoleController.h"
#include "game/roles/RoleManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"
#include "platform/video/VideoClip.h"

#include <algorithm>

namespace Content {
using namespace Engine;
using TernFramework::Core::DelayToDo;
using TernFramework::Core::EventListenerDelegate;
using TernFramework::Core::NotifacitionManager;
using TernFramework::Core::NotifyType;

void LevelSandboxController::OnGameWin()
{
    if (LevelSandboxDriver* d = driver.Get())
        d->Won();
}

void LevelSandboxController::OnGameFail()
{
    if (LevelSandboxDriver* d = driver.Get())
        d->Died();
}

void LevelSandboxDriver::Start()
{
    NotifacitionManager::AddObserver(NotifyType::Msg_GameCmd, EventListenerDelegate(this, &LevelSandboxDriver::OnCmd));
    observing_ = true;
    PreloadLevelRoles();
    WaitForPools();
}

void LevelSandboxDriver::WaitForPools()
{
    auto* pools = TernFramework::Core::PoolManager::instance.Get();
    bool ready = pools != nullptr;
    for (const auto& role : RoleManager::DataList())
        ready = ready && pools->DontDestoryPool->FreeCount(role.Model) > 0;
    if (!ready) {
        DelayToDo(this, 0.1f, [this] { WaitForPools(); });
        return;
    }
    StartLevel();
}

// The level scene's controller and pre-loader over the world, as the game's level scene
// has them; the crowd starts now that it can take the player from the persistent pool.
void LevelSandboxDriver::StartLevel()
{
    if (!world.map || !world.roles) {
        Log::Error("LevelSandbox: no track or crowd to play");
        return;
    }
    GameDefine::level = level;
    world.roles->gameObject()->SetActive(true);
    auto* loader = GameObject::Create("GameResLoader")->AddComponent<GameResLoader>();
    auto* game = GameObject::Create("GameController")->AddComponent<LevelSandboxController>();
    game->driver = Ref<LevelSandboxDriver>(this);
    game->resLoader = loader;
    game->mapManager = world.map;
    game->cameraController = world.camera;
    game->roleManager = world.roles;
    game->robotAnswer = world.robots;
    game->gameEnding = world.ending;
    game->curvedWorld = world.bend;
    controller = Ref<LevelSandboxController>(game);
}

void LevelSandboxDriver::OnDestroy()
{
    // Removal builds an equal delegate from the same object and method. The flag skips it when
    // Start never ran.
    if (observing_)
        NotifacitionManager::RemoveObserver(
            NotifyType::Msg_GameCmd, EventListenerDelegate(this, &LevelSandboxDriver::OnCmd));
    observing_ = false;
}

void LevelSandboxDriver::OnCmd(TernFramework::Core::NotifyEvent* evt)
{
    const std::string cmd = evt->Cmd;
    commands.push_back(cmd);
    if (cmd == GameCmd::OnResLoadOver) {
        // The tap on the start overlay.
        DelayToDo(this, 0.6f, [] { NotifacitionManager::Post(NotifyType::Msg_GameCmd, GameCmd::GameStart); });
    } else if (cmd == GameCmd::MapMoveStep) {
        // The question clip ends after its time.
        auto* chunk = evt->Sender.As<MapChunk>();
        if (chunk && chunk->type == ChunkType::Mid)
            DelayToDo(this, clipTime, [] { NotifacitionManager::Post(NotifyType::Msg_GameCmd, GameCmd::BeginAnswer); });
    } else if (cmd == GameCmd::BeginAnswer) {
        DelayToDo(this, thinkTime, [this] { Choose(); });
    }
}

// The player's tap: the right board, or a wrong one in the rounds listed.
void LevelSandboxDriver::Choose()
{
    LevelSandboxController* game = controller.Get();
    MapManager* map = world.map.Get();
    MapChunk* chunk = map ? map->GetCurrentChunk() : nullptr;
    if (!game || !chunk || !game->canTouch)
        return;
    const int32_t round = map->CurrentId;
    const bool wrong = std::find(wrongRounds.begin(), wrongRounds.end(), round) != wrongRounds.end();
    Chunk_AnswerBoard* board = wrong ? chunk->GetRandomErrorAnswer() : chunk->GetRightAnswer();
    if (!board)
        return;
    game->canTouch = false;
    game->SelectAnswer(board);
}

void LevelSandboxDriver::Died()
{
    ++deaths;
    // The fail screen's revival, once its rewarded advert has been watched.
    DelayToDo(this, reviveTime, [] { NotifacitionManager::Post(NotifyType::Msg_GameCmd, GameCmd::GameReborn); });
}

void LevelSandboxDriver::Won()
{
    won = true;
    Log::Info("LevelSandbox: level " + std::to_string(level + 1) + " won");
}

void RegisterLevelSandbox()
{
    Runtime* runtime = Runtime::Current();
    RegisterLevelContent();
    // The level's models carry the level components; a later registration of a path wins.
    RegisterRoleModels(DecorateLevelRole);
    if (!runtime->resources().Exists("Texture/Skin/Skin_00"))
        RegisterSkinPictures();
    // The question clips the level's pre-loader keeps for the rounds.
    RegisterVideoClips(runtime->resources());
    runtime->scenes().Register("LevelSandbox", [](Scene&) {
        LoadLevelTablesNow();
        LevelWorld world = BuildLevelWorld();
        // The crowd takes the player from the persistent pool when it starts, so it waits
        // until the driver has filled the pools.
        world.roles->gameObject()->SetActive(false);
        auto* driver = GameObject::Create("LevelSandbox")->AddComponent<LevelSandboxDriver>();
        driver->world = world;
    });
}

} // namespace Content
