// World placement on the component's spline.
#include "framework/lerp/TernLerpSpline.h"

#include "framework/lerp/MathTools.h"
#include "platform/engine/Transform.h"

namespace Tern::Lerp {

void TernLerpSpline::Awake()
{
    if (!target)
        target = transform();
    TernLerpBase::Awake();
}

void TernLerpSpline::_Lerp(float _per)
{
    // The points are read relative to this component's own transform, even when target is another
    // one, and the result is written in world space.
    if (Engine::Transform* moved = target.Get())
        moved->SetPosition(MathTools::GetSplinePoint(points, _per, transform()));
}

} // namespace Tern::Lerp
