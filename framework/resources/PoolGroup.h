// A pool group: pooled copies of templates keyed by resource path, kept as children of
// one parent while free, handed out with Get and taken back with Recycle. It fills itself
// through the resource manager (it is the requests' callback) and never creates objects
// on demand. The pool manager holds two: the scene pool and the persistent pool.
//
// Nodes are held as weak handles: a pooled object destroyed by anyone else is skipped
// and dropped, never handed out. Main thread only.
#pragma once

#include "framework/resources/IResLoadCallback.h"
#include "framework/resources/detail/WalkList.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class Scene;
}

namespace TernFramework::Core {

class PoolNode;

class PoolGroup final : public IResLoadCallback, public std::enable_shared_from_this<PoolGroup> {
public:
    using NodeList = std::vector<Engine::Ref<PoolNode>>;

    // Groups are shared: nodes and pending requests hold them weakly.
    [[nodiscard]] static std::shared_ptr<PoolGroup> Create();

    // Where free objects are kept.
    Engine::Ref<Engine::Transform> parent;
    // A path has both a free and a using list, or neither.
    std::map<std::string, NodeList, std::less<>> freeData;
    std::map<std::string, NodeList, std::less<>> usingData;
    // Nodes whose per-frame logic runs, in joining order.
    detail::WalkList<Engine::Ref<PoolNode>> logicData;

    void SetParent(Engine::Transform* _p);
    // Requests _number copies of the template at _path; needs a parent (else an error
    // line and nothing is requested).
    void LoadRes(std::string_view _path, int32_t _number);
    // One delivered copy: adopted as a free node under the parent. A delivery that is not
    // a scene object only makes the path known. A copy arriving after the group lost its
    // parent (cleared, or the parent's scene went) is destroyed.
    void OnLoad(const std::string& path, const NotifyObject& _obj, const std::any& _data) override;

    // The first free node of the path, activated; null when the path was never loaded
    // or has no free node left.
    [[nodiscard]] PoolNode* Get(std::string_view _path);
    // Back to the free list (once, however often it is recycled); does not deactivate
    // the object (PoolNode::Recycle does). Unknown paths are ignored.
    void Recycle(PoolNode* _node, bool ChangeParent);
    // Every node handed out, through its virtual Recycle; afterwards none is in use.
    void RecycleUsing(bool ChangeParent);
    // PoolNode::Logic of every node in logicData, in order, with the unscaled frame time.
    // A node leaving during the pass does not make the pass skip the next one; nodes
    // joining during the pass are reached in it.
    void UsingLogic(float deltaTime);
    void JoinLogic(PoolNode* node);
    void ExitLogic(PoolNode* node);
    // Forgets every node and path and unsets the parent; with isDestory the objects of
    // free and used nodes are destroyed, else they are left to their scene.
    void Clear(bool isDestory);

    // Live nodes free / in use for a path.
    [[nodiscard]] size_t FreeCount(std::string_view _path) const;
    [[nodiscard]] size_t UsingCount(std::string_view _path) const;

    // Called as a scene goes, before its objects are destroyed: nodes of that scene are
    // forgotten, and a parent in it is unset. With rescueUsing, nodes in use in that
    // scene are first recycled back under the parent when the parent lives elsewhere.
    void ForgetScene(const Engine::Scene& scene, bool rescueUsing);

    [[nodiscard]] std::weak_ptr<const void> ReceiverLife() const override { return weak_from_this(); }

private:
    PoolGroup() = default;
    void Forget(PoolNode* node);
};

} // namespace TernFramework::Core
