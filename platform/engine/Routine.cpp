/*
 * Turns each co_await inside a routine into a RoutineWait record in its promise and suspends the
 * coroutine. The record holds either an absolute time or the current frame number, read from the
 * running runtime when the wait begins, so the frame loop can later decide when to resume. An
 * exception that leaves a routine is logged here and goes no further.
 */
#include "platform/engine/Routine.h"

#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/detail/RoutineScheduler.h"
#include "platform/engine/detail/RuntimeAccess.h"
#include "platform/engine/detail/WaitTable.h"

namespace Engine {
namespace {
// The frame time of the running runtime; the wait begins now.
const TimeState* Clock(const char* wait)
{
    Runtime* rt = detail::RequireRuntime(wait);
    return rt ? &rt->time() : nullptr;
}
} // namespace

// Returning normally sends the coroutine on to its final suspend, so the exception never reaches
// whoever resumed it.
void Routine::promise_type::unhandled_exception()
{
    if (Runtime* rt = Runtime::Current())
        detail::RuntimeAccess::Routines(*rt).LogRaised();
    else
        Log::Error("A routine raised: " + DescribeCurrentException());
}

// With no runtime the routine can never be resumed; the waits still suspend it so the
// caller's Routine object destroys it.
std::suspend_always Routine::promise_type::await_transform(WaitForSeconds w)
{
    // Stored as a deadline: 0.5 seconds awaited at game time 10 gives 10.5.
    if (const TimeState* t = Clock("WaitForSeconds"))
        wait = { WaitKind::Scaled, t->time + w.seconds, 0, {} };
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitForSecondsRealtime w)
{
    if (const TimeState* t = Clock("WaitForSecondsRealtime"))
        wait = { WaitKind::Realtime, t->unscaledTime + w.seconds, 0, {} };
    return {};
}

std::suspend_always Routine::promise_type::await_transform(NextFrame)
{
    if (const TimeState* t = Clock("NextFrame"))
        wait = { WaitKind::NextFrame, 0, t->frameCount, {} };
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitForEndOfFrame)
{
    if (const TimeState* t = Clock("WaitForEndOfFrame"))
        wait = { WaitKind::EndOfFrame, 0, t->frameCount, {} };
    return {};
}

uint64_t WaitUntil::Park(std::function<bool()> predicate)
{
    Runtime* rt = detail::RequireRuntime("WaitUntil");
    return rt ? detail::RuntimeAccess::Waits(*rt).Park(std::move(predicate)) : 0;
}

std::suspend_always Routine::promise_type::await_transform(WaitUntil w)
{
    // The ticket is exchanged here for the predicate parked by the WaitUntil constructor, which
    // then lives in the promise with the wait.
    if (Runtime* rt = detail::RequireRuntime("WaitUntil"))
        wait = { WaitKind::Until, 0, rt->time().frameCount, detail::RuntimeAccess::Waits(*rt).Take(w.ticket) };
    return {};
}

} // namespace Engine
