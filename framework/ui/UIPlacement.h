// Components that size or place UI against the screen, world objects or the camera, and
// the off-screen model stage that lets a screen show a 3D character.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/math/Vector.h"

#include <functional>
#include <memory>
#include <vector>

namespace Engine {
class Camera;
class RectTransform;
class Texture2D;
class Transform;
} // namespace Engine

namespace TernFramework::Core {

class PoolNode;

// Stretches the panel down to the top of `bottomPadding` when it is shorter.
class UIHeightFix : public Engine::Behaviour {
public:
    Engine::Ref<Engine::RectTransform> bottomPadding;
    void Start() override;
};

// Points the first canvas below it at the framework's screen size, matching height on
// screens relatively wider than the reference and width otherwise.
class CanvasAdapter : public Engine::Behaviour {
public:
    void Awake() override;
};

// Turns each target towards the camera's view plane, after all updates.
class FaceToUI : public Engine::Behaviour {
public:
    std::vector<Engine::Ref<Engine::Transform>> targets;
    Engine::Ref<Engine::Transform> camera;

    void Awake() override;
    void LateUpdate() override;
};

// Keeps `uiNode` over this object's place on the screen.
class PositionSyncUI : public Engine::Behaviour {
public:
    Engine::Ref<Engine::RectTransform> uiNode;
    Engine::Vector3 offset { 0, 0, 0 }; // reference-resolution units
    Engine::Ref<Engine::Camera> camera;
    float scaleFactor = 1.0f;

    void Start() override;
    void LateUpdate() override;
};

// The model stage: nodes placed under RenderSpace are filmed by the stage camera (which
// sees only StageLayer) into a texture that a screen shows.
class UIObjectRender : public Engine::Behaviour {
public:
    static inline Engine::Ref<UIObjectRender> I;
    static constexpr int StageLayer = 28;
    // Whether a node is a character (whose parts go on the stage layer). The game points
    // it at its character controller; unset, no node is.
    static inline std::function<bool(PoolNode&)> IsCharacterNode;

    Engine::Ref<Engine::Transform> RenderSpace;

    void RenderTarget(PoolNode* node);
    // Returns the node to its pool.
    void RemoveTarget(PoolNode* node);

    // What the stage camera films (a camera below this object with a target texture);
    // null when the stage has none.
    [[nodiscard]] std::shared_ptr<Engine::Texture2D> StageTexture();

    // A second stage destroys itself, so the first stays the stage.
    void Awake() override;
};

} // namespace TernFramework::Core
