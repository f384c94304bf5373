// Transform targets: position, rotation and scale between two poses, in world or local space;
// the UI variant moves the anchored position instead of the position.
#pragma once

#include "framework/lerp/TernLerpBase.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector.h"

#include <array>
#include <cstdint>

namespace Engine {
class RectTransform;
}

namespace Tern::Lerp {

enum class TernLerpTransformType : int32_t {
    Position = 0, // world position (UI: nothing)
    PositionLocal = 1, // local position (UI: nothing)
    Rotation = 2, // world rotation
    RotationLocal = 3, // local rotation
    Scale = 4, // local scale
    TransAll = 5, // world position (UI: anchored), world rotation, local scale
    TransAllLocal = 6, // local position (UI: anchored), local rotation, local scale
    AnchoredPosition = 7, // anchored position (3D: nothing)
};

// Entry 0 of each pair is the state at progress 0, entry 1 at progress 1. The default mode
// clamps the progress to 0..1; with isValueCurve positions and scales extrapolate and the
// rotation uses the unclamped interpolation, so curves may overshoot.
class TernLerpTransform : public TernLerpBase {
public:
    TernLerpTransformType type = TernLerpTransformType::Position;
    std::array<Engine::Vector3, 2> moveData { Engine::Vector3(0.0f), Engine::Vector3(0.0f) };
    std::array<Engine::Vector3, 2> scaleData { Engine::Vector3(1.0f), Engine::Vector3(1.0f) };
    std::array<Engine::Quaternion, 2> rotationData { Engine::Quaternion(1, 0, 0, 0), Engine::Quaternion(1, 0, 0, 0) };

    void _Lerp(float _per) override;
    void _LerpCurve(float _per);
    void _LerpNoCurve(float _per);

private:
    void Apply(float t, bool clamped);
};

class TernLerpRectTransform : public TernLerpBase {
public:
    TernLerpTransformType type = TernLerpTransformType::AnchoredPosition;
    std::array<Engine::Vector2, 2> moveData { Engine::Vector2(0.0f), Engine::Vector2(0.0f) };
    std::array<Engine::Vector3, 2> scaleData { Engine::Vector3(1.0f), Engine::Vector3(1.0f) };
    std::array<Engine::Quaternion, 2> rotationData { Engine::Quaternion(1, 0, 0, 0), Engine::Quaternion(1, 0, 0, 0) };

    void _Lerp(float _per) override;
    void _LerpCurve(float _per);
    void _LerpNoCurve(float _per);

private:
    void Apply(float t, bool clamped);
    bool warned_ = false; // the missing RectTransform is reported once
};

} // namespace Tern::Lerp
