/*
 * Plans where the rivals run for the current question, then releases them over repeated ticks.
 * BegainAnswer fills robotThinks from the role list, resets the start chance and starts the timer
 * routine. Each ThinkLogic tick draws once per waiting rival and passes those that come up to the
 * role manager's RunByPos. When all planned rivals have started, the timer id goes to zero and the
 * routine ends.
 */
#include "game/roles/RobotAnswer.h"

#include "game/data/GameDefine.h"
#include "game/data/GameHelper.h"
#include "game/map/Chunk_AnswerBoard.h"
#include "game/map/Chunk_StandArea.h"
#include "game/map/MapChunk.h"
#include "game/map/MapManager.h"
#include "game/roles/RoleController.h"
#include "game/roles/RoleManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Transform.h"

#include <algorithm>

namespace {
Engine::Routine ThinkTimer(RobotAnswer* owner)
{
    // This wait also lets BegainAnswer store thinkTimer_ before IsThinking is first asked.
    co_await Engine::WaitForSeconds { RobotAnswer::FirstThink };
    for (;;) {
        owner->ThinkLogic();
        if (!owner->IsThinking())
            co_return;
        co_await Engine::WaitForSeconds { RobotAnswer::ThinkInterval };
    }
}
} // namespace

void RobotAnswer::Start()
{
    EnsureStarted();
}

// Runs from Start and again from BegainAnswer, so whichever comes first builds the tables. Manager
// links still missing are retried on each call.
void RobotAnswer::EnsureStarted()
{
    // The controller may be linked after this component started.
    if (IGameController* c = gameController.Get()) {
        if (!mapManager)
            mapManager = c->GetMapManager();
        if (!roleManager)
            roleManager = c->GetRoleManager();
    }
    if (started_)
        return;
    started_ = true;
    robotThinks.assign(static_cast<size_t>(std::max(0, GameDefine::PersonNumber - 1)), RobotThink {});
    probabilityRandom.emplace(std::vector<int32_t> { 90, 10 }, 100);
    startP = 10;
}

void RobotAnswer::BegainAnswer()
{
    EnsureStarted();
    MapChunk* chunk = mapManager ? mapManager->GetCurrentChunk() : nullptr;
    if (!chunk || !roleManager) {
        Engine::Log::Error("RobotAnswer: no current chunk or role manager; the rivals do not answer");
        return;
    }
    filterPos = chunk->SelectFilter ? chunk->SelectFilter->GetWorldPosArray() : std::vector<Engine::Vector3> {};
    Chunk_AnswerBoard* right = chunk->GetRightAnswer();
    const bool last = mapManager->IsLastQuestion();
    int32_t n = static_cast<int32_t>(roleManager->roles.size()) - 1;
    int32_t i = 0;
    for (auto& ref : roleManager->roles) {
        RoleController* role = ref.Get();
        if (!role || role->isPlayer)
            continue;
        if (i >= static_cast<int32_t>(robotThinks.size()))
            robotThinks.emplace_back();
        const int b = Engine::Random::Range(0, 100);
        // b is 0 to 99. At CurrentId 1 it must exceed 35, 64 chances in 100; at 2 it must exceed
        // 70, 29 in 100; from 3 on the limit is 105 and only n == 1 makes a rival right. n drops
        // with each wrong rival, so of three rivals, two wrong ones force the third right.
        const bool isRight = !last && (b > 35 * mapManager->CurrentId || n == 1);
        role->isRight = isRight;
        Chunk_AnswerBoard* board = right;
        if (!isRight) {
            board = chunk->GetRandomErrorAnswer();
            --n;
        }
        RobotThink& think = robotThinks[static_cast<size_t>(i)];
        think.role = role;
        think.isExec = false;
        think.dest = board ? board->RandomWorldPos() : role->transform()->position();
        ++i;
    }
    len = i;
    startP = GameHelper::isGuide() ? 0 : 3;
    probabilityRandom->ChangeProbability({ 100 - startP, startP });
    // An older timer must go first, or two routines would tick the same list.
    StopRoutine(thinkTimer_);
    thinkTimer_ = 0;
    if (len == 0)
        return;
    thinkTimer_ = StartRoutine(ThinkTimer(this));
}

void RobotAnswer::ThinkLogic()
{
    int32_t started = 0;
    for (int32_t i = 0; i < len; ++i) {
        RobotThink& think = robotThinks[static_cast<size_t>(i)];
        if (think.isExec) {
            ++started;
            continue;
        }
        if (probabilityRandom->Random() == 1) {
            if (roleManager && think.role)
                roleManager->RunByPos(think.role.Get(), think.dest, filterPos, true, 0.0f, true, nullptr);
            else if (roleManager)
                roleManager->RunSelectOver(); // a rival gone from the scene still counts as arrived
            think.isExec = true;
            ++started;
        }
    }
    IGameController* c = gameController.Get();
    if (!c || !c->GetCanTouch()) {
        // The raise follows this tick's draws. From 3 the chance goes to 43, 83 and then 100, so
        // the fourth tick after the player's choice starts all who still wait.
        startP = std::min(startP + 40, 100);
        probabilityRandom->ChangeProbability({ 100 - startP, startP });
    }
    if (started >= len) {
        // Stopping from inside the tick: the routine sees IsThinking() false and ends.
        thinkTimer_ = 0;
        Clear();
    }
}

void RobotAnswer::Clear()
{
    for (auto& think : robotThinks) {
        think.role.Reset();
        think.isExec = false;
    }
}
