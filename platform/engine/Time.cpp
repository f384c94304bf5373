/*
 * Steps the frame clocks in Advance and serves the static accessors from the current runtime's
 * TimeState. Without a runtime, each accessor works on a throwaway default state instead.
 */
#include "platform/engine/Time.h"

#include "platform/engine/Runtime.h"
#include "platform/engine/detail/RuntimeAccess.h"

#include <algorithm>

namespace Engine {

void TimeState::Advance(double realDelta)
{
    realDelta = std::max(0.0, realDelta);
    ++frameCount;
    unscaledDeltaTime = static_cast<float>(realDelta);
    // Clamped before scaling: a 2 s stall at timeScale 0.5 adds about 0.167 s of game time, while
    // the unscaled clocks below gain the full 2 s.
    deltaTime = static_cast<float>(std::min(realDelta, static_cast<double>(maximumDeltaTime))) * timeScale;
    time += deltaTime;
    unscaledTime += realDelta;
    realtimeSinceStartup += realDelta;
}

namespace {
TimeState& T()
{
    if (Runtime* rt = detail::RequireRuntime("Time"))
        return rt->time();
    // Misuse: reads see defaults, writes are dropped.
    static TimeState fallback;
    // Reset on each call, so a value written through an earlier reference does not leak into later
    // reads.
    fallback = TimeState {};
    return fallback;
}
} // namespace

float Time::deltaTime()
{
    // Within a fixed step the step length is returned as it is, without timeScale.
    return T().inFixedStep ? T().fixedDeltaTime : T().deltaTime;
}
float Time::unscaledDeltaTime()
{
    return T().unscaledDeltaTime;
}
float Time::timeScale()
{
    return T().timeScale;
}
void Time::SetTimeScale(float scale)
{
    T().timeScale = std::max(0.0f, scale);
}
float Time::time()
{
    return static_cast<float>(T().time);
}
float Time::unscaledTime()
{
    return static_cast<float>(T().unscaledTime);
}
float Time::realtimeSinceStartup()
{
    return static_cast<float>(T().realtimeSinceStartup);
}
double Time::workSeconds()
{
    const TimeState& t = T();
    return t.workClock ? t.workClock() : t.realtimeSinceStartup;
}
double Time::timeAsDouble()
{
    return T().time;
}
double Time::unscaledTimeAsDouble()
{
    return T().unscaledTime;
}
int64_t Time::frameCount()
{
    return T().frameCount;
}
float Time::fixedDeltaTime()
{
    return T().fixedDeltaTime;
}

} // namespace Engine
