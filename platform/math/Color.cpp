// Colour interpolation.
#include "platform/math/Color.h"

#include <algorithm>

namespace Engine {

// A t outside 0..1 extrapolates, alpha included: a channel going from 0.2 to 0.6 gives 0.8 at t =
// 1.5.
Color Color::LerpUnclamped(const Color& from, const Color& to, float t)
{
    return Color { from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
        from.a + (to.a - from.a) * t };
}

Color Color::Lerp(const Color& from, const Color& to, float t)
{
    return LerpUnclamped(from, to, std::clamp(t, 0.0f, 1.0f));
}

} // namespace Engine
