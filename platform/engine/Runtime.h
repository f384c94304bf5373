// The engine's context: scenes, time, input, preferences, resources, services, frame
// hooks, behaviours and routines, and the frame loop. One Runtime exists at a time
// (hosts and test fixtures create it); the static accessors (Time, Input, PlayerPrefs,
// ...) read the current one. Its bookkeeping (the behaviour registry, the routine
// scheduler, the wait table) lives in platform/engine/detail and only the engine reaches it.
//
// Frame order of Step():
//   time -> input (fed by the host before Step) -> finished asynchronous loads ->
//   Start of newly active behaviours -> fixed steps (FixedUpdate, then the Fixed hooks:
//   physics and its callbacks) -> Update -> routines -> Tween hooks -> Animation hooks ->
//   LateUpdate -> Render hooks -> end-of-frame routines -> deferred destruction ->
//   queued scene loads -> preference-store flush.
#pragma once

#include "platform/engine/Application.h"
#include "platform/engine/FrameHooks.h"
#include "platform/engine/Input.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/ServiceLocator.h"
#include "platform/engine/Time.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Engine {

namespace detail {
class BehaviourRegistry;
class RoutineScheduler;
class WaitTable;
struct RuntimeAccess;
} // namespace detail

class NoRuntimeError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

struct RuntimeConfig {
    std::string dataDir; // persistent data directory; created when missing
    std::string resourceRoot; // folder of packaged resources
    uint32_t seed = 5489u;
    float fixedDeltaTime = 0.02f;
};

class Runtime {
public:
    explicit Runtime(RuntimeConfig config);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The runtime static accessors use; null when none exists.
    static Runtime* Current();
    // The current runtime for a call that cannot go on without one (`call` names it).
    // With none it is misuse: reported, then NoRuntimeError is thrown, which the hook
    // guards log naming the component.
    static Runtime& Require(std::string_view call);

    // Runs one frame with `realDelta` seconds of real time.
    void Step(double realDelta);
    [[nodiscard]] bool inFrame() const { return inFrame_; }

    // Subsystem hooks (physics, tweens, animation, rendering). Fixed hooks run once per
    // fixed step. Returns an id for RemoveHook.
    int AddHook(FramePhase phase, std::function<void()> hook) { return hooks_.Add(phase, std::move(hook)); }
    void RemoveHook(int id) { hooks_.Remove(id); }

    // Platform events.
    void SetPaused(bool paused); // OnApplicationPause to every behaviour, then a prefs flush
    void Quit(); // OnApplicationQuit to every behaviour, then a prefs flush

    SceneManager& scenes() { return *scenes_; }
    TimeState& time() { return time_; }
    InputState& input() { return input_; }
    PreferenceStore& prefs() { return *prefs_; }
    ResourceRegistry& resources() { return *resources_; }
    ApplicationState& app() { return app_; }
    RandomState& random() { return random_; }
    const RuntimeConfig& config() const { return config_; }

    // Per-runtime services (see ServiceLocator). They outlive the scenes, so a component
    // may still reach its service while it is being destroyed.
    template <class T> T& Service() { return services_.Get<T>(); }
    template <class T> T* FindService() { return services_.Find<T>(); }
    template <class T> void SetService(std::shared_ptr<T> service) { services_.Set<T>(std::move(service)); }

    // Live routines of every behaviour.
    [[nodiscard]] size_t routineCount() const;

private:
    friend struct detail::RuntimeAccess;

    RuntimeConfig config_;
    TimeState time_;
    InputState input_;
    ApplicationState app_;
    RandomState random_;
    std::unique_ptr<detail::BehaviourRegistry> behaviours_;
    std::unique_ptr<detail::RoutineScheduler> routines_;
    std::unique_ptr<detail::WaitTable> waits_;
    std::unique_ptr<PreferenceStore> prefs_;
    std::unique_ptr<ResourceRegistry> resources_;
    std::unique_ptr<SceneManager> scenes_;
    ServiceLocator services_;
    FrameHooks hooks_;
    Runtime* previous_ = nullptr;
    bool inFrame_ = false;
};

// RAII build scope (scene builders and Instantiate use it): Awake/OnEnable of the
// components added inside wait until the outermost scope closes.
class BuildScope {
public:
    BuildScope();
    ~BuildScope();
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;

private:
    Runtime* runtime_;
};

} // namespace Engine
