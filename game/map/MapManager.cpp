/*
 * Builds the track from pooled pieces and moves it one chunk at a time. CreateMap orders them as
 * start, playable questions, end; CurrentId then marks the chunk in play. MoveStep switches chunks
 * and sets nextPos at once, and half a second later BridgeMove slides the parent there and posts
 * MapMoveStep. IsLastQuestion and StepLength count back from the end of the list, so they rely on
 * the end piece being its last entry.
 */
#include "game/map/MapManager.h"

#include "framework/core/DelayToDo.h"
#include "framework/core/NotifacitionManager.h"
#include "framework/data/DataManager.h"
#include "framework/resources/PoolManager.h"
#include "game/data/GameDefine.h"
#include "game/data/LevelData.h"
#include "game/data/QuestionData.h"
#include "game/map/MapChunk.h"
#include "game/map/MapResPaths.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/tween/TransformTweens.h"

#include <string>

using TernFramework::Core::NotifacitionManager;
using TernFramework::Core::NotifyType;

MapChunk* MapManager::TakePiece(std::string_view path)
{
    auto* pools = TernFramework::Core::PoolManager::instance.Get();
    TernFramework::Core::PoolNode* node = pools ? pools->Get(path, true) : nullptr;
    auto* chunk = dynamic_cast<MapChunk*>(node);
    if (!chunk) {
        Engine::Log::Error("MapManager: no chunk piece '" + std::string(path) + "' in the scene pool");
        // A node of another type has already left the pool, so it is given back before the failure
        // is returned.
        if (node)
            node->Recycle(true);
        return nullptr;
    }
    return chunk;
}

void MapManager::CreateMap(const LevelDataNode& levelData)
{
    chunks.clear();
    CurrentId = 0;
    if (auto* start = TakePiece(MapResPaths::ChunkStart))
        chunks.emplace_back(start);
    for (const std::string& id : levelData.Questions) {
        const QuestionDataNode* question = QuestionData::GetQuestion(id);
        if (!question) {
            Engine::Log::Error("MapManager: question '" + id + "' is not in the question table; skipped");
            continue;
        }
        const auto path = MapResPaths::PartAsset(ChunkType::Mid, static_cast<int>(question->Options.size()));
        MapChunk* chunk = TakePiece(path);
        if (!chunk)
            continue;
        if (chunk->AnswerBoards.empty()) {
            Engine::Log::Error(
                "MapManager: piece '" + std::string(path) + "' has no answer boards; question '" + id + "' skipped");
            chunk->Recycle(true);
            continue;
        }
        chunks.emplace_back(chunk);
        chunk->Init(*question);
    }
    if (auto* end = TakePiece(MapResPaths::ChunkEnd))
        chunks.emplace_back(end);

    // Each piece stands where the Distances before it add up: with 28.5 and 26.3 for the first
    // two, the third is at z 54.8.
    float z = 0.0f;
    for (auto& chunk : chunks) {
        chunk->transform()->SetParent(chunkParent.Get(), false);
        chunk->transform()->SetLocalPosition({ 0.0f, 0.25f, z });
        z += chunk->Distance;
    }
}

MapChunk* MapManager::GetCurrentChunk() const
{
    if (CurrentId < 0 || CurrentId >= static_cast<int32_t>(chunks.size()))
        return nullptr;
    return chunks[static_cast<size_t>(CurrentId)].Get();
}

bool MapManager::isEnd() const
{
    return CurrentId == static_cast<int32_t>(chunks.size()) - 1;
}

bool MapManager::IsLastQuestion() const
{
    return CurrentId == static_cast<int32_t>(chunks.size()) - 2;
}

// The last step is tested first, so in a track of two chunks the step from 0 is EndStep, not
// StartStep. With five chunks the steps are 28.5, 26.3, 26.3 and 18.8.
float MapManager::StepLength(int32_t current, int32_t count)
{
    if (current == count - 2)
        return EndStep;
    if (current == 0)
        return StartStep;
    return QuestionStep;
}

void MapManager::MoveStep()
{
    const auto n = static_cast<int32_t>(chunks.size());
    if (CurrentId >= n - 1) {
        Engine::Log::Error("MapManager: MoveStep on the last chunk is ignored");
        return;
    }
    // Read before CurrentId advances, since the length belongs to the chunk being left.
    const float length = StepLength(CurrentId, n);
    IGameController* c = controller.Get();
    if (auto* current = GetCurrentChunk())
        current->Exit(c);
    ++CurrentId;
    // Counted from where the parent stands now, so one slide has to be over before the next
    // MoveStep. From z 0, a StartStep leads to -28.5.
    const Engine::Vector3 from = chunkParent ? chunkParent->localPosition() : Engine::Vector3(0.0f);
    nextPos = from - Engine::Vector3(0, 0, 1) * length;
    if (auto* next = GetCurrentChunk())
        next->Enter(c);
    Engine::Ref<MapManager> self(this);
    TernFramework::Core::DelayToDo(this, 0.5f, [self] {
        if (self)
            self->BridgeMove();
    });
    if (auto group = TernFramework::Core::DataManager::Find("Default"))
        group->SetInt("Round", CurrentId);
}

void MapManager::BridgeMove()
{
    // CurrentId has already advanced, so this is the chunk being entered. It is the sender of the
    // message that follows the slide.
    Engine::Ref<MapChunk> arrived(GetCurrentChunk());
    auto post = [arrived] {
        NotifacitionManager::Post(
            NotifyType::Msg_GameCmd, TernFramework::Core::NotifySender(arrived.Get()), GameCmd::MapMoveStep);
    };
    if (!chunkParent) {
        post();
        return;
    }
    // Dividing by the speed keeps the pace equal for any step length: 26.3 units take about 1.2
    // seconds.
    const float distance = glm::length(nextPos - chunkParent->position());
    Engine::Tweens::TweenMove(chunkParent.Get(), nextPos, distance / BridgeSpeed)->OnComplete(post);
}
