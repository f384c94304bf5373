// The delayed-recycle queue: bus intake and the time-boxed per-frame pass.
#include "framework/resources/PoolManagerDelayRecycle.h"

#include "framework/core/NotifacitionManager.h"
#include "framework/core/NotifyEvent.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

#include <algorithm>

namespace TernFramework::Core {

// Spreads pool recycling over frames. OnMsg, registered on the bus from Awake until OnDestroy,
// appends posted nodes and sets status to 1. LateLogic takes them from the front until its count
// or time limit stops it, leaving the rest for the next call.
PoolManagerDelayRecycle::PoolManagerDelayRecycle()
    : realTime([] { return Engine::Time::workSeconds(); })
{
}

void PoolManagerDelayRecycle::Awake()
{
    NotifacitionManager::AddObserver(
        NotifyType::Msg_PoolRecyleQueue, EventListenerDelegate(this, &PoolManagerDelayRecycle::OnMsg));
}

void PoolManagerDelayRecycle::OnDestroy()
{
    NotifacitionManager::RemoveObserver(
        NotifyType::Msg_PoolRecyleQueue, EventListenerDelegate(this, &PoolManagerDelayRecycle::OnMsg));
}

void PoolManagerDelayRecycle::OnMsg(NotifyEvent* evt)
{
    if (!evt)
        return;
    PoolNode* node = evt->GameObj.As<PoolNode>();
    if (!node)
        if (auto* object = evt->GameObj.As<Engine::GameObject>())
            node = object->GetComponent<PoolNode>();
    if (!node)
        return;
    status = 1;
    recyleQueue.push_back(node);
}

void PoolManagerDelayRecycle::LateLogic()
{
    if (status != 1)
        return;
    // Clamping first keeps a negative limit from becoming a huge unsigned value. With 120 queued
    // and a limit of 50, n is 50; with n at 0, one node still goes, because the test follows the
    // recycle.
    const size_t n = std::min(recyleQueue.size(), static_cast<size_t>(std::max(recyleNumOneFrame, 0)));
    const double dt = Engine::Time::deltaTime();
    const double start = realTime ? realTime() : 0.0;
    size_t recycled = 0;
    while (!recyleQueue.empty()) {
        Engine::Ref<PoolNode> ref = recyleQueue.front();
        recyleQueue.pop_front();
        PoolNode* node = ref.Get();
        // Skipped entries don't count towards n.
        if (!node)
            continue; // destroyed while waiting
        node->Recycle(false);
        ++recycled;
        if (recycled >= n)
            break;
        // At a step of 0.02 s the pass stops after 0.04 s; at time scale 0 it stops after one
        // node.
        if (realTime && realTime() - start >= 2.0 * dt)
            break;
    }
    status = recyleQueue.empty() ? 0 : 1;
}

} // namespace TernFramework::Core
