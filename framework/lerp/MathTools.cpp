// Range map, spline and Bezier evaluation.
#include "framework/lerp/MathTools.h"

#include "platform/engine/Transform.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Tern::Lerp {

// Computes range maps, spline points and Bezier points without keeping state. The range map turns
// the value into a ratio held to 0..1 and rescales it. The spline picks four neighbouring points
// and blends them, while the Bezier functions interpolate repeatedly between their points.
float MathTools::Lerp(float _input_min, float _input_max, float _output_min, float _output_max, float _v)
{
    float a = 0.0f;
    if (_input_min != _input_max) {
        // A reversed range needs no special case: for 10..0 and _v = 7.5 the ratio is -2.5 / -10 =
        // 0.25.
        a = (_v - _input_min) / (_input_max - _input_min);
        // clamp would let NaN through, since every comparison with it is false, so it is caught
        // first.
        a = std::isnan(a) ? 0.0f : std::clamp(a, 0.0f, 1.0f);
    }
    return _output_min + (_output_max - _output_min) * a;
}

namespace {

// At u = 0 the sum is 2 * p1 and at u = 1 it is 2 * p2; halved, the segment runs from p1 to p2 and
// joins its neighbours.
Vector3 CatmullRom(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3, float u)
{
    const float u2 = u * u;
    const float u3 = u2 * u;
    return 0.5f
        * (2.0f * p1 + (p2 - p0) * u + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * u2
            + (3.0f * p1 - p0 - 3.0f * p2 + p3) * u3);
}

} // namespace

Vector3 MathTools::GetSplinePoint(std::span<const Vector3> pts, float t, const Engine::Transform* _parent)
{
    if (pts.empty())
        return Vector3 { 0.0f };
    const auto toWorld = [_parent](const Vector3& p) { return _parent ? _parent->TransformPoint(p) : p; };
    if (pts.size() == 1)
        return toWorld(pts.front());

    // Five slots hold the largest padded case, three points plus two repeated ends. The array must
    // outlive pts, which may be pointed at it below.
    std::array<Vector3, 5> padded {};
    if (pts.size() < 4) {
        // Repeat the ends so the curve starts at the first point and ends at the last.
        padded[0] = pts.front();
        std::copy(pts.begin(), pts.end(), padded.begin() + 1);
        padded[pts.size() + 1] = pts.back();
        pts = std::span<const Vector3>(padded.data(), pts.size() + 2);
    }

    const int n = static_cast<int>(pts.size());
    // n points make n - 3 segments. With 5 points, t = 0.75 gives s = 1.5, so i = 1 and u = 0.5; t
    // = 1 gives s = 2, clamped to i = 1 with u = 1.
    const float s = static_cast<float>(n - 3) * t;
    // Converting NaN or infinity to int is undefined, so those fall back to segment 0.
    int i = std::isfinite(s) ? static_cast<int>(std::floor(s)) : 0;
    // Clamped both ways: t above 1 or below 0 extrapolates the last or first segment instead
    // of reading past the list.
    i = std::clamp(i, 0, n - 4);
    const float u = s - static_cast<float>(i);
    const auto at = [&](int index) { return toWorld(pts[static_cast<std::size_t>(index)]); };
    return CatmullRom(at(i), at(i + 1), at(i + 2), at(i + 3), u);
}

Vector3 MathTools::GetBezierPoint(const Vector3& start, const Vector3& mid, const Vector3& end, float _t)
{
    const float t = std::clamp(_t, 0.0f, 1.0f);
    const Vector3 a = start + (mid - start) * t;
    const Vector3 b = mid + (end - mid) * t;
    return a + (b - a) * t;
}

Vector3 MathTools::GetBezierPoint(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3, float t)
{
    t = std::clamp(t, 0.0f, 1.0f);
    const Vector3 a = p0 + (p1 - p0) * t;
    const Vector3 b = p1 + (p2 - p1) * t;
    const Vector3 c = p2 + (p3 - p2) * t;
    // One interpolation step reduces the four points to three, and the quadratic form finishes the
    // job with the same t.
    return GetBezierPoint(a, b, c, t);
}

} // namespace Tern::Lerp
