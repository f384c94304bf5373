/*
 * Keeps callbacks registered per frame phase and runs those of one phase in the order they were
 * added. Add returns the id that Remove needs. An exception from one hook is logged with the phase
 * name, and the remaining hooks still run.
 */
#include "platform/engine/FrameHooks.h"

#include "platform/engine/Log.h"

#include <algorithm>
#include <string>

namespace Engine {

const char* FramePhaseName(FramePhase phase)
{
    switch (phase) {
    case FramePhase::EarlyUpdate:
        return "EarlyUpdate";
    case FramePhase::Fixed:
        return "Fixed";
    case FramePhase::Tween:
        return "Tween";
    case FramePhase::Animation:
        return "Animation";
    case FramePhase::Render:
        return "Render";
    case FramePhase::EndOfFrame:
        return "EndOfFrame";
    case FramePhase::Count:
        break;
    }
    return "?";
}

int FrameHooks::Add(FramePhase phase, std::function<void()> hook)
{
    // Shared ownership lets the snapshot in Run keep a function alive even when the hook removes
    // itself while running.
    hooks_.push_back({ nextId_, phase, std::make_shared<const std::function<void()>>(std::move(hook)) });
    return nextId_++;
}

void FrameHooks::Remove(int id)
{
    hooks_.erase(std::remove_if(hooks_.begin(), hooks_.end(), [&](const Hook& h) { return h.id == id; }), hooks_.end());
}

void FrameHooks::Run(FramePhase phase)
{
    // A snapshot: hooks may add or remove hooks. Phases never nest, so one buffer serves.
    snapshot_.clear();
    for (auto& h : hooks_)
        if (h.phase == phase)
            snapshot_.push_back(h.fn);
    // If hook 1 removes hook 2 of the same phase, 2 still runs in this pass; a hook added by 1
    // waits for the next Run of its phase.
    for (size_t i = 0; i < snapshot_.size(); ++i) {
        const auto& fn = snapshot_[i];
        if (!fn || !*fn)
            continue;
        try {
            (*fn)();
        } catch (...) {
            Log::Error(std::string("A ") + FramePhaseName(phase) + " hook raised: " + DescribeCurrentException());
        }
    }
}

} // namespace Engine
