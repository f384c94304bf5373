// The pooled object a character lives on.
#pragma once

#include "framework/resources/PoolNode.h"
#include "platform/engine/Object.h"

#include <vector>

namespace Engine {
class Renderer;
}
class RoleController;

class PoolNode_Role : public TernFramework::Core::PoolNode {
public:
    Engine::Ref<RoleController> controller;
    std::vector<Engine::Ref<Engine::Renderer>> renderers;

    PoolNode_Role();
    void Awake() override;
    void OnActive() override;
    void Recycle(bool _isChangeParent) override;
    // 0 in the level, 28 when a screen shows the model on its own stage.
    void SetRenderLayer(int layer);
};
