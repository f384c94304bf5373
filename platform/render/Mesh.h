// CPU-side mesh data and the generators of the built-in primitives. A device uploads a
// Mesh once and draws it many times; nothing here touches the GPU.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

namespace Engine {

// The shapes content can build objects from without any asset.
enum class PrimitiveType { Cube, Sphere, Capsule, Cylinder, Plane, Quad };

inline constexpr int PrimitiveTypeCount = 6;

// A range of a mesh's index list drawn on its own (the trunk and the crown of a tree).
// Indices of the range are offset by baseVertex before they address the vertices.
struct SubMesh {
    uint32_t indexStart = 0;
    uint32_t indexCount = 0;
    int32_t baseVertex = 0;
};

// Triangle list. Winding rule of the whole engine: for every triangle (a, b, c),
// cross(b - a, c - a) points out of the front face. In our left-handed world this is
// clockwise as seen from the front, so the GL device culls with glFrontFace(GL_CW).
struct Mesh {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals; // one per position, unit length
    std::vector<glm::vec2> uvs; // one per position; (0, 0) is the bottom-left of a face
    std::vector<uint32_t> indices; // three per triangle
    // Empty: the whole index list is the one sub-mesh.
    std::vector<SubMesh> subMeshes;

    [[nodiscard]] size_t VertexCount() const { return positions.size(); }
    [[nodiscard]] size_t TriangleCount() const { return indices.size() / 3; }
};

struct MeshBounds {
    glm::vec3 min { 0.0f };
    glm::vec3 max { 0.0f };
    [[nodiscard]] glm::vec3 Size() const { return max - min; }
    [[nodiscard]] glm::vec3 Center() const { return (min + max) * 0.5f; }
};

// Axis-aligned bounds of the positions; all zero for an empty mesh.
[[nodiscard]] MeshBounds ComputeBounds(const Mesh& mesh);

// True when the attribute arrays agree in length, every index is in range and every
// sub-mesh range lies inside the index list; a device refuses to upload anything else.
[[nodiscard]] bool IsValid(const Mesh& mesh);

// At least 1: a mesh without sub-mesh ranges is one sub-mesh.
[[nodiscard]] int SubMeshCount(const Mesh& mesh);
// The range of sub-mesh `index` (0 .. SubMeshCount - 1); the whole list when there are no ranges.
[[nodiscard]] SubMesh GetSubMesh(const Mesh& mesh, int index);

// Unit cube centred at the origin, 4 vertices per face so edges stay hard.
[[nodiscard]] Mesh MakeCubeMesh();
// The same cube with its faces cut into a grid of cells, the given number along each axis
// (at least 1), for long pieces that must follow the world bend (WorldBend.h) smoothly:
// the bend moves vertices, so a face bends only where it has them. Each face's uv still
// runs 0..1 across it.
[[nodiscard]] Mesh MakeCubeMesh(int cellsX, int cellsY, int cellsZ);
// Detail defaults suit the low-poly look and keep software rasterisers (CI) fast; the
// sphere and capsule share a 15-degree latitude step.
// Radius 0.5, centred at the origin; segments around y, rings from pole to pole.
[[nodiscard]] Mesh MakeSphereMesh(int segments = 16, int rings = 12);
// Height 2 along y (tips at y = +-1), radius 0.5; hemisphereRings per cap.
[[nodiscard]] Mesh MakeCapsuleMesh(int segments = 16, int hemisphereRings = 6);
// Height 2 along y, radius 0.5, with flat caps.
[[nodiscard]] Mesh MakeCylinderMesh(int segments = 16);
// 10 x 10 on the xz plane facing +y, subdivided into a grid of cells.
[[nodiscard]] Mesh MakePlaneMesh(int subdivisions = 10);
// 1 x 1 on the xy plane facing -z, i.e. toward a camera that looks along +z.
[[nodiscard]] Mesh MakeQuadMesh();

[[nodiscard]] Mesh MakePrimitiveMesh(PrimitiveType type);
// One shared, immutable instance per primitive, built on first use.
[[nodiscard]] const Mesh& PrimitiveMesh(PrimitiveType type);

} // namespace Engine
