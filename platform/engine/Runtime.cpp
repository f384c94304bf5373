/*
 * Sets up and tears down the engine's context and drives its frames. The constructor makes the new
 * runtime current before it builds the stores, and the destructor dismantles everything in a fixed
 * order before handing back the previous one. Step advances the clock, then passes control through
 * loads, starts, updates, routines and hooks. BuildScope brackets a build on the current runtime's
 * behaviour registry.
 */
#include "platform/engine/Runtime.h"

#include "platform/engine/Component.h"
#include "platform/engine/Log.h"
#include "platform/engine/Misuse.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/SaveHealth.h"
#include "platform/engine/detail/BehaviourRegistry.h"
#include "platform/engine/detail/RoutineScheduler.h"
#include "platform/engine/detail/RuntimeAccess.h"
#include "platform/engine/detail/WaitTable.h"

#include <filesystem>

namespace Engine {
namespace {
Runtime* g_current = nullptr;
} // namespace

namespace detail {
BehaviourRegistry& RuntimeAccess::Behaviours(Runtime& runtime)
{
    return *runtime.behaviours_;
}
RoutineScheduler& RuntimeAccess::Routines(Runtime& runtime)
{
    return *runtime.routines_;
}
WaitTable& RuntimeAccess::Waits(Runtime& runtime)
{
    return *runtime.waits_;
}

Runtime* RequireRuntime(std::string_view call)
{
    if (Runtime* rt = g_current)
        return rt;
    ReportMisuse(std::string(call) + " called with no running engine");
    return nullptr;
}
} // namespace detail

Runtime::Runtime(RuntimeConfig config)
    : config_(std::move(config))
    , random_(config_.seed)
    , behaviours_(std::make_unique<detail::BehaviourRegistry>())
    , routines_(std::make_unique<detail::RoutineScheduler>())
    , waits_(std::make_unique<detail::WaitTable>())
{
    // Kept for the destructor to restore, so nested runtimes must be destroyed in the reverse
    // order of their creation.
    previous_ = g_current;
    g_current = this;
    time_.fixedDeltaTime = config_.fixedDeltaTime;
    app_.persistentDataPath = config_.dataDir;
    // An empty dataDir creates no folder and gives the preference store an empty path. A folder
    // that cannot be made is reported and construction goes on.
    if (!config_.dataDir.empty()) {
        std::error_code ec;
        CreatePrivateFolder(config_.dataDir, ec);
        if (ec)
            SaveHealth::Failed(
                config_.dataDir, "Cannot create the data directory '" + config_.dataDir + "': " + ec.message());
    }
    prefs_
        = std::make_unique<PreferenceStore>(config_.dataDir.empty() ? std::string() : config_.dataDir + "/prefs.json");
    resources_ = std::make_unique<ResourceRegistry>(config_.resourceRoot);
    scenes_ = std::make_unique<SceneManager>();
}

Runtime::~Runtime()
{
    // Routines go first, while scene objects their frames may refer to still exist. g_current
    // stays set until the last line and behaviours_ outlives this body, so objects destroyed here
    // can still reach both.
    routines_->KillAll();
    scenes_.reset();
    // Services go in the reverse order of their creation, after every scene object.
    services_.Clear();
    resources_.reset();
    prefs_.reset();
    g_current = previous_;
}

Runtime* Runtime::Current()
{
    return g_current;
}

Runtime& Runtime::Require(std::string_view call)
{
    if (Runtime* rt = detail::RequireRuntime(call))
        return *rt;
    throw NoRuntimeError(std::string(call) + " called with no running engine");
}

void Runtime::Step(double realDelta)
{
    // Hooks are guarded one by one; this only keeps the frame mark honest if something
    // outside them (a scene builder) throws.
    struct FrameMark {
        bool& inFrame;
        explicit FrameMark(bool& f)
            : inFrame(f)
        {
            inFrame = true;
        }
        ~FrameMark() { inFrame = false; }
    } mark(inFrame_);

    time_.Advance(realDelta);
    resources_->CompleteLoads(time_.frameCount);
    scenes_->ProcessPendingLoads();
    scenes_->ProcessAsyncLoads();
    hooks_.Run(FramePhase::EarlyUpdate);
    behaviours_->RunStarts();

    // Catches fixed time up with game time in whole steps and carries the rest over: with a step
    // of 0.02, fixedTime 0 and time 0.05 it runs at 0.02 and 0.04, leaving 0.01. The small
    // tolerance keeps rounding from delaying a step that is due.
    while (time_.fixedTime + time_.fixedDeltaTime <= time_.time + 1e-9) {
        time_.fixedTime += time_.fixedDeltaTime;
        time_.inFixedStep = true;
        behaviours_->Dispatch("FixedUpdate", [](Behaviour& b) { b.FixedUpdate(); });
        hooks_.Run(FramePhase::Fixed);
        time_.inFixedStep = false;
    }

    behaviours_->Dispatch("Update", [](Behaviour& b) { b.Update(); });
    routines_->Run(false, time_);
    hooks_.Run(FramePhase::Tween);
    hooks_.Run(FramePhase::Animation);
    behaviours_->Dispatch("LateUpdate", [](Behaviour& b) { b.LateUpdate(); });
    hooks_.Run(FramePhase::Render);
    routines_->Run(true, time_);
    hooks_.Run(FramePhase::EndOfFrame);
    behaviours_->DestroyQueuedNow();
    // The call near the top takes loads queued between frames; this one takes those queued during
    // the frame, once the objects queued for destruction are gone.
    scenes_->ProcessPendingLoads();
    if (prefs_->dirty())
        prefs_->Save();
}

// The flag and the callbacks come before the save, so preferences written in OnApplicationPause
// are included. Resuming dispatches but does not save.
void Runtime::SetPaused(bool paused)
{
    app_.isPaused = paused;
    behaviours_->DispatchAwoken("OnApplicationPause", [paused](Behaviour& b) { b.OnApplicationPause(paused); });
    if (paused)
        prefs_->Save(true);
}

void Runtime::Quit()
{
    app_.quitRequested = true;
    behaviours_->DispatchAwoken("OnApplicationQuit", [](Behaviour& b) { b.OnApplicationQuit(); });
    prefs_->Save(true);
}

size_t Runtime::routineCount() const
{
    return routines_->Count();
}

BuildScope::BuildScope()
    : runtime_(detail::RequireRuntime("BuildScope"))
{
    if (runtime_)
        detail::RuntimeAccess::Behaviours(*runtime_).BeginBuild();
}

BuildScope::~BuildScope()
{
    // A runtime destroyed inside the scope has already set g_current back to its predecessor, so
    // the comparison keeps this from touching a registry that is gone.
    if (runtime_ && runtime_ == Runtime::Current())
        detail::RuntimeAccess::Behaviours(*runtime_).EndBuild();
}

} // namespace Engine
