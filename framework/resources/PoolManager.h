// The pool manager: the scene pool (DestoryPool), emptied when the level scene goes,
// and the persistent pool (DontDestoryPool), which lives as long as the app. Created
// under the framework root by the pool kit, which ticks UsingLogic every frame with the
// unscaled frame time (so life times run on while the game's time scale is 0).
//
// Scene changes: as a scene unloads, the scene pool is cleared (without destroying,
// the objects go with their scene) when its parent belongs to that scene; nodes of
// either pool that live in that scene are forgotten, except that persistent-pool nodes
// still in use there are first recycled back under their parent, so the persistent pool
// keeps its objects even when a caller forgot to return them.
#pragma once

#include "framework/resources/PoolGroup.h"
#include "framework/resources/PoolNode.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace Engine {
class Scene;
class Transform;
} // namespace Engine

namespace TernFramework::Core {

class PoolManager : public Engine::Behaviour {
public:
    // Set by the pool kit (and by Awake when unset); null once the manager is gone.
    static inline Engine::Ref<PoolManager> instance;

    // Both exist from construction; never null.
    std::shared_ptr<PoolGroup> DestoryPool = PoolGroup::Create();
    std::shared_ptr<PoolGroup> DontDestoryPool = PoolGroup::Create();

    // Each operation works on DestoryPool when isDestoryPool is true, else DontDestoryPool.
    [[nodiscard]] PoolGroup& Group(bool isDestoryPool) { return isDestoryPool ? *DestoryPool : *DontDestoryPool; }
    void SetParent(Engine::Transform* _p, bool isDestoryPool = true) { Group(isDestoryPool).SetParent(_p); }
    void LoadRes(std::string_view _path, int32_t _number, bool isDestoryPool = true)
    {
        Group(isDestoryPool).LoadRes(_path, _number);
    }
    [[nodiscard]] PoolNode* Get(std::string_view _path, bool isDestoryPool = true)
    {
        return Group(isDestoryPool).Get(_path);
    }
    void Recycle(PoolNode* _node, bool isDestoryPool = true) { Group(isDestoryPool).Recycle(_node, false); }
    void JoinLogic(PoolNode* node, bool isDestoryPool = true) { Group(isDestoryPool).JoinLogic(node); }
    void ExitLogic(PoolNode* node, bool isDestoryPool = true) { Group(isDestoryPool).ExitLogic(node); }
    void Clear(bool isDestory, bool isDestoryPool = true) { Group(isDestoryPool).Clear(isDestory); }
    // The scene pool's logic, then the persistent pool's.
    void UsingLogic(float deltaTime);

    void Awake() override;
    // Stops this component's delayed routines and its scene-change watch.
    void OnDestroy() override;

private:
    void OnSceneUnloaded(const Engine::Scene& scene);
    int sceneCallback_ = 0;
};

} // namespace TernFramework::Core
