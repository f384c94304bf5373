/*
 * Stops game time while a set of holder names is non-empty. The first name in saves the time scale
 * and sets it to 0; the last one out restores it, and both then call the listeners. All calls
 * share one state, built on first use.
 */
#include "framework/core/GamePause.h"

#include "framework/core/FrameworkStatics.h"
#include "framework/core/TernDebug.h"
#include "platform/engine/Time.h"

#include <set>

namespace TernFramework::Core {

namespace {
struct PauseState {
    std::set<std::string, std::less<>> holders;
    float scaleBefore = 1.0f;
    CallbackListT<bool> onChange;
};

PauseState& State()
{
    static PauseState state;
    // Runs once, on first use, to enrol the pause in the framework's static reset.
    static const bool enrolled = (detail::EnrolStaticReset(&GamePause::Reset), true);
    (void)enrolled;
    return state;
}
} // namespace

void GamePause::Hold(std::string_view holder)
{
    PauseState& s = State();
    if (!s.holders.emplace(holder).second)
        return;
    // For a second holder the scale is already 0; saving it would make the last release restore 0.
    if (s.holders.size() > 1)
        return;
    s.scaleBefore = Engine::Time::timeScale();
    Engine::Time::SetTimeScale(0.0f);
    TernDebug::Info("Game paused by " + std::string(holder));
    s.onChange.Invoke(true);
}

void GamePause::Release(std::string_view holder)
{
    PauseState& s = State();
    const auto it = s.holders.find(holder);
    if (it == s.holders.end())
        return;
    s.holders.erase(it);
    if (!s.holders.empty())
        return;
    // Overwrites a scale set during the pause: if 0.5 was saved, time resumes at 0.5.
    Engine::Time::SetTimeScale(s.scaleBefore);
    TernDebug::Info("Game goes on after " + std::string(holder));
    s.onChange.Invoke(false);
}

bool GamePause::isPaused()
{
    return !State().holders.empty();
}

bool GamePause::IsHeldBy(std::string_view holder)
{
    return State().holders.contains(holder);
}

CallbackListT<bool>& GamePause::OnChange()
{
    return State().onChange;
}

void GamePause::Reset()
{
    PauseState& s = State();
    s.holders.clear();
    s.scaleBefore = 1.0f;
    s.onChange.RemoveAllListeners();
}

} // namespace TernFramework::Core
