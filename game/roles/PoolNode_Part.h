// A pooled body part that returns to its rest pose whenever the pool hands it out.
#pragma once

#include "framework/resources/PoolNode.h"
#include "platform/engine/Object.h"

namespace Tern::Lerp {
class TernLerpTransform;
}

enum class PartType : int {
    Head = 0,
    Chest = 1,
    Root = 2,
    Effect = 3,
    Cloth = 4,
};

class PoolNode_Part : public TernFramework::Core::PoolNode {
public:
    Engine::Ref<Tern::Lerp::TernLerpTransform> record;

    void OnActive() override;
    // The authoring step: gets or adds the rest-pose record and fills both of its poses
    // with the part's current local pose.
    void RecordRestPose();
};
