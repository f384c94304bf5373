#include "platform/host/Host.h"

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/engine/Log.h"
#include "platform/render/NullRenderDevice.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/Screenshot.h"

#ifndef __EMSCRIPTEN__
#include <SDL.h>
#endif

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sys/resource.h>

namespace Engine {
namespace {
SceneCollector& Collector()
{
    static SceneCollector collector;
    return collector;
}
} // namespace

void Host::SetSceneCollector(SceneCollector collector)
{
    Collector() = std::move(collector);
}

std::string Host::DefaultDataDir()
{
#ifdef __EMSCRIPTEN__
    return "/data"; // the page mounts IndexedDB there before the game starts
#endif
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::string(xdg) + "/quiz-bridge";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/quiz-bridge";
    return "quiz-bridge-data";
}

std::string Host::FindResourceRoot(const char* argv0, std::vector<std::string>* tried)
{
#ifdef __EMSCRIPTEN__
    return "/resources"; // packaged beside the page, in place before the game starts
#endif
    namespace fs = std::filesystem;
    std::vector<fs::path> candidates;
    const auto add = [&candidates](fs::path dir) {
        dir = dir.lexically_normal();
        if (std::find(candidates.begin(), candidates.end(), dir) == candidates.end())
            candidates.push_back(std::move(dir));
    };
    std::error_code ec;
    fs::path exe = fs::canonical("/proc/self/exe", ec);
    if (ec && argv0)
        exe = fs::absolute(argv0, ec);
    // Installed layouts and a build inside the sources (build/app/quiz-bridge -> resources/).
    for (fs::path dir = exe.parent_path(); !dir.empty() && dir != dir.root_path(); dir = dir.parent_path()) {
        add(dir / "resources");
        add(dir / "share/quiz-bridge/resources");
    }
    if (const fs::path here = fs::current_path(ec); !ec)
        add(here / "resources");
#if defined(QB_SOURCE_RESOURCES) && defined(QB_BUILD_DIR)
    // Last, for a program still in the build tree it was made in (wherever that is), the
    // sources it was built from. A copied or installed program never reaches into them.
    if (const fs::path build = fs::weakly_canonical(QB_BUILD_DIR, ec); !ec && !build.empty()) {
        const auto [end, rest] = std::mismatch(build.begin(), build.end(), exe.begin(), exe.end());
        if (end == build.end())
            add(fs::path(QB_SOURCE_RESOURCES));
    }
#endif
    for (auto& c : candidates) {
        if (tried)
            tried->push_back(c.string());
        if (fs::is_directory(c / "Data", ec))
            return c.string();
    }
    return {};
}

namespace {
// Ctrl-C or a SIGTERM ends the run at the next frame boundary, so progress is saved on
// the way out as on any quit. SDL's own handlers are switched off: they only queue a
// quit event, which a headless host never pumps. A second signal takes the default
// action, for a frame that never ends.
std::atomic<bool> stopRequested { false };

extern "C" void OnStopSignal(int signal)
{
    // A signal handler may do very little; storing to a lock-free atomic is allowed, and StepFrame
    // reads the flag at the end of the frame.
    stopRequested.store(true);
    std::signal(signal, SIG_DFL);
}

void InstallStopSignals()
{
    stopRequested.store(false);
#ifndef __EMSCRIPTEN__
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
#endif
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);
}
} // namespace

Host::Host(HostOptions options)
    : options_(std::move(options))
{
    RuntimeConfig config;
    config.dataDir = options_.dataDir.empty() ? DefaultDataDir() : options_.dataDir;
    config.resourceRoot = options_.resourceRoot.empty() ? FindResourceRoot(nullptr) : options_.resourceRoot;
    if (config.resourceRoot.empty())
        config.resourceRoot = "resources";
    config.seed = options_.seed;
    runtime_ = std::make_unique<Runtime>(config);
    runtime_->app().screenWidth = options_.width;
    runtime_->app().screenHeight = options_.height;
    drawWidth_ = options_.width;
    drawHeight_ = options_.height;
    InstallStopSignals();
}

// Members are destroyed in reverse order of declaration, so without the reset audio_ and render_
// would go before runtime_. It does nothing when a derived destructor has already released the
// runtime.
Host::~Host()
{
    // Scenes go before the devices their components may still hold handles of.
    runtime_.reset();
}

bool Host::StepFrame()
{
    using Clock = std::chrono::steady_clock;
    const auto frameStart = Clock::now();
    runtime_->input().BeginFrame();
    PumpEvents();
    // Step has not run yet, so the frame about to run is frameCount + 1.
    script_.Feed(runtime_->time().frameCount + 1, runtime_->input());
    if (deterministicLoads_)
        runtime_->resources().WaitForReads();
    runtime_->Step(FrameDelta());
    if (audio_)
        audio_->Update(runtime_->time().unscaledDeltaTime);
    const auto drawStart = Clock::now();
    Draw();
    if (options_.stats) {
        const auto drawEnd = Clock::now();
        logicMs_.push_back(std::chrono::duration<float, std::milli>(drawStart - frameStart).count());
        renderMs_.push_back(std::chrono::duration<float, std::milli>(drawEnd - drawStart).count());
    }
    ++framesRun_;
    // Read back before the swap: the back buffer is undefined after it.
    const bool lastFrame = options_.frames >= 0 && framesRun_ >= options_.frames;
    // Frames are counted from 1 here, after the increment. With frames = 10 and no screenshotFrame
    // the picture is taken when framesRun_ reaches 10; with no limit and no screenshotFrame the
    // value is -1 and matches no frame.
    const int64_t shotFrame = options_.screenshotFrame >= 0 ? options_.screenshotFrame : (lastFrame ? framesRun_ : -1);
    if (!options_.screenshotPath.empty() && framesRun_ == shotFrame && !screenshotTaken_)
        screenshotTaken_ = SaveScreenshot(options_.screenshotPath);
    Present();
    if (runtime_->app().quitRequested || stopRequested.load())
        quit_ = true;
    return !quit_;
}

namespace {
// Nearest-rank percentile: the smallest value with at least p of the values at or below it.
double Percentile(std::vector<float> values, double p)
{
    if (values.empty())
        return 0;
    // With 10 values, p = 0.5 gives rank 5 and p = 0.99 gives ceil(9.9) = 10, the largest. Ranks
    // start at 1, hence the - 1 below.
    size_t rank = static_cast<size_t>(std::ceil(p * static_cast<double>(values.size())));
    rank = std::clamp<size_t>(rank, 1, values.size());
    // Partial ordering is enough for one rank; it reorders the vector, which is why the values are
    // taken as a copy.
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(rank - 1), values.end());
    return values[rank - 1];
}
} // namespace

FrameStatsSummary Host::FrameStats() const
{
    FrameStatsSummary s;
    s.frames = framesRun_;
    s.logicMedianMs = Percentile(logicMs_, 0.5);
    s.logicP99Ms = Percentile(logicMs_, 0.99);
    s.renderMedianMs = Percentile(renderMs_, 0.5);
    s.renderP99Ms = Percentile(renderMs_, 0.99);
    rusage usage {};
    if (getrusage(RUSAGE_SELF, &usage) == 0)
        s.peakRssKb = usage.ru_maxrss; // kilobytes on Linux
    return s;
}

std::string FrameStatsSummary::ToString() const
{
    char text[320];
    std::snprintf(text, sizeof text,
        "frames: %lld\nlogic ms: median %.3f, p99 %.3f\nrender ms: median %.3f, p99 %.3f\npeak RSS: %.1f MB\n",
        static_cast<long long>(frames), logicMedianMs, logicP99Ms, renderMedianMs, renderP99Ms,
        static_cast<double>(peakRssKb) / 1024.0);
    return text;
}

void Host::CollectOnly()
{
    if (!render_ || !Collector())
        return;
    RenderFrame frame;
    Collector()(*runtime_, *render_, frame, drawWidth_, drawHeight_);
}

void Host::Draw()
{
    if (!render_)
        return;
    RenderFrame frame;
    if (Collector())
        Collector()(*runtime_, *render_, frame, drawWidth_, drawHeight_);
    render_->Render(frame, drawWidth_, drawHeight_);
}

int Host::Run()
{
    auto frame = [this] { return !quit_ && (options_.frames < 0 || framesRun_ < options_.frames) && StepFrame(); };
    auto finished = [this] {
        runtime_->Quit();
        if (!options_.screenshotPath.empty() && !screenshotTaken_) {
            Log::Error("No screenshot was taken: the run ended before its frame");
            return 1;
        }
        return 0;
    };
    return Loop(frame, finished);
}

#ifndef __EMSCRIPTEN__
int Host::Loop(std::function<bool()> frame, std::function<int()> finished)
{
    while (frame()) { }
    return finished();
}
#endif

bool Host::SaveScreenshot(const std::string& path)
{
    if (!render_ || !Engine::SaveScreenshot(*render_, path)) {
        Log::Error("Screenshot '" + path + "' could not be written: this host has no pixels");
        return false;
    }
    Log::Info("Screenshot written to " + path);
    return true;
}

void Host::ReportPause(bool paused)
{
    // Repeats must stop here: a second pause would save the already muted gain of 0, and resuming
    // would then restore silence.
    if (runtime_->app().isPaused == paused)
        return;
    runtime_->SetPaused(paused);
    // Sound goes quiet in the background; the sources themselves keep their state.
    if (audio_) {
        if (paused) {
            gainBeforePause_ = audio_->GetMasterGain();
            audio_->SetMasterGain(0);
        } else {
            audio_->SetMasterGain(gainBeforePause_);
        }
    }
}

HeadlessHost::HeadlessHost(HostOptions options)
    : Host(std::move(options))
{
    // The fixed FrameDelta and the empty PumpEvents and Present are inherited as they are, so
    // input comes from the script or from calls on the runtime.
    deterministicLoads_ = true;
    render_ = std::make_unique<NullRenderDevice>();
    audio_ = std::make_unique<NullAudioDevice>();
    AudioService::Of(*runtime_).SetDevice(audio_.get());
}

} // namespace Engine
