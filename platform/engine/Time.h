// Frame time. The host passes the real frame time in; everything else derives from it,
// so a test drives time exactly. Read through the static Time accessors.
#pragma once

#include <cstdint>
#include <functional>

namespace Engine {

struct TimeState {
    float timeScale = 1.0f;
    float deltaTime = 0; // scaled
    float unscaledDeltaTime = 0;
    double time = 0; // scaled game time since start, at the start of this frame
    double unscaledTime = 0;
    double realtimeSinceStartup = 0;
    int64_t frameCount = 0;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f; // a long stall is not replayed as game time
    double fixedTime = 0;
    bool inFixedStep = false;
    // Seconds of a monotonic clock for time budgets within a frame, set by a host that runs
    // at the speed of the machine (a window); empty in a headless run. See Time::workSeconds.
    std::function<double()> workClock;

    void Advance(double realDelta);
};

class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float timeScale();
    static void SetTimeScale(float scale);
    static float time();
    static float unscaledTime();
    static float realtimeSinceStartup();
    // For a budget of work within one frame: the host's monotonic clock in a window; in a
    // headless run the frame's own real time, which stands still within the frame, so no
    // budget cuts a pass short and a run repeats the same on any machine.
    static double workSeconds();
    static double timeAsDouble();
    static double unscaledTimeAsDouble();
    static int64_t frameCount();
    static float fixedDeltaTime();
};

} // namespace Engine
