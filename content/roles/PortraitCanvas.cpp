/*
 * Each shape is painted from a signed distance, negative inside, measured at pixel centres and
 * turned into coverage with a one-pixel soft edge. The shape methods pick a distance function and
 * a bounding box and hand both to Fill, which applies the clip and the rim and passes each pixel's
 * coverage to Blend. Turned shapes rotate the pixel backwards into the shape's own frame instead
 * of rotating the shape. Later calls paint over earlier ones, and Background overwrites the whole
 * picture, so it belongs before the shapes. The outline and clip settings stay in force until
 * changed.
 */
#include "content/roles/PortraitCanvas.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Content {
using Engine::Color;

namespace {
constexpr float kPi = 3.14159265358979f;

// A turn by a fixed angle, its sine and cosine worked out once for every pixel it turns.
struct Turn {
    float c, s;
    explicit Turn(float degrees)
        : c(std::cos(degrees * kPi / 180.0f))
        , s(std::sin(degrees * kPi / 180.0f))
    {
    }
    // With y pointing down, a positive angle turns clockwise on screen: 90 degrees takes (1, 0) to
    // (0, 1), which is downwards.
    [[nodiscard]] glm::vec2 operator()(glm::vec2 p) const { return { c * p.x - s * p.y, s * p.x + c * p.y }; }
};

// std::lround of a value at or above -0.5, as the painting's byte values are, without the
// library call.
uint8_t RoundToByte(float v)
{
    // The cast truncates towards zero, so 2.5 becomes 2 with 0.5 left over and rounds to 3, while
    // -0.3 becomes 0 and stays there.
    const int whole = static_cast<int>(v);
    return static_cast<uint8_t>(whole + (v - static_cast<float>(whole) >= 0.5f ? 1 : 0));
}

float BoxDistance(glm::vec2 p, glm::vec2 half, float round)
{
    // q is measured from a box shrunk by the corner radius, which the last subtraction grows back
    // with round corners. With half (10, 6), round 2 and p (12, 0), q is (4, -4) and the result 4
    // + 0 - 2 = 2, two pixels outside.
    const glm::vec2 q = glm::abs(p) - half + glm::vec2(round);
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - round;
}

float SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b)
{
    const glm::vec2 pa = p - a, ba = b - a;
    // The floor under the divisor covers a segment whose ends coincide: h becomes 0 and the
    // distance is taken to a, so such a line paints as a dot.
    const float h = std::clamp(glm::dot(pa, ba) / std::max(glm::dot(ba, ba), 1e-6f), 0.0f, 1.0f);
    return glm::length(pa - ba * h);
}

float PolygonDistance(glm::vec2 p, const std::vector<glm::vec2>& v)
{
    // d holds squared distances until the return, which saves a root per edge. The first read
    // needs a non-empty list, which Polygon ensures.
    float d = glm::dot(p - v[0], p - v[0]);
    float sign = 1.0f;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        const glm::vec2 e = v[j] - v[i], w = p - v[i];
        const glm::vec2 b = w - e * std::clamp(glm::dot(w, e) / std::max(glm::dot(e, e), 1e-6f), 0.0f, 1.0f);
        d = std::min(d, glm::dot(b, b));
        // An edge flips the sign when it spans the pixel's height and lies to one side of it, so
        // an odd number of crossings means inside, whichever way the points wind. Using >= at one
        // end and < at the other counts a corner shared by two edges once.
        const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3))
            sign = -sign;
    }
    return sign * std::sqrt(d);
}
} // namespace

float CircleDistance(glm::vec2 p, glm::vec2 c, float r)
{
    return glm::length(p - c) - r;
}

float EllipseDistance(glm::vec2 p, glm::vec2 c, glm::vec2 radii)
{
    const glm::vec2 q = p - c;
    const float k0 = glm::length(q / radii);
    const float k1 = glm::length(q / (radii * radii));
    // This is an estimate scaled by the local slope, exact for circles and along the axes: radii
    // (10, 5) and q (20, 0) give k0 = 2, k1 = 0.2 and a distance of 10. At the centre both lengths
    // vanish, so the smaller radius stands in for 0 / 0. Both radii must be non-zero.
    return k1 > 1e-6f ? k0 * (k0 - 1.0f) / k1 : -std::min(radii.x, radii.y);
}

void PortraitCanvas::Blend(int x, int y, const Color& color, float coverage)
{
    const float a = std::clamp(coverage * color.a, 0.0f, 1.0f);
    // Off-picture pixels are dropped here, before the index is formed, since a negative x would
    // otherwise land in another row.
    if (a <= 0.0f || x < 0 || y < 0 || x >= target_.width() || y >= target_.height())
        return;
    auto& px = target_.pixels();
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(target_.width()) + static_cast<size_t>(x)) * 4;
    const float src[3] = { color.r, color.g, color.b };
    for (int k = 0; k < 3; ++k) {
        const float dst = px[i + static_cast<size_t>(k)] / 255.0f;
        const float out = dst + (std::clamp(src[k], 0.0f, 1.0f) - dst) * a;
        px[i + static_cast<size_t>(k)] = RoundToByte(out * 255.0f);
    }
    // Alpha only grows: 0.5 under a coverage of 0.5 gives 0.75. Pixels that Background left at 1
    // stay opaque.
    const float dstA = px[i + 3] / 255.0f;
    px[i + 3] = RoundToByte((dstA + (1.0f - dstA) * a) * 255.0f);
}

void PortraitCanvas::Fill(glm::vec2 min, glm::vec2 max, const Sdf& sdf, const Color& color)
{
    // The extra pixel leaves room for the soft edge, which reaches half a pixel beyond the shape
    // or its rim.
    const float grow = outline > 0 ? outline + 1.0f : 1.0f;
    const int x0 = std::max(0, static_cast<int>(std::floor(min.x - grow)));
    const int y0 = std::max(0, static_cast<int>(std::floor(min.y - grow)));
    const int x1 = std::min(target_.width() - 1, static_cast<int>(std::ceil(max.x + grow)));
    const int y1 = std::min(target_.height() - 1, static_cast<int>(std::ceil(max.y + grow)));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const glm::vec2 p { static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f };
            float d = sdf(p);
            // The larger of two distances is the intersection of the shapes. The rim is measured
            // from this cut shape, so it also follows the clip's edge, on its outer side.
            if (clip_)
                d = std::max(d, clip_(p));
            // The rim goes first and covers the inside too, so a translucent fill shows the
            // outline colour through it. With outline 3, a pixel at d = 2 gets rim coverage 1 and
            // fill coverage 0; at d = 0.25 the fill covers a quarter.
            if (outline > 0)
                Blend(x, y, outlineColor, std::clamp(0.5f - (d - outline), 0.0f, 1.0f));
            Blend(x, y, color, std::clamp(0.5f - d, 0.0f, 1.0f));
        }
}

void PortraitCanvas::Background(const Color& centre, const Color& edge, int rays)
{
    const float w = static_cast<float>(target_.width()), h = static_cast<float>(target_.height());
    const glm::vec2 c { w * 0.5f, h * 0.45f };
    const float far = glm::length(glm::vec2 { w, h }) * 0.55f;
    for (int y = 0; y < target_.height(); ++y)
        for (int x = 0; x < target_.width(); ++x) {
            const glm::vec2 p { static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f };
            // Squaring t below keeps the centre colour wide: halfway out, only a quarter of the
            // edge colour is mixed in.
            const float t = std::clamp(glm::length(p - c) / far, 0.0f, 1.0f);
            Color col = Color::Lerp(centre, edge, t * t);
            if (rays > 0) {
                const float a = std::atan2(p.y - c.y, p.x - c.x);
                // The sine is positive in `rays` wedges and negative in as many between them. A
                // whole number of rays makes the pattern meet itself where atan2 jumps from 180 to
                // -180 degrees.
                const float wedge = std::sin(a * static_cast<float>(rays));
                // Soft-edged wedges: a one-pixel ramp at the wedge border at this radius.
                const float across = wedge * glm::length(p - c) * 0.5f;
                const float on = std::clamp(0.5f + across, 0.0f, 1.0f);
                col = Color::Lerp(col, Color::Lerp(col, Color::white, 0.18f), on);
            }
            target_.SetPixel(x, y, col.WithAlpha(1.0f));
        }
}

void PortraitCanvas::Circle(glm::vec2 c, float r, const Color& color)
{
    Fill(
        c - glm::vec2(r), c + glm::vec2(r), [=](glm::vec2 p) { return CircleDistance(p, c, r); }, color);
}

void PortraitCanvas::Ellipse(glm::vec2 c, glm::vec2 radii, const Color& color, float degrees)
{
    // A square around the larger radius holds the ellipse at every angle, so the bounds need no
    // rotation.
    const float reach = std::max(radii.x, radii.y);
    const Turn turn(-degrees);
    Fill(
        c - glm::vec2(reach), c + glm::vec2(reach),
        [=](glm::vec2 p) {
            return EllipseDistance(turn(p - c), { 0, 0 }, radii);
        },
        color);
}

void PortraitCanvas::Box(glm::vec2 c, glm::vec2 half, float round, const Color& color, float degrees)
{
    const float reach = glm::length(half);
    // A radius beyond the shorter half extent would turn the inner box inside out. Half (10, 4)
    // with round 6 is cut to 4, giving fully rounded ends.
    round = std::min(round, std::min(half.x, half.y));
    const Turn turn(-degrees);
    Fill(
        c - glm::vec2(reach), c + glm::vec2(reach), [=](glm::vec2 p) { return BoxDistance(turn(p - c), half, round); },
        color);
}

void PortraitCanvas::Polygon(const std::vector<glm::vec2>& points, const Color& color)
{
    if (points.size() < 3)
        return;
    glm::vec2 lo = points[0], hi = points[0];
    for (const auto& p : points) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // Capturing the points by reference works because Fill runs the function before it returns and
    // does not keep it.
    Fill(
        lo, hi, [&points](glm::vec2 p) { return PolygonDistance(p, points); }, color);
}

void PortraitCanvas::Line(glm::vec2 a, glm::vec2 b, float width, const Color& color)
{
    const float r = width * 0.5f;
    Fill(
        glm::min(a, b) - glm::vec2(r), glm::max(a, b) + glm::vec2(r),
        [=](glm::vec2 p) { return SegmentDistance(p, a, b) - r; }, color);
}

void PortraitCanvas::Arc(glm::vec2 c, float r, float width, float fromDegrees, float toDegrees, const Color& color)
{
    // The angles must run upwards, with fromDegrees no lower than -180, because the loop below
    // only ever adds turns.
    const float from = fromDegrees * kPi / 180.0f, to = toDegrees * kPi / 180.0f;
    const glm::vec2 a = c + r * glm::vec2 { std::cos(from), std::sin(from) };
    const glm::vec2 b = c + r * glm::vec2 { std::cos(to), std::sin(to) };
    const float half = width * 0.5f;
    Fill(
        c - glm::vec2(r + half), c + glm::vec2(r + half),
        [=](glm::vec2 p) {
            float ang = std::atan2(p.y - c.y, p.x - c.x);
            // atan2 gives -180 to 180 degrees, so the angle is lifted to the first turn at or
            // after `from`. For an arc from 300 to 400, a pixel at 20 degrees becomes 380 and lies
            // on the ring.
            while (ang < from)
                ang += 2.0f * kPi;
            if (ang <= to)
                return std::abs(glm::length(p - c) - r) - half;
            return std::min(glm::length(p - a), glm::length(p - b)) - half; // round ends
        },
        color);
}

void PortraitCanvas::Star(glm::vec2 c, float outer, float inner, int points, const Color& color, float degrees)
{
    std::vector<glm::vec2> pts;
    for (int i = 0; i < points * 2; ++i) {
        const float r = i % 2 == 0 ? outer : inner;
        // Subtracting 90 puts the first tip straight up. Tips and notches alternate, so five
        // points give ten corners 36 degrees apart. Fewer than two points yield too few corners,
        // and Polygon draws nothing.
        const float a = (degrees - 90.0f) * kPi / 180.0f + kPi * static_cast<float>(i) / static_cast<float>(points);
        pts.push_back(c + r * glm::vec2 { std::cos(a), std::sin(a) });
    }
    Polygon(pts, color);
}

} // namespace Content
