// The calendar clock (Unix time), for the few things that must outlive a process: a first
// start's date, the time stamp of an analytics event. Frame time stays with Time; this is
// the one other clock, and a test may pin it.
#pragma once

#include <cstdint>
#include <functional>

namespace Engine {

class WallClock {
public:
    // Whole seconds since 1970-01-01 UTC.
    [[nodiscard]] static int64_t UnixSeconds();
    // Replaces the clock (tests); an empty function restores the system clock.
    static void SetForTests(std::function<int64_t()> clock);
};

} // namespace Engine
