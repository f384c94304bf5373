// The engine's context: scenes, time, input, preferences, resources, routines and the
// frame loop. One Runtime exists at a time (hosts and test fixtures create it); the
// static accessors (Time, Input, PlayerPrefs, ...) read the current one.
//
// Frame order of Step():
//   time -> input (fed by the host before Step) -> finished asynchronous loads ->
//   Start of newly active behaviours -> fixed steps (FixedUpdate, then the Fixed hooks:
//   physics and its callbacks) -> Update -> routines -> Tween hooks -> Animation hooks ->
//   LateUpdate -> Render hooks -> end-of-frame routines -> deferred destruction ->
//   queued scene loads -> preference-store flush.
#pragma once

#include "platform/engine/Application.h"
#include "platform/engine/Input.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Engine {

class Behaviour;
class GameObject;
class Object;

enum class FramePhase { EarlyUpdate, Fixed, Tween, Animation, Render, EndOfFrame, Count };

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

    // Runs one frame with `realDelta` seconds of real time.
    void Step(double realDelta);
    [[nodiscard]] bool inFrame() const { return inFrame_; }

    // Subsystem hooks (physics, tweens, animation, rendering). Fixed hooks run once per
    // fixed step. Returns an id for RemoveHook.
    int AddHook(FramePhase phase, std::function<void()> hook);
    void RemoveHook(int id);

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

    // Per-runtime services of the subsystems above the core (physics world, tween
    // manager, render settings, audio). Made on first use; they outlive the scenes, so a
    // component may still reach its service while it is being destroyed.
    template <class T> T& Service()
    {
        auto it = services_.find(std::type_index(typeid(T)));
        if (it == services_.end()) {
            auto made = std::shared_ptr<T>(new T());
            T& ref = *made;
            services_.emplace(std::type_index(typeid(T)), std::move(made));
            serviceOrder_.push_back(std::type_index(typeid(T)));
            return ref;
        }
        return *static_cast<T*>(it->second.get());
    }
    template <class T> T* FindService()
    {
        auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
    }
    template <class T> void SetService(std::shared_ptr<T> service)
    {
        auto key = std::type_index(typeid(T));
        if (services_.find(key) == services_.end())
            serviceOrder_.push_back(key);
        services_[key] = std::move(service);
    }

    // Routine scheduling (used by Behaviour).
    RoutineId StartRoutine(Behaviour* owner, Routine routine);
    void StopRoutine(RoutineId id);
    void StopRoutines(const Behaviour* owner);
    [[nodiscard]] size_t routineCount() const;

    // Object bookkeeping (used by GameObject and Behaviour).
    void RegisterBehaviour(Behaviour* behaviour);
    void UnregisterBehaviour(Behaviour* behaviour);
    void QueueStart(Behaviour* behaviour);
    void QueueDestroy(Object* object);
    void DestroyQueuedNow();
    // While a build scope is open, Awake/OnEnable of new components wait until it closes.
    void BeginBuild();
    void EndBuild();
    [[nodiscard]] bool building() const { return buildDepth_ > 0; }
    void DeferActivation(GameObject* object);

private:
    struct RoutineRecord;
    void RunStarts();
    void RunRoutines(bool endOfFrame);
    void RunHooks(FramePhase phase);
    template <class F> void ForEachBehaviour(F&& f);
    bool Resume(RoutineRecord& record);

    RuntimeConfig config_;
    TimeState time_;
    InputState input_;
    ApplicationState app_;
    RandomState random_;
    std::unique_ptr<PreferenceStore> prefs_;
    std::unique_ptr<ResourceRegistry> resources_;
    std::unique_ptr<SceneManager> scenes_;
    std::unordered_map<std::type_index, std::shared_ptr<void>> services_;
    std::vector<std::type_index> serviceOrder_;
    Runtime* previous_ = nullptr;
    bool inFrame_ = false;

    std::vector<Behaviour*> behaviours_; // creation order; null slots compacted after passes
    int behaviourPasses_ = 0;
    std::vector<Ref<Behaviour>> pendingStart_;
    std::vector<Ref<Object>> pendingDestroy_;
    int buildDepth_ = 0;
    std::vector<Ref<GameObject>> deferredActivation_;

    struct Hook {
        int id;
        FramePhase phase;
        // Shared so that a phase's snapshot copies pointers, not the callables (whose
        // captures would be heap-allocated again every frame).
        std::shared_ptr<const std::function<void()>> fn;
    };
    std::vector<Hook> hooks_;
    std::vector<std::shared_ptr<const std::function<void()>>> hookSnapshot_; // reused each phase
    int nextHookId_ = 1;

    std::vector<std::unique_ptr<RoutineRecord>> routines_;
    RoutineId nextRoutineId_ = 1;
    RoutineRecord* running_ = nullptr;
};

// RAII build scope (scene builders and Instantiate use it).
class BuildScope {
public:
    BuildScope();
    ~BuildScope();
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;
};

} // namespace Engine
