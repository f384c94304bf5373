// Activation, life timer and recycling of a pooled object.
#include "framework/resources/PoolNode.h"

#include "framework/resources/PoolGroup.h"
#include "platform/engine/GameObject.h"

namespace TernFramework::Core {

// Runs a pooled object's active life: Acitve starts it, Logic counts it down, and Recycle ends it
// and reports to the group while that still exists.
void PoolNode::Acitve()
{
    gameObject()->SetActive(true);
    leftTime = live;
    if (auto group = manager.lock())
        group->JoinLogic(this);
    OnActive();
    if (leftTime > 0)
        p_status = 1;
}

void PoolNode::Logic(float _deltaTime)
{
    if (p_status != 1)
        return;
    leftTime -= _deltaTime;
    ChildLogic(_deltaTime);
    // With a life of 3 and steps of 0.5, the sixth tick recycles the node, after its last
    // ChildLogic.
    if (leftTime <= 0) {
        p_status = 0;
        Recycle(false);
    }
}

void PoolNode::Recycle(bool _isChangeParent)
{
    StopAllRoutines();
    gameObject()->SetActive(false);
    if (auto group = manager.lock()) {
        group->ExitLogic(this);
        group->Recycle(this, _isChangeParent);
    }
}

} // namespace TernFramework::Core
