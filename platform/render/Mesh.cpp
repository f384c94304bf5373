// Primitive generators. Each shape is built from two helpers, a flat grid and a lathe
// (a profile swept around y), so the winding rule lives in one place.
#include "platform/render/Mesh.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <array>
#include <cmath>

namespace Engine {
namespace {

constexpr float Radius = 0.5f;

// Quad given by its corners as seen from its front: bottom-left, bottom-right,
// top-right, top-left. Clockwise from the front, hence (bl, tl, tr) and (bl, tr, br).
void AddQuad(Mesh& mesh, uint32_t bl, uint32_t br, uint32_t tr, uint32_t tl)
{
    mesh.indices.insert(mesh.indices.end(), { bl, tl, tr, bl, tr, br });
}

uint32_t AddVertex(Mesh& mesh, glm::vec3 position, glm::vec3 normal, glm::vec2 uv)
{
    mesh.positions.push_back(position);
    mesh.normals.push_back(normal);
    mesh.uvs.push_back(uv);
    return static_cast<uint32_t>(mesh.positions.size() - 1);
}

// A flat rectangle facing `normal`, with `up` the direction that reads as up when seen
// from the front. In a left-handed frame the right-hand direction is cross(up, forward),
// and the viewer's forward is -normal.
// `columns` cells across, `rows` cells up.
void AddGrid(
    Mesh& mesh, glm::vec3 center, glm::vec3 normal, glm::vec3 up, float width, float height, int columns, int rows)
{
    const glm::vec3 right = glm::cross(up, -normal);
    const auto base = static_cast<uint32_t>(mesh.positions.size());
    const uint32_t stride = static_cast<uint32_t>(columns) + 1;
    for (int row = 0; row <= rows; ++row) {
        for (int column = 0; column <= columns; ++column) {
            const float s = static_cast<float>(column) / static_cast<float>(columns);
            const float t = static_cast<float>(row) / static_cast<float>(rows);
            const glm::vec3 position = center + right * ((s - 0.5f) * width) + up * ((t - 0.5f) * height);
            AddVertex(mesh, position, normal, { s, t });
        }
    }
    for (uint32_t row = 0; row < static_cast<uint32_t>(rows); ++row) {
        for (uint32_t column = 0; column < static_cast<uint32_t>(columns); ++column) {
            const uint32_t bl = base + row * stride + column;
            AddQuad(mesh, bl, bl + 1, bl + stride + 1, bl + stride);
        }
    }
}

struct ProfileRow {
    float y;
    float radius;
    glm::vec2 normal; // (radial, y)
    float v;
};

// Sweeps the rows (bottom to top) around y. Angle 0 faces -z and the angle grows toward
// +x, so from outside the sweep runs left to right: rows are "up", the sweep "right".
void AddLathe(Mesh& mesh, const std::vector<ProfileRow>& rows, int segments)
{
    const auto base = static_cast<uint32_t>(mesh.positions.size());
    const uint32_t stride = static_cast<uint32_t>(segments) + 1;
    for (const ProfileRow& row : rows) {
        for (int j = 0; j <= segments; ++j) {
            const float u = static_cast<float>(j) / static_cast<float>(segments);
            const float angle = u * glm::two_pi<float>();
            const glm::vec3 radial { std::sin(angle), 0.0f, -std::cos(angle) };
            const glm::vec3 normal = glm::normalize(radial * row.normal.x + glm::vec3 { 0.0f, row.normal.y, 0.0f });
            AddVertex(mesh, radial * row.radius + glm::vec3 { 0.0f, row.y, 0.0f }, normal, { u, row.v });
        }
    }
    for (uint32_t i = 0; i + 1 < rows.size(); ++i) {
        // A ring of radius zero (a pole) would make one triangle of each quad empty.
        const bool bottomIsPole = rows[i].radius == 0.0f;
        const bool topIsPole = rows[i + 1].radius == 0.0f;
        for (uint32_t j = 0; j < static_cast<uint32_t>(segments); ++j) {
            const uint32_t bl = base + i * stride + j;
            const uint32_t br = bl + 1;
            const uint32_t tl = bl + stride;
            const uint32_t tr = tl + 1;
            if (!topIsPole) {
                mesh.indices.insert(mesh.indices.end(), { bl, tl, tr });
            }
            if (!bottomIsPole) {
                mesh.indices.insert(mesh.indices.end(), { bl, tr, br });
            }
        }
    }
}

// Rows of a hemisphere from its rim (latitude 0) to its pole, centred at `centerY`;
// `direction` is +1 for the top cap and -1 for the bottom one.
std::vector<ProfileRow> HemisphereRows(float centerY, float direction, int rings, float vRim, float vPole)
{
    std::vector<ProfileRow> rows;
    for (int i = 0; i <= rings; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(rings);
        const float latitude = t * glm::half_pi<float>();
        const float radial = i == rings ? 0.0f : std::cos(latitude);
        const float vertical = std::sin(latitude) * direction;
        rows.push_back(
            { centerY + vertical * Radius, radial * Radius, { radial, vertical }, vRim + (vPole - vRim) * t });
    }
    return rows;
}

void AddDisc(Mesh& mesh, float y, float normalY, int segments)
{
    const glm::vec3 normal { 0.0f, normalY, 0.0f };
    const uint32_t center = AddVertex(mesh, { 0.0f, y, 0.0f }, normal, { 0.5f, 0.5f });
    for (int j = 0; j < segments; ++j) {
        const float angle = static_cast<float>(j) / static_cast<float>(segments) * glm::two_pi<float>();
        const float x = std::sin(angle) * Radius;
        const float z = -std::cos(angle) * Radius;
        // Seen from the front, up is +z for both caps and right is +x on top, -x below.
        AddVertex(mesh, { x, y, z }, normal, { 0.5f + x * normalY, 0.5f + z });
    }
    for (uint32_t j = 0; j < static_cast<uint32_t>(segments); ++j) {
        const uint32_t a = center + 1 + j;
        const uint32_t b = center + 1 + (j + 1) % static_cast<uint32_t>(segments);
        // The sweep runs counter-clockwise seen from above, clockwise seen from below.
        if (normalY > 0.0f) {
            mesh.indices.insert(mesh.indices.end(), { center, b, a });
        } else {
            mesh.indices.insert(mesh.indices.end(), { center, a, b });
        }
    }
}

} // namespace

MeshBounds ComputeBounds(const Mesh& mesh)
{
    MeshBounds bounds;
    if (mesh.positions.empty()) {
        return bounds;
    }
    bounds.min = bounds.max = mesh.positions.front();
    for (const glm::vec3& p : mesh.positions) {
        bounds.min = glm::min(bounds.min, p);
        bounds.max = glm::max(bounds.max, p);
    }
    return bounds;
}

bool IsValid(const Mesh& mesh)
{
    const size_t count = mesh.positions.size();
    if (mesh.normals.size() != count || mesh.uvs.size() != count || mesh.indices.size() % 3 != 0) {
        return false;
    }
    if (!std::all_of(mesh.indices.begin(), mesh.indices.end(), [count](uint32_t i) { return i < count; })) {
        return false;
    }
    const size_t indexCount = mesh.indices.size();
    return std::all_of(mesh.subMeshes.begin(), mesh.subMeshes.end(), [&](const SubMesh& sub) {
        if (sub.indexStart > indexCount || sub.indexCount > indexCount - sub.indexStart) {
            return false;
        }
        for (size_t i = sub.indexStart; i < sub.indexStart + sub.indexCount; ++i) {
            const int64_t vertex = static_cast<int64_t>(mesh.indices[i]) + sub.baseVertex;
            if (vertex < 0 || vertex >= static_cast<int64_t>(count)) {
                return false;
            }
        }
        return true;
    });
}

int SubMeshCount(const Mesh& mesh)
{
    return mesh.subMeshes.empty() ? 1 : static_cast<int>(mesh.subMeshes.size());
}

SubMesh GetSubMesh(const Mesh& mesh, int index)
{
    if (mesh.subMeshes.empty()) {
        return { 0, static_cast<uint32_t>(mesh.indices.size()), 0 };
    }
    const int last = static_cast<int>(mesh.subMeshes.size()) - 1;
    return mesh.subMeshes[static_cast<size_t>(std::clamp(index, 0, last))];
}

Mesh MakeCubeMesh()
{
    return MakeCubeMesh(1, 1, 1);
}

Mesh MakeCubeMesh(int cellsX, int cellsY, int cellsZ)
{
    const std::array<int, 3> cells { std::max(cellsX, 1), std::max(cellsY, 1), std::max(cellsZ, 1) };
    // The cell count along a face direction, which is one of the axes.
    const auto along = [&](glm::vec3 direction) {
        const glm::vec3 a = glm::abs(direction);
        return cells[a.x > 0.5f ? 0 : a.y > 0.5f ? 1 : 2];
    };
    Mesh mesh;
    struct Face {
        glm::vec3 normal;
        glm::vec3 up;
    };
    constexpr std::array<Face, 6> faces { {
        { { 1, 0, 0 }, { 0, 1, 0 } },
        { { -1, 0, 0 }, { 0, 1, 0 } },
        { { 0, 1, 0 }, { 0, 0, 1 } },
        { { 0, -1, 0 }, { 0, 0, -1 } },
        { { 0, 0, 1 }, { 0, 1, 0 } },
        { { 0, 0, -1 }, { 0, 1, 0 } },
    } };
    for (const Face& face : faces) {
        const glm::vec3 right = glm::cross(face.up, -face.normal);
        AddGrid(mesh, face.normal * 0.5f, face.normal, face.up, 1.0f, 1.0f, along(right), along(face.up));
    }
    return mesh;
}

Mesh MakeSphereMesh(int segments, int rings)
{
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    std::vector<ProfileRow> rows;
    for (int i = 0; i <= rings; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(rings);
        const float polar = t * glm::pi<float>(); // 0 at the bottom pole
        const bool pole = i == 0 || i == rings;
        const float radial = pole ? 0.0f : std::sin(polar);
        const float vertical = -std::cos(polar);
        rows.push_back({ vertical * Radius, radial * Radius, { radial, vertical }, t });
    }
    Mesh mesh;
    AddLathe(mesh, rows, segments);
    return mesh;
}

Mesh MakeCapsuleMesh(int segments, int hemisphereRings)
{
    segments = std::max(segments, 3);
    hemisphereRings = std::max(hemisphereRings, 1);
    constexpr float halfHeight = 1.0f;
    constexpr float bodyHalf = halfHeight - Radius;
    // v follows height so a texture wraps the capsule like a label.
    const float vLow = (halfHeight - bodyHalf) / (2.0f * halfHeight);
    std::vector<ProfileRow> rows = HemisphereRows(-bodyHalf, -1.0f, hemisphereRings, vLow, 0.0f);
    std::reverse(rows.begin(), rows.end());
    const std::vector<ProfileRow> top = HemisphereRows(bodyHalf, 1.0f, hemisphereRings, 1.0f - vLow, 1.0f);
    rows.insert(rows.end(), top.begin(), top.end());
    Mesh mesh;
    AddLathe(mesh, rows, segments);
    return mesh;
}

Mesh MakeCylinderMesh(int segments)
{
    segments = std::max(segments, 3);
    Mesh mesh;
    AddLathe(mesh, { { -1.0f, Radius, { 1.0f, 0.0f }, 0.0f }, { 1.0f, Radius, { 1.0f, 0.0f }, 1.0f } }, segments);
    AddDisc(mesh, 1.0f, 1.0f, segments);
    AddDisc(mesh, -1.0f, -1.0f, segments);
    return mesh;
}

Mesh MakePlaneMesh(int subdivisions)
{
    Mesh mesh;
    const int cells = std::max(subdivisions, 1);
    AddGrid(mesh, glm::vec3 { 0.0f }, { 0, 1, 0 }, { 0, 0, 1 }, 10.0f, 10.0f, cells, cells);
    return mesh;
}

Mesh MakeQuadMesh()
{
    Mesh mesh;
    AddGrid(mesh, glm::vec3 { 0.0f }, { 0, 0, -1 }, { 0, 1, 0 }, 1.0f, 1.0f, 1, 1);
    return mesh;
}

Mesh MakePrimitiveMesh(PrimitiveType type)
{
    switch (type) {
    case PrimitiveType::Cube:
        return MakeCubeMesh();
    case PrimitiveType::Sphere:
        return MakeSphereMesh();
    case PrimitiveType::Capsule:
        return MakeCapsuleMesh();
    case PrimitiveType::Cylinder:
        return MakeCylinderMesh();
    case PrimitiveType::Plane:
        return MakePlaneMesh();
    case PrimitiveType::Quad:
        return MakeQuadMesh();
    }
    return {};
}

const Mesh& PrimitiveMesh(PrimitiveType type)
{
    static const std::array<Mesh, PrimitiveTypeCount> meshes = [] {
        std::array<Mesh, PrimitiveTypeCount> all;
        for (int i = 0; i < PrimitiveTypeCount; ++i) {
            all[static_cast<size_t>(i)] = MakePrimitiveMesh(static_cast<PrimitiveType>(i));
        }
        return all;
    }();
    const auto index = static_cast<size_t>(type);
    return index < meshes.size() ? meshes[index] : meshes[0];
}

} // namespace Engine
