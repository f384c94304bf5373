// A chain of callbacks separated by delays: each node waits its `time` (scaled seconds) after
// the previous node's call, so nodes with time 0 fire together with their predecessor.
#pragma once

#include "framework/core/CallbackList.h"
#include "platform/engine/Component.h"

#include <cstdint>
#include <memory>
#include <vector>

struct TimeLineEventNode {
    float time = 0.0f; // delay after the previous node (after Begin for the first)
    std::unique_ptr<TernFramework::Core::CallbackList> mEvent; // null: nothing to call
};

class TimeLineEvent : public Engine::Behaviour {
public:
    std::vector<TimeLineEventNode> events;
    int32_t id = 0; // next node
    float nextTime = 0.0f; // its delay

    void Awake() override;
    // Starts the chain from the first node. A chain still waiting is abandoned, so one Begin
    // runs one chain.
    void Begin();
    void Step();
    void FrameEvent();
    void EndOnce();

private:
    uint32_t chain_ = 0; // Begin count; a delayed step of an older chain does nothing
};
