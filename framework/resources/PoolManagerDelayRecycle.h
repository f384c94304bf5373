// A queue that spreads recycling over frames: pool nodes posted on Msg_PoolRecyleQueue
// are recycled a batch per frame by LateLogic, at most recyleNumOneFrame of them and
// for no longer than twice the frame's scaled time step, but at least one per pass.
#pragma once

#include "framework/resources/PoolNode.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

#include <cstdint>
#include <deque>
#include <functional>

namespace TernFramework::Core {

class NotifyEvent;

class PoolManagerDelayRecycle : public Engine::Behaviour {
public:
    int32_t recyleNumOneFrame = 50;
    // Weak handles: a node destroyed while it waits is skipped.
    std::deque<Engine::Ref<PoolNode>> recyleQueue;
    // 1 while the queue has work.
    int32_t status = 0;
    // Seconds of real time, read twice per pass to measure the time spent recycling. The
    // engine's work clock by default (the machine's clock in a window; in a headless run
    // the frame's time, so the pass is the same on every machine); tests put a scripted one in.
    std::function<double()> realTime;

    PoolManagerDelayRecycle();

    // Queues the event's object when it is a PoolNode (or a scene object carrying one);
    // anything else is ignored.
    void OnMsg(NotifyEvent* evt);
    // Called once per frame after the frame's other work (wired in the scene).
    void LateLogic();

    void Awake() override;
    void OnDestroy() override;
};

} // namespace TernFramework::Core
