// Scene loading for framework and game code. Replacing loads take effect at the end of
// the frame; the asynchronous ones hand their pending operation to the task logic,
// which calls the callback once the scene is built.
#pragma once

#include <functional>
#include <string>

namespace Engine {
class AsyncOperation;
}

namespace TernFramework::Core {

class SceneHelper {
public:
    using Callback = std::function<void(Engine::AsyncOperation&)>;

    // The active scene again, by name, replacing all loaded scenes.
    static void Reload();
    static void LoadScene(const std::string& _name);
    static void LoadScene(int _id);
    static void AddScene(const std::string& _name);
    static void AddScene(int _id);
    static void LoadSceneAsync(const std::string& _name, Callback callback);
    static void LoadSceneAsync(int _id, Callback callback);
    static void AddSceneAsync(const std::string& _name, Callback callback);
    static void AddSceneAsync(int _id, Callback callback);
};

} // namespace TernFramework::Core
