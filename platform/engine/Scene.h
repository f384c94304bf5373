// Scenes are builder functions registered by name; the build index is the order of
// registration. Loads replace every loaded scene (Single) or add one (Additive), at
// once or asynchronously. Objects moved to the keep-alive scene survive every load.
#pragma once

#include "platform/engine/detail/Completion.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class GameObject;

class Scene {
public:
    Scene(std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    [[nodiscard]] const std::string& name() const { return name_; }
    [[nodiscard]] int buildIndex() const { return buildIndex_; }
    [[nodiscard]] bool isLoaded() const { return loaded_; }
    [[nodiscard]] std::vector<GameObject*> GetRootGameObjects() const;
    [[nodiscard]] size_t rootCount() const { return roots_.size(); }

private:
    friend class GameObject;
    friend class SceneManager;
    friend class Transform;
    std::string name_;
    int buildIndex_;
    bool loaded_ = false;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

enum class LoadSceneMode { Single, Additive };

// A pending asynchronous load. isDone turns true in a later frame, when the scene has
// been built; then the completed callbacks run once, in the order they were added.
class AsyncOperation : public detail::Completion<AsyncOperation> {
public:
    explicit AsyncOperation(std::string sceneName = {})
        : Completion("loading scene '" + sceneName + "'")
    {
    }
    [[nodiscard]] float progress() const { return isDone() ? 1.0f : 0.0f; }

private:
    friend class SceneManager;
    using Completion::Finish;
};

using SceneBuilder = std::function<void(Scene&)>;

class SceneManager {
public:
    SceneManager();
    ~SceneManager();

    // Registration order gives the build index (0, 1, ...).
    void Register(std::string name, SceneBuilder builder);
    [[nodiscard]] int BuildIndexOf(std::string_view name) const;
    [[nodiscard]] size_t sceneCountInBuildSettings() const { return registered_.size(); }
    [[nodiscard]] std::string SceneNameAt(size_t buildIndex) const
    {
        return buildIndex < registered_.size() ? registered_[buildIndex].first : std::string();
    }

    // Synchronous loads take effect at the end of the current frame (or at the start of
    // the next frame when called between frames). Unknown names are logged and ignored.
    void LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    void LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    // Completes in a later frame; returns null (and logs) for an unknown scene.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    // Builds a scene at once, outside the frame order: for boot and tests.
    void LoadSceneNow(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);

    [[nodiscard]] Scene* GetActiveScene() const { return active_; }
    void SetActiveScene(Scene* scene);
    [[nodiscard]] size_t sceneCount() const { return loaded_.size(); }
    [[nodiscard]] Scene* GetSceneAt(size_t index) const;
    [[nodiscard]] Scene* GetSceneByName(std::string_view name) const;
    [[nodiscard]] Scene& keepAlive() { return *keepAlive_; }
    // Where new root objects go: the scene being built, else the active scene.
    [[nodiscard]] Scene* creationScene() const;

    using SceneCallback = std::function<void(Scene&, LoadSceneMode)>;
    // Callbacks receive each newly loaded scene; unloaded scenes are reported just
    // before their objects are destroyed.
    int AddSceneLoaded(std::function<void(Scene&, LoadSceneMode)> callback);
    int AddSceneUnloaded(std::function<void(Scene&)> callback);
    void RemoveCallback(int id);

    // Visits every object of every loaded scene (and the keep-alive scene), depth first.
    void ForEachObject(const std::function<void(GameObject&)>& visit) const;
    [[nodiscard]] std::vector<Scene*> AllScenes() const; // keep-alive first

    // Frame-loop entry points.
    void ProcessPendingLoads(); // synchronous loads queued this frame
    void ProcessAsyncLoads(); // asynchronous loads due this frame

private:
    struct Pending {
        int index;
        LoadSceneMode mode;
        std::shared_ptr<AsyncOperation> op; // null for a synchronous load
        int64_t requestFrame;
    };
    void Perform(int index, LoadSceneMode mode);
    void UnloadAll();
    int Resolve(std::string_view name) const;

    std::vector<std::pair<std::string, SceneBuilder>> registered_;
    std::vector<std::unique_ptr<Scene>> loaded_;
    std::unique_ptr<Scene> keepAlive_;
    Scene* active_ = nullptr;
    Scene* building_ = nullptr;
    std::vector<Pending> pendingSync_;
    std::vector<Pending> pendingAsync_;
    struct Callback {
        int id;
        std::function<void(Scene&, LoadSceneMode)> loaded;
        std::function<void(Scene&)> unloaded;
    };
    std::vector<Callback> callbacks_;
    int nextCallbackId_ = 1;
};

} // namespace Engine
