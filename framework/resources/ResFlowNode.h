// One step of a flow loader: a path, how many instances, the per-frame budget while the
// step runs, and whether the instances fill a pool or go to the flow's caller.
#pragma once

#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"

#include <any>
#include <cstdint>
#include <string>

namespace TernFramework::Core {

class ResFlowNode {
public:
    int32_t count = 0;
    std::string path;
    int32_t frameLoad = 0;
    bool isPoolNode = false;
    // Parent of the pooled objects, or of the delivered scene objects of a non-pool step.
    Engine::Ref<Engine::Transform> poolParent;
    // The scene pool (true) or the persistent pool (false).
    bool isDestoryPool = true;
    // Non-pool steps: deliver copies of a template rather than the template itself.
    bool isInstantiate = true;
    // Handed to IResFlowLoaderCallback::OnObjectLoad with each object of the step.
    std::any data;
};

} // namespace TernFramework::Core
