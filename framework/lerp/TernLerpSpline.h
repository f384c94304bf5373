// Spline target: a transform moved along the Catmull-Rom spline through points given in this
// component's local space, from the second point (progress 0) to the second-to-last (1).
#pragma once

#include "framework/lerp/TernLerpBase.h"
#include "platform/math/Vector.h"

#include <vector>

namespace Engine {
class Transform;
}

namespace Tern::Lerp {

class TernLerpSpline : public TernLerpBase {
public:
    // Starts with two zero points; a usable spline needs at least four.
    std::vector<Engine::Vector3> points { Engine::Vector3(0.0f), Engine::Vector3(0.0f) };
    Engine::Ref<Engine::Transform> target; // linked: this component's own transform

    void Awake() override;
    void _Lerp(float _per) override;
};

} // namespace Tern::Lerp
