#include "platform/engine/Runtime.h"

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/SaveHealth.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <unordered_map>

namespace Engine {
namespace {
Runtime* g_current = nullptr;

} // namespace

struct Runtime::RoutineRecord {
    RoutineId id = 0;
    Behaviour* owner = nullptr;
    std::weak_ptr<ObjectLife> ownerLife;
    Routine::Handle handle;
    bool dead = false; // finished or stopped; the frame is destroyed
    bool stopped = false; // stop requested while it was running

    void Kill()
    {
        if (handle) {
            handle.destroy();
            handle = {};
        }
        dead = true;
    }
};

Runtime::Runtime(RuntimeConfig config)
    : config_(std::move(config))
    , random_(config_.seed)
{
    previous_ = g_current;
    g_current = this;
    time_.fixedDeltaTime = config_.fixedDeltaTime;
    app_.persistentDataPath = config_.dataDir;
    if (!config_.dataDir.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(config_.dataDir, ec);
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
    for (auto& r : routines_)
        r->Kill();
    routines_.clear();
    scenes_.reset();
    // Services go in the reverse order of their creation, after every scene object.
    for (auto it = serviceOrder_.rbegin(); it != serviceOrder_.rend(); ++it)
        services_.erase(*it);
    resources_.reset();
    prefs_.reset();
    g_current = previous_;
}

Runtime* Runtime::Current()
{
    return g_current;
}

int Runtime::AddHook(FramePhase phase, std::function<void()> hook)
{
    hooks_.push_back({ nextHookId_, phase, std::make_shared<const std::function<void()>>(std::move(hook)) });
    return nextHookId_++;
}

void Runtime::RemoveHook(int id)
{
    hooks_.erase(std::remove_if(hooks_.begin(), hooks_.end(), [&](const Hook& h) { return h.id == id; }), hooks_.end());
}

void Runtime::RunHooks(FramePhase phase)
{
    // A snapshot: hooks may add or remove hooks. Phases never nest, so one buffer serves.
    hookSnapshot_.clear();
    for (auto& h : hooks_)
        if (h.phase == phase)
            hookSnapshot_.push_back(h.fn);
    for (size_t i = 0; i < hookSnapshot_.size(); ++i)
        if (auto fn = hookSnapshot_[i]; fn && *fn)
            (*fn)();
}

template <class F> void Runtime::ForEachBehaviour(F&& f)
{
    ++behaviourPasses_;
    const size_t count = behaviours_.size();
    for (size_t i = 0; i < count; ++i) {
        Behaviour* b = behaviours_[i];
        if (!b || !b->started_ || !b->enableCalled_ || b->IsDestroying())
            continue;
        try {
            f(*b);
        } catch (...) {
            Log::Error(b->TypeName() + " on '" + b->gameObject()->name() + "' raised: " + DescribeCurrentException());
        }
    }
    --behaviourPasses_;
    if (behaviourPasses_ == 0)
        behaviours_.erase(std::remove(behaviours_.begin(), behaviours_.end(), nullptr), behaviours_.end());
}

void Runtime::Step(double realDelta)
{
    inFrame_ = true;
    time_.Advance(realDelta);
    resources_->CompleteLoads(time_.frameCount);
    scenes_->ProcessPendingLoads();
    scenes_->ProcessAsyncLoads();
    RunHooks(FramePhase::EarlyUpdate);
    RunStarts();

    while (time_.fixedTime + time_.fixedDeltaTime <= time_.time + 1e-9) {
        time_.fixedTime += time_.fixedDeltaTime;
        time_.inFixedStep = true;
        ForEachBehaviour([](Behaviour& b) { b.FixedUpdate(); });
        RunHooks(FramePhase::Fixed);
        time_.inFixedStep = false;
    }

    ForEachBehaviour([](Behaviour& b) { b.Update(); });
    RunRoutines(false);
    RunHooks(FramePhase::Tween);
    RunHooks(FramePhase::Animation);
    ForEachBehaviour([](Behaviour& b) { b.LateUpdate(); });
    RunHooks(FramePhase::Render);
    RunRoutines(true);
    RunHooks(FramePhase::EndOfFrame);
    DestroyQueuedNow();
    scenes_->ProcessPendingLoads();
    if (prefs_->dirty())
        prefs_->Save();
    inFrame_ = false;
}

void Runtime::RunStarts()
{
    // Starts may enable further behaviours; those start in this pass too.
    for (int guard = 0; guard < 64 && !pendingStart_.empty(); ++guard) {
        auto batch = std::move(pendingStart_);
        pendingStart_.clear();
        for (auto& ref : batch) {
            Behaviour* b = ref.Get();
            if (!b || b->started_ || !b->enableCalled_ || b->IsDestroying())
                continue;
            b->started_ = true;
            try {
                b->Start();
            } catch (...) {
                Log::Error(b->TypeName() + " on '" + b->gameObject()->name()
                    + "' raised in Start: " + DescribeCurrentException());
            }
        }
    }
}

void Runtime::RegisterBehaviour(Behaviour* behaviour)
{
    behaviours_.push_back(behaviour);
}

void Runtime::UnregisterBehaviour(Behaviour* behaviour)
{
    auto it = std::find(behaviours_.begin(), behaviours_.end(), behaviour);
    if (it != behaviours_.end())
        *it = nullptr;
    if (behaviourPasses_ == 0)
        behaviours_.erase(std::remove(behaviours_.begin(), behaviours_.end(), nullptr), behaviours_.end());
}

void Runtime::QueueStart(Behaviour* behaviour)
{
    pendingStart_.emplace_back(behaviour);
}

void Runtime::QueueDestroy(Object* object)
{
    pendingDestroy_.emplace_back(object);
}

void Runtime::DestroyQueuedNow()
{
    // OnDestroy may destroy more objects; they go in this pass as well.
    for (int guard = 0; guard < 64 && !pendingDestroy_.empty(); ++guard) {
        auto batch = std::move(pendingDestroy_);
        pendingDestroy_.clear();
        for (auto& ref : batch) {
            Object* object = ref.Get();
            if (!object)
                continue;
            if (auto* go = dynamic_cast<GameObject*>(object)) {
                go->RunDestruction();
                auto owned = go->DetachFromOwner(); // deleted at the end of this scope
            } else {
                DestroyImmediate(object);
            }
        }
    }
}

void Runtime::BeginBuild()
{
    ++buildDepth_;
}

void Runtime::EndBuild()
{
    if (--buildDepth_ > 0)
        return;
    auto deferred = std::move(deferredActivation_);
    deferredActivation_.clear();
    for (auto& ref : deferred)
        if (GameObject* o = ref.Get())
            o->ActivateSubtree();
}

void Runtime::DeferActivation(GameObject* object)
{
    deferredActivation_.emplace_back(object);
}

BuildScope::BuildScope()
{
    Runtime::Current()->BeginBuild();
}
BuildScope::~BuildScope()
{
    Runtime::Current()->EndBuild();
}

void Runtime::SetPaused(bool paused)
{
    app_.isPaused = paused;
    for (size_t i = 0; i < behaviours_.size(); ++i) {
        Behaviour* b = behaviours_[i];
        if (b && b->awoken_ && !b->IsDestroying())
            b->OnApplicationPause(paused);
    }
    if (paused)
        prefs_->Save(true);
}

void Runtime::Quit()
{
    app_.quitRequested = true;
    for (size_t i = 0; i < behaviours_.size(); ++i) {
        Behaviour* b = behaviours_[i];
        if (b && b->awoken_ && !b->IsDestroying())
            b->OnApplicationQuit();
    }
    prefs_->Save(true);
}

// ---- routines ----

RoutineId Runtime::StartRoutine(Behaviour* owner, Routine routine)
{
    if (!routine.Valid())
        return 0;
    auto record = std::make_unique<RoutineRecord>();
    record->id = nextRoutineId_++;
    record->owner = owner;
    record->ownerLife = owner->Life();
    record->handle = routine.Release();
    RoutineRecord* raw = record.get();
    routines_.push_back(std::move(record));
    if (Resume(*raw))
        raw->Kill();
    return raw->id;
}

bool Runtime::Resume(RoutineRecord& record)
{
    RoutineRecord* outer = running_;
    running_ = &record;
    record.handle.resume();
    running_ = outer;
    return record.stopped || record.handle.done();
}

void Runtime::StopRoutine(RoutineId id)
{
    for (auto& r : routines_) {
        if (r->id != id || r->dead)
            continue;
        if (r.get() == running_)
            r->stopped = true;
        else
            r->Kill();
    }
}

void Runtime::StopRoutines(const Behaviour* owner)
{
    for (auto& r : routines_) {
        if (r->owner != owner || r->dead)
            continue;
        if (r.get() == running_)
            r->stopped = true;
        else
            r->Kill();
    }
}

size_t Runtime::routineCount() const
{
    return static_cast<size_t>(std::count_if(routines_.begin(), routines_.end(), [](auto& r) { return !r->dead; }));
}

void Runtime::RunRoutines(bool endOfFrame)
{
    const size_t count = routines_.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineRecord& r = *routines_[i];
        if (r.dead)
            continue;
        if (r.ownerLife.expired() || r.owner->IsDestroying()) {
            r.Kill();
            continue;
        }
        RoutineWait& wait = r.handle.promise().wait;
        bool ready = false;
        switch (wait.kind) {
        case WaitKind::None:
            ready = !endOfFrame;
            break;
        case WaitKind::Scaled:
            ready = !endOfFrame && time_.time + 1e-6 >= wait.resumeAt;
            break;
        case WaitKind::Realtime:
            ready = !endOfFrame && time_.unscaledTime + 1e-6 >= wait.resumeAt;
            break;
        case WaitKind::NextFrame:
            ready = !endOfFrame && time_.frameCount > wait.frame;
            break;
        case WaitKind::EndOfFrame:
            ready = endOfFrame;
            break;
        case WaitKind::Until:
            ready = !endOfFrame && (!wait.until || wait.until());
            break;
        }
        if (!ready)
            continue;
        wait.kind = WaitKind::None;
        if (Resume(r))
            r.Kill();
    }
    if (!running_)
        routines_.erase(
            std::remove_if(routines_.begin(), routines_.end(), [](auto& r) { return r->dead; }), routines_.end());
}

// ---- Routine promise ----

void Routine::promise_type::unhandled_exception()
{
    Log::Error("A routine raised: " + DescribeCurrentException());
}

std::suspend_always Routine::promise_type::await_transform(WaitForSeconds w)
{
    wait = { WaitKind::Scaled, Runtime::Current()->time().time + w.seconds, 0, {} };
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitForSecondsRealtime w)
{
    wait = { WaitKind::Realtime, Runtime::Current()->time().unscaledTime + w.seconds, 0, {} };
    return {};
}

std::suspend_always Routine::promise_type::await_transform(NextFrame)
{
    wait = { WaitKind::NextFrame, 0, Runtime::Current()->time().frameCount, {} };
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitForEndOfFrame)
{
    wait = { WaitKind::EndOfFrame, 0, Runtime::Current()->time().frameCount, {} };
    return {};
}

namespace {
std::unordered_map<uint64_t, std::function<bool()>>& ParkedPredicates()
{
    static std::unordered_map<uint64_t, std::function<bool()>> parked;
    return parked;
}
} // namespace

uint64_t WaitUntil::Park(std::function<bool()> predicate)
{
    static uint64_t next = 1;
    uint64_t ticket = next++;
    ParkedPredicates().emplace(ticket, std::move(predicate));
    return ticket;
}

std::function<bool()> TakeWaitPredicate(uint64_t ticket)
{
    auto& parked = ParkedPredicates();
    auto it = parked.find(ticket);
    if (it == parked.end())
        return nullptr;
    auto fn = std::move(it->second);
    parked.erase(it);
    return fn;
}

std::suspend_always Routine::promise_type::await_transform(WaitUntil w)
{
    wait = { WaitKind::Until, 0, Runtime::Current()->time().frameCount, TakeWaitPredicate(w.ticket) };
    return {};
}

} // namespace Engine
