/*
 * Runs one chunk of the track. Awake wires the chunk event and the door, then Init fills the
 * boards from a question and splits their indices into the right one (AnswerId) and the wrong ones
 * (ErrorId), which the later calls read. ExecResult clears the wrong boards and, after a delay,
 * either opens the door or posts PlayerDeath. With or without a door animation, opening ends in
 * OnDoorOpen, which posts GoNextStep.
 */
#include "game/map/MapChunk.h"

#include "framework/core/DelayToDo.h"
#include "framework/core/NotifacitionManager.h"
#include "framework/lerp/TernLerpAnimation.h"
#include "game/data/GameDefine.h"
#include "game/data/GameHelper.h"
#include "game/data/QuestionData.h"
#include "game/map/ChunkEvent.h"
#include "game/map/Chunk_AnswerBoard.h"
#include "game/map/Chunk_StandArea.h"
#include "game/map/MapResPaths.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"

#include <algorithm>
#include <string>

using TernFramework::Core::NotifacitionManager;
using TernFramework::Core::NotifyType;

MapChunk::MapChunk()
{
    live = 0; // a chunk stays until its level scene goes
}

void MapChunk::Awake()
{
    if (!chunkEvent)
        chunkEvent = GetComponent<ChunkEvent>();
    if (chunkEvent)
        chunkEvent->chunk = this;
    // The flag keeps a second Awake from adding the event again, which would post GoNextStep twice
    // for one opening. The callback holds a weak link because the animation may outlive the chunk.
    if (doorAnimation && !doorHooked_) {
        doorHooked_ = true;
        Engine::Ref<MapChunk> self(this);
        doorAnimation->AddEventByPercent(1.0f, [self] {
            if (self)
                self->OnDoorOpen();
        });
    }
}

// Gives null for an index out of range as well as for an empty slot, so callers test the result
// and not the index.
Chunk_AnswerBoard* MapChunk::Board(int32_t index) const
{
    if (index < 0 || index >= static_cast<int32_t>(AnswerBoards.size()))
        return nullptr;
    return AnswerBoards[static_cast<size_t>(index)].Get();
}

void MapChunk::Init(const QuestionDataNode& question)
{
    if (type != ChunkType::Mid)
        return;
    QuestionId = question.Id;
    Question = question.Question;
    AnswerId = question.AnswerId;
    ErrorId.clear();
    const auto boards = static_cast<int32_t>(AnswerBoards.size());
    const auto options = static_cast<int32_t>(question.Options.size());
    if (boards != options)
        Engine::Log::Error("MapChunk '" + gameObject()->name() + "': question '" + question.Id + "' has "
            + std::to_string(options) + " options for " + std::to_string(boards) + " boards");
    if (AnswerId < 0 || AnswerId >= boards) {
        Engine::Log::Error("MapChunk '" + gameObject()->name() + "': question '" + question.Id + "' answer "
            + std::to_string(AnswerId) + " has no board; board 0 is taken as right");
        AnswerId = 0;
    }
    // Walks the boards, not the options: a board beyond the last option gets an empty text, and an
    // option beyond the last board is dropped. With three boards and AnswerId 1, ErrorId grows to
    // 0, 1, 2 and the erase below leaves 0, 2.
    for (int32_t i = 0; i < boards; ++i) {
        if (auto* b = Board(i)) {
            b->SetAnswerText(i < options ? question.Options[static_cast<size_t>(i)] : std::string());
            b->id = i;
        }
        ErrorId.push_back(i);
    }
    ErrorId.erase(std::remove(ErrorId.begin(), ErrorId.end(), AnswerId), ErrorId.end());
}

void MapChunk::ShowAnswer()
{
    for (auto& b : AnswerBoards)
        if (b)
            b->ShowAnswer();
}

Chunk_AnswerBoard* MapChunk::GetRightAnswer() const
{
    return Board(AnswerId);
}

Chunk_AnswerBoard* MapChunk::GetRandomErrorAnswer() const
{
    // With a single board there is no wrong one, so this hands back board 0, which is then the
    // right board.
    if (ErrorId.empty())
        return Board(0);
    return Board(ErrorId[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(ErrorId.size())))]);
}

// Closes at most one wrong board per call, the first in ErrorId whose isClose is not set; when
// none is left the call does nothing.
void MapChunk::RemoveErrorAnswer()
{
    for (int32_t id : ErrorId) {
        Chunk_AnswerBoard* b = Board(id);
        if (b && !b->isClose) {
            b->Close();
            return;
        }
    }
}

void MapChunk::ExecResult(bool isOpenDoor)
{
    for (int32_t id : ErrorId) {
        if (auto* b = Board(id)) {
            if (b->errorAni)
                b->errorAni->Play(1);
            b->SetTextAlpha(0.0f);
        }
    }
    if (auto* right = GetRightAnswer())
        GameHelper::CreateEffect(MapResPaths::CoinEffect, right->transform()->position());
    // Board 0's errorAni is read for its length alone, even when board 0 is the right one and its
    // animation is not played. Without it the result follows after one second.
    float wait = 1.0f;
    if (auto* first = Board(0); first && first->errorAni)
        wait = first->errorAni->time;
    Engine::Ref<MapChunk> self(this);
    TernFramework::Core::DelayToDo(this, wait, [self, isOpenDoor] {
        if (!self)
            return;
        if (isOpenDoor)
            self->OpenTheDoor();
        else
            NotifacitionManager::Post(NotifyType::Msg_GameCmd, GameCmd::PlayerDeath);
    });
}

void MapChunk::OpenTheDoor()
{
    if (!doorAnimation) {
        // Without a door the way is open at once; the level must not wait for an animation.
        OnDoorOpen();
        return;
    }
    doorAnimation->Play(1);
}

void MapChunk::OnDoorOpen()
{
    NotifacitionManager::Post(NotifyType::Msg_GameCmd, GameCmd::GoNextStep);
}

void MapChunk::Enter(IGameController* controller)
{
    Engine::Log::Info(gameObject()->name() + " : Enter");
    if (chunkEvent)
        chunkEvent->Enter(controller);
}

void MapChunk::Exit(IGameController* controller)
{
    Engine::Log::Info(gameObject()->name() + " : Exit");
    // The right board's text has said its piece; it does not ride the track away.
    for (auto& b : AnswerBoards)
        if (b)
            b->SetTextAlpha(0.0f);
    if (chunkEvent)
        chunkEvent->Exit(controller);
}
