// The boot's timing run: frames are stepped until the first frame of the level (the
// track laid out, the loading and scene-change covers gone), then one line gives the
// wall time from entering main to that frame and the share of it spent in the launcher's
// start delay, which is a fixed wait rather than work.
#pragma once

#include <chrono>
#include <iosfwd>

namespace Engine {
class Host;
}

// Returns 0 once the level's first frame ran, 1 when the boot did not get there within
// `maxFrames` frames (the line says so).
int RunBootReport(
    Engine::Host& host, std::chrono::steady_clock::time_point mainStart, std::ostream& out, long maxFrames = 6000);
