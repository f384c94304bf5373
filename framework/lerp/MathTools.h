// Stateless numbers the lerp system, sliders, the wheel and the spline target share: the
// clamped range map, the Catmull-Rom spline through a point list and Bezier points.
#pragma once

#include "platform/math/Vector.h"

#include <cstdint>
#include <span>

namespace Engine {
class Transform;
}

namespace Tern::Lerp {

using Engine::Vector3;

class MathTools {
public:
    MathTools() = delete;

    // Maps _v from the input range onto the output range, clamped to the output range. A
    // reversed input range works; an empty one (or a NaN ratio) gives _output_min.
    [[nodiscard]] static float Lerp(float _input_min, float _input_max, float _output_min, float _output_max, float _v);

    // Uniform Catmull-Rom through pts: t = 0 is the second point, t = 1 the second-to-last;
    // the first and last points only shape the ends. With _parent the points are local to it
    // and the result is in world space. Fewer than 4 points are padded by repeating the end
    // points, so 2 or 3 points still give a curve through all of them (1 point: that point,
    // none: zero). t outside 0..1 extrapolates the end segments.
    [[nodiscard]] static Vector3 GetSplinePoint(
        std::span<const Vector3> pts, float t, const Engine::Transform* _parent = nullptr);

    // Quadratic and cubic Bezier points; the parameter is clamped to 0..1.
    [[nodiscard]] static Vector3 GetBezierPoint(const Vector3& start, const Vector3& mid, const Vector3& end, float _t);
    [[nodiscard]] static Vector3 GetBezierPoint(
        const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3, float t);

    // _min <= v <= _max, both ends inclusive.
    [[nodiscard]] static bool Between(float v, float _min, float _max) { return _min <= v && v <= _max; }
    [[nodiscard]] static bool Between(int32_t v, int32_t _min, int32_t _max) { return _min <= v && v <= _max; }
};

// Component-wise product of two vectors.
[[nodiscard]] inline Vector3 Muti(const Vector3& Oper1, const Vector3& Oper2)
{
    return Oper1 * Oper2;
}

} // namespace Tern::Lerp
