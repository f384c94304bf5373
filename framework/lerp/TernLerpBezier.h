// Bezier targets: a transform moved along a quadratic Bezier of three points given in this
// component's local space (world result), or taken directly as local coordinates.
#pragma once

#include "framework/lerp/TernLerpBase.h"
#include "platform/math/Vector.h"

namespace Engine {
class Transform;
}

namespace Tern::Lerp {

class TernLerpBezier : public TernLerpBase {
public:
    Engine::Vector3 start { 0.0f };
    Engine::Vector3 control { 0.0f };
    Engine::Vector3 end { 0.0f };
    Engine::Ref<Engine::Transform> target; // linked: this component's own transform

    void Awake() override;
    // target's world position: the curve's point taken through this component's transform.
    void _Lerp(float _per) override;
    // u^2 p0 + 2ut p1 + t^2 p2 with u = 1 - t; t is not clamped, so the parabola continues
    // outside 0..1.
    [[nodiscard]] static Engine::Vector3 CalcPoint(
        const Engine::Vector3& p0, const Engine::Vector3& p1, const Engine::Vector3& p2, float t);
};

class TernLerpLocalBezier : public TernLerpBezier {
public:
    // target's local position: the curve's point as local coordinates.
    void _Lerp(float _per) override;
};

} // namespace Tern::Lerp
