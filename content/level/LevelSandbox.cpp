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

#include <algorithm>

namespace Content {
using namespace Engine;
using TernFramework::Core::DelayToDo;
using TernFramework::Core::EventListenerDelegate;
using TernFramework::Core::NotifacitionManager;
using TernFramework::Core::NotifyType;

MapManager* LevelSandboxDriver::GetMapManager()
{
    return world.map.Get();
}
RoleManager* LevelSandboxDriver::GetRoleManager()
{
    return world.roles.Get();
}
CameraController* LevelSandboxDriver::GetCameraController()
{
    return world.camera.Get();
}
GameEnding* LevelSandboxDriver::GetGameEnding()
{
    return world.ending.Get();
}
CurvedWorldController* LevelSandboxDriver::GetCurvedWorld()
{
    return world.bend.Get();
}

void LevelSandboxDriver::Start()
{
    GameDefine::level = level;
    if (world.map)
        world.map->controller = this;
    if (world.robots)
        world.robots->gameController = this;
    NotifacitionManager::AddObserver(NotifyType::Msg_GameCmd, EventListenerDelegate(this, &LevelSandboxDriver::OnCmd));
    observing_ = true;
    int partA = 0, partB = 0;
    if (const LevelDataNode* data = LevelData::GetLevel(level))
        for (const auto& id : data->Questions)
            if (const QuestionDataNode* q = QuestionData::GetQuestion(id))
                (q->Options.size() == 2 ? partA : partB) += 1;
    PreloadLevelPieces(world, partA, partB);
    WaitForPools();
}

void LevelSandboxDriver::WaitForPools()
{
    auto* pools = TernFramework::Core::PoolManager::instance.Get();
    bool ready = pools && pools->DestoryPool->FreeCount(MapResPaths::ChunkEnd) > 0;
    for (const auto& role : RoleManager::DataList())
        ready = ready && pools->DontDestoryPool->FreeCount(role.Model) > 0;
    if (!ready) {
        DelayToDo(this, 0.1f, [this] { WaitForPools(); });
        return;
    }
    if (world.roles)
        world.roles->gameObject()->SetActive(true);
    DelayToDo(this, 0.1f, [this] { LayOut(); });
}

void LevelSandboxDriver::OnDestroy()
{
    if (observing_)
        NotifacitionManager::RemoveObserver(
            NotifyType::Msg_GameCmd, EventListenerDelegate(this, &LevelSandboxDriver::OnCmd));
    observing_ = false;
}

void LevelSandboxDriver::LayOut()
{
    const LevelDataNode* data = LevelData::GetLevel(level);
    if (!data || !world.map || !world.roles) {
        Log::Error("LevelSandbox: no level " + std::to_string(level));
        return;
    }
    world.map->CreateMap(*data);
    world.roles->Init(this);
    DelayToDo(this, 0.6f, [this] {
        if (world.camera)
            world.camera->ChangeTo(1, true, 0.5f, nullptr);
        world.roles->Begin(this);
    });
}

void LevelSandboxDriver::OnCmd(TernFramework::Core::NotifyEvent* evt)
{
    const std::string cmd = evt->Cmd;
    commands.push_back(cmd);
    MapManager* map = world.map.Get();
    if (!map)
        return;
    if (cmd == GameCmd::MapMoveStep) {
        auto* chunk = evt->Sender.As<MapChunk>();
        if (chunk && chunk->type == ChunkType::Mid)
            DelayToDo(this, clipTime, [this] { BeginAnswer(); });
    } else if (cmd == GameCmd::RunSelectOver) {
        roundStarted_ = false;
        DelayToDo(this, 0.5f, [this] { Result(); });
    } else if (cmd == GameCmd::GoNextStep) {
        map->MoveStep();
    } else if (cmd == GameCmd::RunBridgeOver) {
        if (map->isEnd())
            if (MapChunk* end = map->GetCurrentChunk())
                end->Exit(this);
    } else if (cmd == GameCmd::PlayerDeath) {
        ++deaths;
        // Revive at once: back on the chunk, run to the right board, the door opens.
        MapChunk* chunk = map->GetCurrentChunk();
        RoleManager* roles = world.roles.Get();
        if (!chunk || !roles || !chunk->GetRightAnswer())
            return;
        const auto filter = chunk->SelectFilter->GetWorldPosArray();
        const Vector3 target = chunk->GetRightAnswer()->RandomWorldPos();
        roles->Reborn(chunk->transform()->position());
        Ref<MapChunk> door(chunk);
        roles->RunByPos(roles->player.Get(), target, filter, true, 0.0f, false, [door] {
            if (door)
                door->OpenTheDoor();
        });
    }
}

void LevelSandboxDriver::BeginAnswer()
{
    if (roundStarted_)
        return;
    MapChunk* chunk = world.map ? world.map->GetCurrentChunk() : nullptr;
    if (!chunk || !world.roles)
        return;
    roundStarted_ = true;
    canTouch_ = true;
    world.roles->ReadyToRun();
    chunk->ShowAnswer();
    if (world.robots)
        world.robots->BegainAnswer();
    DelayToDo(this, thinkTime, [this] { Choose(); });
}

void LevelSandboxDriver::Choose()
{
    MapChunk* chunk = world.map ? world.map->GetCurrentChunk() : nullptr;
    RoleManager* roles = world.roles.Get();
    if (!chunk || !roles || !roles->player || !canTouch_)
        return;
    canTouch_ = false;
    const int32_t round = world.map->CurrentId;
    const bool wrong = std::find(wrongRounds.begin(), wrongRounds.end(), round) != wrongRounds.end();
    Chunk_AnswerBoard* board = wrong ? chunk->GetRandomErrorAnswer() : chunk->GetRightAnswer();
    if (!board)
        return;
    const auto filter = chunk->SelectFilter->GetWorldPosArray();
    roles->RunByPos(roles->player.Get(), board->RandomWorldPos(), filter, true, 0.0f, true, nullptr);
    playerRight_ = board == chunk->GetRightAnswer();
    roles->player->isRight = playerRight_;
}

void LevelSandboxDriver::Result()
{
    MapChunk* chunk = world.map ? world.map->GetCurrentChunk() : nullptr;
    if (!chunk || !world.roles)
        return;
    world.roles->RemoveTheError();
    chunk->ExecResult(playerRight_);
}

void LevelSandboxDriver::GameWin()
{
    won = true;
    if (world.roles && world.roles->player)
        world.roles->player->Win();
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
