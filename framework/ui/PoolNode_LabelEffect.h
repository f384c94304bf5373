// A pooled floating text: over the node's life its lerp animation runs once, and when the
// node is recycled its action (if any) runs first.
#pragma once

#include "framework/resources/PoolNode.h"
#include "platform/engine/Object.h"

#include <functional>

namespace Engine {
class Label;
}

namespace Tern::Lerp {
class TernLerpBase;
}

namespace TernFramework::Core {

class PoolNode_LabelEffect : public PoolNode {
public:
    Engine::Ref<Engine::Label> text; // found below the node when unset
    Engine::Ref<Tern::Lerp::TernLerpBase> lerp;
    std::function<void()> action;

    void SetCallback(std::function<void()> callback) { action = std::move(callback); }

    void Awake() override;
    void ChildLogic(float _deltaTime) override;
    void Recycle(bool _isChangeParent) override;
};

} // namespace TernFramework::Core
