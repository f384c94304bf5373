/*
 * Generates flat-shaded meshes from a few numbers or a 2D outline. MakeFrustumMesh and
 * MakeExtrudedMesh work out corners and a rough outward direction for each triangle, and AddFace
 * turns these into vertices, fixing the winding and dropping collapsed triangles. The outline
 * functions only produce corner lists to feed to MakeExtrudedMesh.
 */
#include "content/roles/RoleMeshes.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace Content {
using Engine::Mesh;

namespace {
constexpr float kPi = 3.14159265358979f;

// Adds one flat triangle facing `outward` (the engine's winding rule: cross(b - a, c - a)
// points out of the front face), whatever order the corners come in.
void AddFace(Mesh& mesh, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 outward)
{
    // The length of the cross product is twice the triangle's area, so a near-zero value means
    // collapsed corners; returning early also avoids dividing by zero below.
    glm::vec3 n = glm::cross(b - a, c - a);
    const float len = glm::length(n);
    if (len < 1e-9f)
        return;
    // Swapping two corners reverses the winding, which flips the cross product, so the normal is
    // negated to match.
    if (glm::dot(n, outward) < 0) {
        std::swap(b, c);
        n = -n;
    }
    n /= len;
    const auto base = static_cast<uint32_t>(mesh.positions.size());
    for (const glm::vec3& p : { a, b, c }) {
        mesh.positions.push_back(p);
        mesh.normals.push_back(n);
        // Projects the texture flat along z: x and y from -0.5 to 0.5 map to 0 to 1, and depth has
        // no effect.
        mesh.uvs.emplace_back(p.x + 0.5f, p.y + 0.5f);
    }
    mesh.indices.insert(mesh.indices.end(), { base, base + 1, base + 2 });
}
} // namespace

Mesh MakeFrustumMesh(float bottomRadius, float topRadius, int segments)
{
    // Fewer than three segments cannot enclose a volume.
    segments = std::max(segments, 3);
    Mesh mesh;
    // Angle 0 lies on +z and grows towards +x; index `segments` comes back round to the start,
    // closing the ring.
    auto ring = [&](int i, float r, float y) {
        const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
        return glm::vec3 { r * std::sin(a), y, r * std::cos(a) };
    };
    const glm::vec3 top { 0, 0.5f, 0 }, bottom { 0, -0.5f, 0 };
    for (int i = 0; i < segments; ++i) {
        const glm::vec3 b0 = ring(i, bottomRadius, -0.5f), b1 = ring(i + 1, bottomRadius, -0.5f);
        const glm::vec3 t0 = ring(i, topRadius, 0.5f), t1 = ring(i + 1, topRadius, 0.5f);
        // The mean of the four corners points from the axis through the middle of this slice,
        // which is enough for AddFace to choose the outer side.
        const glm::vec3 out = (b0 + b1 + t0 + t1) * 0.25f - glm::vec3 { 0, (b0.y + t0.y) * 0.5f, 0 };
        AddFace(mesh, b0, b1, t1, out);
        // With a zero top radius t0 and t1 coincide, so the first triangle already covers the side
        // and there is no top cap. A 10-segment cone thus has 20 triangles, a 12-segment frustum
        // 48.
        if (topRadius > 0) {
            AddFace(mesh, b0, t1, t0, out);
            AddFace(mesh, top, t0, t1, { 0, 1, 0 });
        }
        AddFace(mesh, bottom, b0, b1, { 0, -1, 0 });
    }
    return mesh;
}

Mesh MakeExtrudedMesh(const std::vector<glm::vec2>& outline)
{
    Mesh mesh;
    const size_t n = outline.size();
    // Too few corners give an empty mesh rather than an error.
    if (n < 3)
        return mesh;
    const glm::vec3 front { 0, 0, 0.5f }, back { 0, 0, -0.5f };
    for (size_t i = 0; i < n; ++i) {
        // The modulo joins the last corner to the first. Each edge adds a front and a back
        // triangle, fanned from the centre, and two for the side, so a five-pointed star with 10
        // corners has 40.
        const glm::vec2 p = outline[i], q = outline[(i + 1) % n];
        const glm::vec3 pf { p, 0.5f }, qf { q, 0.5f }, pb { p, -0.5f }, qb { q, -0.5f };
        AddFace(mesh, front, pf, qf, { 0, 0, 1 });
        AddFace(mesh, back, pb, qb, { 0, 0, -1 });
        const glm::vec2 edge = q - p;
        // Turns the edge by 90 degrees; the sign depends on the winding, so the test against p + q
        // (twice the midpoint) settles it. For the trapezoid's bottom edge, (1, 0) becomes (0,
        // -1), which already points away from the origin.
        const glm::vec3 out { edge.y, -edge.x, 0 };
        // The side faces outward, away from the origin the outline winds around.
        const glm::vec3 side = glm::dot(out, glm::vec3 { p + q, 0 }) >= 0 ? out : -out;
        AddFace(mesh, pf, qf, qb, side);
        AddFace(mesh, pf, qb, pb, side);
    }
    return mesh;
}

std::vector<glm::vec2> StarOutline(int points, float innerRatio)
{
    std::vector<glm::vec2> out;
    points = std::max(points, 3);
    // Even corners are tips at radius 0.5, odd ones notches. Five points step by 36 degrees from a
    // tip at (0, 0.5), and a ratio of 0.45 puts the notches at radius 0.225.
    for (int i = 0; i < points * 2; ++i) {
        const float r = (i % 2 == 0) ? 0.5f : 0.5f * innerRatio;
        const float a = kPi * static_cast<float>(i) / static_cast<float>(points);
        out.emplace_back(r * std::sin(a), r * std::cos(a));
    }
    return out;
}

std::vector<glm::vec2> TrapezoidOutline(float topWidth)
{
    // A topWidth of 0.7 puts the upper corners at x = -0.35 and 0.35; above 1 the shape would
    // leave the unit square.
    return { { -0.5f, -0.5f }, { 0.5f, -0.5f }, { 0.5f * topWidth, 0.5f }, { -0.5f * topWidth, 0.5f } };
}

std::vector<glm::vec2> TriangleOutline()
{
    return { { 0, -0.5f }, { 0.5f, 0.5f }, { -0.5f, 0.5f } };
}

} // namespace Content
