/*
 * Reports Unix time from an injected function when one is set, and from the system clock
 * otherwise.
 */
#include "platform/host/WallClock.h"

#include <chrono>

namespace Engine {

namespace {
std::function<int64_t()>& Override()
{
    // Built on first use, so it exists even for calls during static initialization.
    static std::function<int64_t()> clock;
    return clock;
}
} // namespace

int64_t WallClock::UnixSeconds()
{
    if (const auto& clock = Override())
        return clock();
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

void WallClock::SetForTests(std::function<int64_t()> clock)
{
    Override() = std::move(clock);
}

} // namespace Engine
