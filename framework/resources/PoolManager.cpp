// The two pool groups' per-frame tick and their handling of scene changes.
#include "framework/resources/PoolManager.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"

namespace TernFramework::Core {

// Drives both pool groups: UsingLogic ticks their nodes, and a scene-unload callback, registered
// in Awake and removed in OnDestroy, lets them drop what goes with a scene.
void PoolManager::UsingLogic(float deltaTime)
{
    DestoryPool->UsingLogic(deltaTime);
    DontDestoryPool->UsingLogic(deltaTime);
}

void PoolManager::Awake()
{
    if (!instance)
        instance = this;
    Engine::Runtime* runtime = Engine::Runtime::Current();
    // An id of 0 means no callback is registered, so a repeated Awake does not register a second
    // one.
    if (!runtime || sceneCallback_ != 0)
        return;
    // The callback captures a raw this, so it checks the life token before using the manager.
    std::weak_ptr<const void> life = LifeToken();
    sceneCallback_ = runtime->scenes().AddSceneUnloaded([this, life](Engine::Scene& scene) {
        if (!life.expired())
            OnSceneUnloaded(scene);
    });
}

void PoolManager::OnDestroy()
{
    StopAllRoutines();
    if (sceneCallback_ != 0)
        if (Engine::Runtime* runtime = Engine::Runtime::Current())
            runtime->scenes().RemoveCallback(sceneCallback_);
    sceneCallback_ = 0;
    if (instance == this)
        instance = nullptr;
}

void PoolManager::OnSceneUnloaded(const Engine::Scene& scene)
{
    if (Engine::Transform* parent = DestoryPool->parent.Get(); parent && parent->gameObject()->scene() == &scene)
        DestoryPool->Clear(false);
    // After a Clear this finds nothing left; it matters when the pool's parent lives in another
    // scene but some of its nodes were in this one.
    DestoryPool->ForgetScene(scene, false);
    DontDestoryPool->ForgetScene(scene, true);
}

} // namespace TernFramework::Core
