// Quadratic Bezier placement in world and local space.
#include "framework/lerp/TernLerpBezier.h"

#include "platform/engine/Transform.h"

namespace Tern::Lerp {

// Moves a transform along a quadratic Bezier curve. Awake falls back to this component's own
// transform when no target is linked, and both _Lerp variants share CalcPoint, differing only in
// the space they write.
void TernLerpBezier::Awake()
{
    if (!target)
        target = transform();
    TernLerpBase::Awake();
}

Engine::Vector3 TernLerpBezier::CalcPoint(
    const Engine::Vector3& p0, const Engine::Vector3& p1, const Engine::Vector3& p2, float t)
{
    const float u = 1.0f - t;
    // For values 0, 4, 0 at t = 0.5, a and b are both 2, so the curve passes at 2, half-way to the
    // control value.
    const Engine::Vector3 a = p0 * u + p1 * t;
    const Engine::Vector3 b = p1 * u + p2 * t;
    return a * u + b * t;
}

void TernLerpBezier::_Lerp(float _per)
{
    if (Engine::Transform* moved = target.Get())
        moved->SetPosition(transform()->TransformPoint(CalcPoint(start, control, end, _per)));
}

void TernLerpLocalBezier::_Lerp(float _per)
{
    if (Engine::Transform* moved = target.Get())
        moved->SetLocalPosition(CalcPoint(start, control, end, _per));
}

} // namespace Tern::Lerp
