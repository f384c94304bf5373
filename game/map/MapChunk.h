// One chunk of the track: its stand areas, answer boards, door and chunk event. A pooled
// piece from the scene pool; filled with its question when the track is laid out.
#pragma once

#include "framework/resources/PoolNode.h"
#include "game/map/ChunkType.h"
#include "game/map/IGameController.h"
#include "platform/engine/Object.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Tern::Lerp {
class TernLerpAnimation;
}
class Chunk_StandArea;
class Chunk_AnswerBoard;
class ChunkEvent;
struct QuestionDataNode;

class MapChunk : public TernFramework::Core::PoolNode {
public:
    ChunkType type = ChunkType::Mid;
    Engine::Ref<Chunk_StandArea> WaitArea;
    Engine::Ref<Chunk_StandArea> EnterFilter;
    Engine::Ref<Chunk_StandArea> SelectFilter;
    float Distance = 20.0f; // from this chunk's origin to the next one's
    Engine::Ref<Tern::Lerp::TernLerpAnimation> doorAnimation; // may be absent
    std::vector<Engine::Ref<Chunk_AnswerBoard>> AnswerBoards; // option order
    Engine::Ref<ChunkEvent> chunkEvent;
    std::string QuestionId;
    std::string Question;
    int32_t AnswerId = 0;
    std::vector<int32_t> ErrorId;

    MapChunk();
    void Awake() override;

    void Init(const QuestionDataNode& question);
    void ShowAnswer();
    // Null only for a chunk without boards.
    [[nodiscard]] Chunk_AnswerBoard* GetRightAnswer() const;
    [[nodiscard]] Chunk_AnswerBoard* GetRandomErrorAnswer() const;
    void RemoveErrorAnswer();
    void ExecResult(bool isOpenDoor);
    void OpenTheDoor();
    void OnDoorOpen();
    void Enter(IGameController* controller);
    void Exit(IGameController* controller);

private:
    [[nodiscard]] Chunk_AnswerBoard* Board(int32_t index) const;
    bool doorHooked_ = false;
};
