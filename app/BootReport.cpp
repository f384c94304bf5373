/*
 * Steps the host frame by frame until the first level is visible, then prints how long that took
 * from the start of main, with and without the launcher's start delay. Each step is timed on its
 * own, and its time goes to the delay only if the launcher was waiting when the step began. The
 * result is 0 once a level shows, otherwise 1.
 */
#include "app/BootReport.h"

#include "game/flow/GameController.h"
#include "game/flow/GameEnter.h"
#include "game/flow/GameScreens.h"
#include "game/map/MapManager.h"
#include "platform/engine/GameObject.h"
#include "platform/host/Host.h"

#include <fmt/format.h>
#include <ostream>

namespace {

// Chunks can exist while a cover still hides them, so both cover screens must be closed too.
bool LevelShown()
{
    Engine::GameObject* object = Engine::GameObject::Find("GameController");
    GameController* game = object ? object->GetComponent<GameController>() : nullptr;
    return game && game->mapManager && !game->mapManager->chunks.empty() && !GameScreens::IsOpen("UILoading")
        && !GameScreens::IsOpen("UIChangeScene");
}

// True while the launcher still sits in its start delay.
bool InStartDelay()
{
    Engine::GameObject* object = Engine::GameObject::Find("GameEnter");
    GameEnter* enter = object ? object->GetComponent<GameEnter>() : nullptr;
    return enter && enter->status == 0;
}

} // namespace

int RunBootReport(
    Engine::Host& host, std::chrono::steady_clock::time_point mainStart, std::ostream& out, long maxFrames)
{
    using Clock = std::chrono::steady_clock;
    using Ms = std::chrono::duration<double, std::milli>;
    double delayMs = 0;
    long delayFrames = 0;
    for (long frame = 1; frame <= maxFrames; ++frame) {
        // Sampled before the step, which may itself end the delay; that last frame still counts as
        // delay.
        const bool delaying = InStartDelay();
        const auto before = Clock::now();
        if (!host.StepFrame())
            break;
        if (delaying) {
            delayMs += Ms(Clock::now() - before).count();
            ++delayFrames;
        }
        if (LevelShown()) {
            // Includes the time before this loop: 2000 ms in total with 500 ms of delay prints
            // 1500 ms without it.
            const double total = Ms(Clock::now() - mainStart).count();
            out << fmt::format("boot: first level frame {} at {:.1f} ms from main, {:.1f} ms without the start delay "
                               "({} frames, {:.1f} ms)\n",
                frame, total, total - delayMs, delayFrames, delayMs);
            return 0;
        }
    }
    // A host that stops early ends up here as well.
    out << fmt::format("boot: no level frame within {} frames\n", maxFrames);
    return 1;
}
