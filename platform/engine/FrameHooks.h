// The per-phase hooks of the subsystems above the core (physics, tweens, animation,
// rendering). Hooks of a phase run in the order they were added; a hook that throws is
// logged and the phase goes on.
#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace Engine {

enum class FramePhase { EarlyUpdate, Fixed, Tween, Animation, Render, EndOfFrame, Count };

const char* FramePhaseName(FramePhase phase);

class FrameHooks {
public:
    // Returns an id for Remove.
    int Add(FramePhase phase, std::function<void()> hook);
    void Remove(int id);
    void Run(FramePhase phase);

private:
    struct Hook {
        int id;
        FramePhase phase;
        // Shared so that a phase's snapshot copies pointers, not the callables (whose
        // captures would be heap-allocated again every frame).
        std::shared_ptr<const std::function<void()>> fn;
    };
    std::vector<Hook> hooks_;
    std::vector<std::shared_ptr<const std::function<void()>>> snapshot_; // reused each phase
    int nextId_ = 1;
};

} // namespace Engine
