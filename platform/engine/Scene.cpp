/*
 * Holds the registered builders and the loaded scenes, and turns load requests into built scenes.
 * LoadScene and LoadSceneAsync only queue a request; ProcessPendingLoads and ProcessAsyncLoads
 * carry it out later through Perform, which LoadSceneNow calls directly. Perform unloads the old
 * scenes for a Single load, runs the builder, lets the new objects activate and then reports the
 * scene. While this happens building_ and active_ decide, through creationScene, where new root
 * objects go.
 */
#include "platform/engine/Scene.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/detail/BehaviourRegistry.h"
#include "platform/engine/detail/RuntimeAccess.h"

#include <algorithm>

namespace Engine {

Scene::Scene(std::string name, int buildIndex)
    : name_(std::move(name))
    , buildIndex_(buildIndex)
{
}

// Defined here rather than in the header because destroying roots_ needs the complete GameObject
// type.
Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const
{
    std::vector<GameObject*> out;
    out.reserve(roots_.size());
    for (auto& r : roots_)
        out.push_back(r.get());
    return out;
}

SceneManager::SceneManager()
    : keepAlive_(std::make_unique<Scene>("DontDestroyOnLoad", -1))
{
    keepAlive_->loaded_ = true;
    // Objects created before the first load have a home until that load replaces it.
    loaded_.push_back(std::make_unique<Scene>("Untitled", -1));
    loaded_.back()->loaded_ = true;
    active_ = loaded_.back().get();
}

SceneManager::~SceneManager()
{
    // Roots are deleted without lifecycle calls: the process or test is ending.
    loaded_.clear();
    keepAlive_.reset();
}

void SceneManager::Register(std::string name, SceneBuilder builder)
{
    for (auto& entry : registered_)
        if (entry.first == name) {
            // Registering a name again swaps the builder and keeps the build index, so indices
            // already handed out still mean the same scene.
            entry.second = std::move(builder);
            return;
        }
    registered_.emplace_back(std::move(name), std::move(builder));
}

int SceneManager::BuildIndexOf(std::string_view name) const
{
    return Resolve(name);
}

int SceneManager::Resolve(std::string_view name) const
{
    for (size_t i = 0; i < registered_.size(); ++i)
        if (registered_[i].first == name)
            return static_cast<int>(i);
    return -1;
}

void SceneManager::LoadScene(std::string_view name, LoadSceneMode mode)
{
    int index = Resolve(name);
    if (index < 0) {
        Log::Error("Scene '" + std::string(name) + "' couldn't be loaded because it has not been registered");
        return;
    }
    LoadScene(index, mode);
}

void SceneManager::LoadScene(int buildIndex, LoadSceneMode mode)
{
    if (buildIndex < 0 || buildIndex >= static_cast<int>(registered_.size())) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded: no such scene");
        return;
    }
    // The index is checked now and stays valid until the load runs, since registered_ only grows.
    pendingSync_.push_back({ buildIndex, mode, nullptr, Runtime::Current()->time().frameCount });
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode)
{
    int index = Resolve(name);
    if (index < 0) {
        Log::Error("Scene '" + std::string(name) + "' couldn't be loaded because it has not been registered");
        return nullptr;
    }
    return LoadSceneAsync(index, mode);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode)
{
    if (buildIndex < 0 || buildIndex >= static_cast<int>(registered_.size())) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded: no such scene");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>(registered_[static_cast<size_t>(buildIndex)].first);
    pendingAsync_.push_back({ buildIndex, mode, op, Runtime::Current()->time().frameCount });
    return op;
}

void SceneManager::LoadSceneNow(std::string_view name, LoadSceneMode mode)
{
    int index = Resolve(name);
    if (index < 0) {
        Log::Error("Scene '" + std::string(name) + "' couldn't be loaded because it has not been registered");
        return;
    }
    Perform(index, mode);
}

void SceneManager::ProcessPendingLoads()
{
    while (!pendingSync_.empty()) {
        // Taken out of the queue before it runs, because a builder or callback may queue another
        // load and move the vector's elements. Such a load is carried out by this same loop.
        Pending next = pendingSync_.front();
        pendingSync_.erase(pendingSync_.begin());
        Perform(next.index, next.mode);
    }
}

void SceneManager::ProcessAsyncLoads()
{
    const int64_t frame = Runtime::Current()->time().frameCount;
    std::vector<Pending> due;
    for (auto it = pendingAsync_.begin(); it != pendingAsync_.end();) {
        // A load requested in frame 10 is due from frame 11 on, so the caller always has time to
        // add its completed callbacks.
        if (it->requestFrame < frame) {
            due.push_back(*it);
            it = pendingAsync_.erase(it);
        } else {
            ++it;
        }
    }
    // Due loads were collected first, so requests made while these run go to pendingAsync_ without
    // disturbing the walk and wait for a later frame. Finish comes after Perform, so whoever waits
    // on the operation finds the scene built and reported.
    for (auto& p : due) {
        Perform(p.index, p.mode);
        p.op->Finish();
    }
}

void SceneManager::UnloadAll()
{
    // Emptied before any callback or destruction runs: from here the old scenes can't be found
    // through the manager, and with active_ null and nothing being built, objects created
    // meanwhile go to the keep-alive scene instead of one that is going away.
    auto scenes = std::move(loaded_);
    loaded_.clear();
    active_ = nullptr;
    for (auto& scene : scenes) {
        if (scene->buildIndex() >= 0) // the placeholder scene before the first load is not reported
            for (auto& cb : std::vector<Callback>(callbacks_))
                if (cb.unloaded)
                    cb.unloaded(*scene);
        // Every root of the scene runs its destruction before the first is deleted, so they can
        // still reach each other while doing so.
        for (auto& root : scene->roots_)
            root->RunDestruction();
        scene->loaded_ = false;
        scene->roots_.clear();
    }
}

void SceneManager::Perform(int index, LoadSceneMode mode)
{
    Runtime* rt = Runtime::Current();
    if (mode == LoadSceneMode::Single) {
        UnloadAll();
        detail::RuntimeAccess::Behaviours(*rt).DestroyQueuedNow();
    }
    // The index isn't checked here; the callers have done so.
    auto& [name, builder] = registered_[static_cast<size_t>(index)];
    loaded_.push_back(std::make_unique<Scene>(name, index));
    Scene* scene = loaded_.back().get();
    // An additive load leaves the active scene as it is, unless there is none.
    if (mode == LoadSceneMode::Single || !active_)
        active_ = scene;
    // Remembered because a builder may itself call LoadSceneNow; the outer scene must be the
    // building one again afterwards.
    Scene* previousBuilding = building_;
    building_ = scene;
    {
        BuildScope scope;
        if (builder)
            builder(*scene);
        building_ = previousBuilding; // activation at the scope's end may create objects too
    }
    scene->loaded_ = true;
    // Walks a copy, so a callback may add or remove callbacks. One removed during the round still
    // gets this call.
    for (auto& cb : std::vector<Callback>(callbacks_))
        if (cb.loaded)
            cb.loaded(*scene, mode);
}

void SceneManager::SetActiveScene(Scene* scene)
{
    // Null is ignored, and so is a scene whose builder is still running, because loaded_ is set
    // only after that.
    if (scene && scene->isLoaded())
        active_ = scene;
}

Scene* SceneManager::GetSceneAt(size_t index) const
{
    return index < loaded_.size() ? loaded_[index].get() : nullptr;
}

Scene* SceneManager::GetSceneByName(std::string_view name) const
{
    // Additive loads can bring in the same scene twice; the one loaded first is returned. The
    // keep-alive scene isn't searched.
    for (auto& s : loaded_)
        if (s->name() == name)
            return s.get();
    return nullptr;
}

Scene* SceneManager::creationScene() const
{
    if (building_)
        return building_;
    // Null only while UnloadAll is at work or until the next scene is put in place, which is when
    // the keep-alive scene steps in.
    if (active_)
        return active_;
    return keepAlive_.get();
}

int SceneManager::AddSceneLoaded(std::function<void(Scene&, LoadSceneMode)> callback)
{
    // Both kinds of callback share one list and one id counter, so RemoveCallback needs no kind.
    // The empty slot is what the callers test for.
    callbacks_.push_back({ nextCallbackId_, std::move(callback), nullptr });
    return nextCallbackId_++;
}

int SceneManager::AddSceneUnloaded(std::function<void(Scene&)> callback)
{
    callbacks_.push_back({ nextCallbackId_, nullptr, std::move(callback) });
    return nextCallbackId_++;
}

void SceneManager::RemoveCallback(int id)
{
    callbacks_.erase(
        std::remove_if(callbacks_.begin(), callbacks_.end(), [&](const Callback& c) { return c.id == id; }),
        callbacks_.end());
}

std::vector<Scene*> SceneManager::AllScenes() const
{
    std::vector<Scene*> out { keepAlive_.get() };
    for (auto& s : loaded_)
        out.push_back(s.get());
    return out;
}

namespace {
void Visit(GameObject& o, const std::function<void(GameObject&)>& visit)
{
    visit(o);
    for (size_t i = 0; i < o.childCount(); ++i)
        Visit(*o.GetChild(i), visit);
}
} // namespace

void SceneManager::ForEachObject(const std::function<void(GameObject&)>& visit) const
{
    // Each scene's root list is a snapshot taken when its turn comes, so roots added to that scene
    // during its walk are not visited. A parent is visited before its children.
    for (Scene* s : AllScenes())
        for (GameObject* root : s->GetRootGameObjects())
            Visit(*root, visit);
}

} // namespace Engine
