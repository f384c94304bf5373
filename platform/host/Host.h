// Hosts run the frame loop around an engine Runtime. The headless host has no window,
// null devices and a fixed frame time; the desktop host opens an SDL2 window with an
// OpenGL context, maps mouse, touch and keys into the input layer, pauses with window
// focus and draws the scene. Both behave the same in every respect but pixels and sound.
// In a browser the web host takes the desktop one's place: the page's canvas and WebGL 2
// context, its touches and mouse, page visibility for pause, and the page's frame loop.
#pragma once

#include "platform/engine/Input.h"
#include "platform/engine/Runtime.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class IRenderDevice;
class IAudioDevice;
struct RenderFrame;

struct HostOptions {
    bool headless = false;
    int64_t frames = -1; // stop after this many frames; -1 runs until quit
    double frameTime = 1.0 / 60.0; // headless: the fixed real time of each frame
    std::string dataDir; // empty: $XDG_DATA_HOME/quiz-bridge (or ~/.local/share/quiz-bridge)
    std::string resourceRoot; // empty: FindResourceRoot's choice
    std::string screenshotPath; // written after the last frame (or at screenshotFrame)
    int64_t screenshotFrame = -1;
    int width = 540;
    int height = 960;
    uint32_t seed = 5489u;
    bool realAudio = true; // desktop: OpenAL when a device opens
    bool gles = false; // desktop: an OpenGL ES 3.0 context, as on phones
    bool stats = false; // keep per-frame timings for FrameStats()
    // Web: every frame lasts frameTime and draws at width x height, several frames run in
    // each of the page's frames and a few a second are shown: the autoplay bot's run is
    // then the headless host's, only watchable.
    bool fixedSteps = false;
};

// Per-frame figures of a run, in milliseconds. Logic is the whole frame but drawing and
// presenting (input, Runtime::Step, audio); render is the drawing (the scene collector
// and the render device). Percentiles are nearest-rank.
struct FrameStatsSummary {
    int64_t frames = 0;
    double logicMedianMs = 0, logicP99Ms = 0;
    double renderMedianMs = 0, renderP99Ms = 0;
    long peakRssKb = 0;
    [[nodiscard]] std::string ToString() const;
};

// Fills a frame description from the loaded scenes; the render layer provides it.
using SceneCollector = std::function<void(Runtime&, IRenderDevice&, RenderFrame&, int width, int height)>;

class Host {
public:
    explicit Host(HostOptions options);
    virtual ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    // Runs frames until the app quits or the frame limit is reached. Returns the exit code
    // (in a browser, see Loop).
    int Run();
    // Calls `frame` once a frame until it returns false, then returns what `finished`
    // returns. In a browser the page's frame loop makes the calls after Loop has
    // returned (kPageLoop): the closures are kept for as long as the page lives, whatever
    // they use must outlive the caller (main keeps its host), and the exit code goes to
    // the page (Module.onGameExit) and the console.
    static int Loop(std::function<bool()> frame, std::function<int()> finished);
#ifdef __EMSCRIPTEN__
    static constexpr bool kPageLoop = true;
#else
    static constexpr bool kPageLoop = false;
#endif
    // One frame: events, scripted input, Runtime::Step, drawing. False once the host should stop.
    bool StepFrame();

    Runtime& runtime()
    {
        return *runtime_;
    }
    InputScript& script()
    {
        return script_;
    }
    [[nodiscard]] IRenderDevice* renderDevice() const
    {
        return render_.get();
    }
    [[nodiscard]] IAudioDevice* audioDevice() const
    {
        return audio_.get();
    }
    [[nodiscard]] const HostOptions& options() const
    {
        return options_;
    }
    [[nodiscard]] int64_t framesRun() const
    {
        return framesRun_;
    }
    // The figures of the frames run so far; timings only when options.stats is set.
    [[nodiscard]] FrameStatsSummary FrameStats() const;

    static void SetSceneCollector(SceneCollector collector);
    // Writes the last drawn frame to a PNG; false (and a log line) when there are no pixels.
    bool SaveScreenshot(const std::string& path);

    static std::string DefaultDataDir();
    // The first resource folder (one with a Data folder) next to the executable or above it,
    // in the working directory, or in the sources the program was built from; empty when
    // there is none. `tried`, when given, gets every folder looked at, in order.
    static std::string FindResourceRoot(const char* argv0, std::vector<std::string>* tried = nullptr);

protected:
    virtual void PumpEvents() { }
    virtual void Present() { }
    virtual double FrameDelta()
    {
        return options_.frameTime;
    }
    virtual void Draw();
    // What Draw does but the drawing: the scene is collected into a frame that is dropped.
    void CollectOnly();
    void Quit()
    {
        quit_ = true;
    }
    void ReportPause(bool paused);

    // Headless runs hand over each finished file read at the frame it would have finished
    // in on a quiet machine: the frame waits for outstanding reads, so a run (a test, the
    // autoplay bot) sees its loads complete at the same frame whatever the machine's load.
    bool deterministicLoads_ = false;

    HostOptions options_;
    std::unique_ptr<Runtime> runtime_;
    std::unique_ptr<IRenderDevice> render_;
    std::unique_ptr<IAudioDevice> audio_;
    InputScript script_;
    int64_t framesRun_ = 0;
    bool quit_ = false;
    bool screenshotTaken_ = false;
    float gainBeforePause_ = 1.0f;
    int drawWidth_ = 0;
    int drawHeight_ = 0;
    std::vector<float> logicMs_;
    std::vector<float> renderMs_;
};

class HeadlessHost final : public Host {
public:
    explicit HeadlessHost(HostOptions options);
};

// Creates the desktop host, or a headless one when options.headless is set. Returns
// null (with a log line) when no window can be opened.
std::unique_ptr<Host> CreateHost(HostOptions options);

} // namespace Engine
