// Scene loads through the engine's scene manager.
#include "framework/core/SceneHelper.h"

#include "framework/core/TaskLogic.h"
#include "framework/core/TernDebug.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"

namespace TernFramework::Core {
namespace {
// Starts scene loads by name or number, replacing the loaded scenes or adding to them. The load
// and add calls only choose a mode and go through Load or LoadAsync, which do nothing further when
// no engine runtime is current, the error having been logged here. An asynchronous load then
// passes its pending operation and callback on to the task logic, which therefore has to exist
// before such a load is started.
Engine::SceneManager* Scenes()
{
    Engine::Runtime* rt = Engine::Runtime::Current();
    if (!rt)
        TernDebug::Error("SceneHelper: no engine runtime");
    return rt ? &rt->scenes() : nullptr;
}

// The engine call has already been made when this runs, so a missing task logic loses the callback
// but does not undo the call.
void HandOver(std::shared_ptr<Engine::AsyncOperation> op, SceneHelper::Callback callback)
{
    if (!TaskLogic::Instance) {
        TernDebug::Error("SceneHelper: asynchronous load started before the task logic exists");
        return;
    }
    TaskLogic::Instance->AddAsyncOperation(std::move(op), std::move(callback));
}

template <class Key> void Load(const Key& key, Engine::LoadSceneMode mode)
{
    if (auto* scenes = Scenes())
        scenes->LoadScene(key, mode);
}

// The manager's result goes on unchecked because AddAsyncOperation ignores a null operation; the
// callback is then dropped without being called.
template <class Key> void LoadAsync(const Key& key, Engine::LoadSceneMode mode, SceneHelper::Callback callback)
{
    if (auto* scenes = Scenes())
        HandOver(scenes->LoadSceneAsync(key, mode), std::move(callback));
}
} // namespace

void SceneHelper::Reload()
{
    auto* scenes = Scenes();
    if (!scenes)
        return;
    if (Engine::Scene* active = scenes->GetActiveScene())
        scenes->LoadScene(active->name(), Engine::LoadSceneMode::Single);
    else
        TernDebug::Error("SceneHelper.Reload: no active scene");
}

void SceneHelper::LoadScene(const std::string& _name)
{
    Load(std::string_view(_name), Engine::LoadSceneMode::Single);
}
void SceneHelper::LoadScene(int _id)
{
    Load(_id, Engine::LoadSceneMode::Single);
}
void SceneHelper::AddScene(const std::string& _name)
{
    Load(std::string_view(_name), Engine::LoadSceneMode::Additive);
}
void SceneHelper::AddScene(int _id)
{
    Load(_id, Engine::LoadSceneMode::Additive);
}

void SceneHelper::LoadSceneAsync(const std::string& _name, Callback callback)
{
    LoadAsync(std::string_view(_name), Engine::LoadSceneMode::Single, std::move(callback));
}
void SceneHelper::LoadSceneAsync(int _id, Callback callback)
{
    LoadAsync(_id, Engine::LoadSceneMode::Single, std::move(callback));
}
void SceneHelper::AddSceneAsync(const std::string& _name, Callback callback)
{
    LoadAsync(std::string_view(_name), Engine::LoadSceneMode::Additive, std::move(callback));
}
void SceneHelper::AddSceneAsync(int _id, Callback callback)
{
    LoadAsync(_id, Engine::LoadSceneMode::Additive, std::move(callback));
}

} // namespace TernFramework::Core
