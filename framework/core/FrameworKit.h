// The abstract kit: one framework manager and its per-frame tick, built and ticked by
// FrameworkMain in a fixed order.
#pragma once

namespace TernFramework::Core {

class FrameworKit {
public:
    virtual ~FrameworKit() = default;
    virtual void OnInit() = 0;
    virtual void OnUpdate(float deltaTime) = 0;
    // Never called by the root: nothing is torn down.
    virtual void OnDestory() = 0;
};

} // namespace TernFramework::Core
