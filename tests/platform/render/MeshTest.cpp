// Primitive generators: sizes, normals, the winding rule the GL device culls by, and
// closed shapes enclosing their expected volume (which fails if any face is inside out).
#include "platform/render/Mesh.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include <cmath>
#include <string>

namespace Engine {
namespace {

struct PrimitiveCase {
    PrimitiveType type;
    std::string name;
    glm::vec3 boundsMin;
    glm::vec3 boundsMax;
};

class PrimitiveMeshTest : public testing::TestWithParam<PrimitiveCase> { };

TEST_P(PrimitiveMeshTest, IsConsistentWithUnitNormalsAndExpectedBounds)
{
    const PrimitiveCase& c = GetParam();
    const Mesh& mesh = PrimitiveMesh(c.type);
    ASSERT_TRUE(IsValid(mesh));
    ASSERT_GT(mesh.TriangleCount(), 0u);
    for (size_t i = 0; i < mesh.VertexCount(); ++i) {
        ASSERT_NEAR(glm::length(mesh.normals[i]), 1.0f, 1e-5f) << "vertex " << i;
        ASSERT_GE(mesh.uvs[i].x, 0.0f);
        ASSERT_LE(mesh.uvs[i].x, 1.0f);
        ASSERT_GE(mesh.uvs[i].y, 0.0f);
        ASSERT_LE(mesh.uvs[i].y, 1.0f);
    }
    const MeshBounds bounds = ComputeBounds(mesh);
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(bounds.min[axis], c.boundsMin[axis], 1e-5f) << "axis " << axis;
        EXPECT_NEAR(bounds.max[axis], c.boundsMax[axis], 1e-5f) << "axis " << axis;
    }
}

TEST_P(PrimitiveMeshTest, TrianglesAreClockwiseFromTheFrontAndNotDegenerate)
{
    const Mesh& mesh = PrimitiveMesh(GetParam().type);
    for (size_t t = 0; t < mesh.TriangleCount(); ++t) {
        const uint32_t ia = mesh.indices[t * 3], ib = mesh.indices[t * 3 + 1], ic = mesh.indices[t * 3 + 2];
        const glm::vec3 a = mesh.positions[ia], b = mesh.positions[ib], c = mesh.positions[ic];
        const glm::vec3 face = glm::cross(b - a, c - a);
        ASSERT_GT(glm::length(face), 1e-7f) << "triangle " << t << " is degenerate";
        const glm::vec3 vertexNormals = mesh.normals[ia] + mesh.normals[ib] + mesh.normals[ic];
        ASSERT_GT(glm::dot(face, vertexNormals), 0.0f) << "triangle " << t << " faces against its normals";
    }
}

INSTANTIATE_TEST_SUITE_P(Primitives, PrimitiveMeshTest,
    testing::Values(PrimitiveCase { PrimitiveType::Cube, "Cube", { -0.5f, -0.5f, -0.5f }, { 0.5f, 0.5f, 0.5f } },
        PrimitiveCase { PrimitiveType::Sphere, "Sphere", { -0.5f, -0.5f, -0.5f }, { 0.5f, 0.5f, 0.5f } },
        PrimitiveCase { PrimitiveType::Capsule, "Capsule", { -0.5f, -1.0f, -0.5f }, { 0.5f, 1.0f, 0.5f } },
        PrimitiveCase { PrimitiveType::Cylinder, "Cylinder", { -0.5f, -1.0f, -0.5f }, { 0.5f, 1.0f, 0.5f } },
        PrimitiveCase { PrimitiveType::Plane, "Plane", { -5.0f, 0.0f, -5.0f }, { 5.0f, 0.0f, 5.0f } },
        PrimitiveCase { PrimitiveType::Quad, "Quad", { -0.5f, -0.5f, 0.0f }, { 0.5f, 0.5f, 0.0f } }),
    [](const testing::TestParamInfo<PrimitiveCase>& info) { return info.param.name; });

TEST(MeshTest, ClosedPrimitivesEncloseTheirVolume)
{
    // Finely tessellated so the inscribed shape comes within a percent of the ideal one.
    const float pi = glm::pi<float>();
    const struct {
        const char* name;
        Mesh mesh;
        float volume;
    } cases[] = {
        { "cube", MakeCubeMesh(), 1.0f },
        { "cube cut into cells", MakeCubeMesh(2, 1, 7), 1.0f },
        { "sphere", MakeSphereMesh(96, 64), 4.0f / 3.0f * pi * 0.125f },
        { "capsule", MakeCapsuleMesh(96, 32), pi * 0.25f * 1.0f + 4.0f / 3.0f * pi * 0.125f },
        { "cylinder", MakeCylinderMesh(96), pi * 0.25f * 2.0f },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Divergence theorem: it comes out positive and whole only when every face
        // points outward and the surface has no holes (a missing cap loses a sixth).
        double volume = 0.0;
        for (size_t t = 0; t < c.mesh.TriangleCount(); ++t) {
            const glm::vec3 a = c.mesh.positions[c.mesh.indices[t * 3]];
            const glm::vec3 b = c.mesh.positions[c.mesh.indices[t * 3 + 1]];
            const glm::vec3 d = c.mesh.positions[c.mesh.indices[t * 3 + 2]];
            volume += glm::dot(a, glm::cross(b, d)) / 6.0;
        }
        EXPECT_NEAR(volume, c.volume, c.volume * 0.01);
        EXPECT_LE(volume, c.volume * 1.0001); // an inscribed tessellation never exceeds the shape
    }
}

TEST(MeshTest, FlatPrimitivesFaceTheirDocumentedSideWithUvOriginBottomLeft)
{
    const Mesh plane = MakePlaneMesh(10);
    EXPECT_EQ(plane.VertexCount(), 121u);
    EXPECT_EQ(plane.TriangleCount(), 200u);
    for (const glm::vec3& n : plane.normals) {
        ASSERT_EQ(n, glm::vec3(0, 1, 0));
    }
    const Mesh quad = MakeQuadMesh();
    ASSERT_EQ(quad.VertexCount(), 4u);
    EXPECT_EQ(quad.TriangleCount(), 2u);
    for (size_t i = 0; i < quad.VertexCount(); ++i) {
        EXPECT_EQ(quad.normals[i], glm::vec3(0, 0, -1));
        // Seen by a camera looking along +z, +x is right and +y is up.
        EXPECT_FLOAT_EQ(quad.uvs[i].x, quad.positions[i].x + 0.5f);
        EXPECT_FLOAT_EQ(quad.uvs[i].y, quad.positions[i].y + 0.5f);
    }
}

TEST(MeshTest, CubeHasHardEdgesAndNormalsAlongFaceAxes)
{
    const Mesh cube = MakeCubeMesh();
    EXPECT_EQ(cube.VertexCount(), 24u);
    EXPECT_EQ(cube.TriangleCount(), 12u);
    for (size_t i = 0; i < cube.VertexCount(); ++i) {
        // Each vertex sits on the face its normal names.
        EXPECT_FLOAT_EQ(glm::dot(cube.positions[i], cube.normals[i]), 0.5f);
    }
}

TEST(MeshTest, ACubeCutIntoCellsHasThemAlongTheAxesAsked)
{
    const Mesh cube = MakeCubeMesh(2, 1, 8);
    // Faces across x and z (top, bottom): 2 x 8 cells; across y and z (sides): 1 x 8;
    // across x and y (ends): 2 x 1.
    EXPECT_EQ(cube.TriangleCount(), 2u * (2u * 16u + 2u * 8u + 2u * 2u));
    EXPECT_TRUE(IsValid(cube));
    const MeshBounds bounds = ComputeBounds(cube);
    EXPECT_EQ(bounds.min, glm::vec3(-0.5f));
    EXPECT_EQ(bounds.max, glm::vec3(0.5f));
    int topRowsAlongZ = 0;
    for (size_t i = 0; i < cube.VertexCount(); ++i) {
        EXPECT_FLOAT_EQ(glm::dot(cube.positions[i], cube.normals[i]), 0.5f);
        topRowsAlongZ += cube.normals[i].y > 0.5f && cube.positions[i].x == -0.5f ? 1 : 0;
    }
    EXPECT_EQ(topRowsAlongZ, 9); // 8 cells along z: a vertex every eighth
    EXPECT_EQ(MakeCubeMesh(0, -2, 1).TriangleCount(), 12u);
}

TEST(MeshTest, TessellationFollowsTheRequestedDetailAndClampsNonsense)
{
    const Mesh sphere = MakeSphereMesh(8, 4);
    EXPECT_EQ(sphere.VertexCount(), 9u * 5u);
    EXPECT_EQ(sphere.TriangleCount(), 8u * 4u * 2u - 2u * 8u); // pole rows have one triangle per cell
    EXPECT_TRUE(IsValid(MakeSphereMesh(-3, 0)));
    EXPECT_TRUE(IsValid(MakeCylinderMesh(1)));
    EXPECT_TRUE(IsValid(MakeCapsuleMesh(0, 0)));
    EXPECT_TRUE(IsValid(MakePlaneMesh(0)));
}

TEST(MeshTest, IsValidRejectsMismatchedArraysAndOutOfRangeIndices)
{
    Mesh mesh = MakeQuadMesh();
    ASSERT_TRUE(IsValid(mesh));
    Mesh badIndex = mesh;
    badIndex.indices.back() = 4;
    EXPECT_FALSE(IsValid(badIndex));
    Mesh missingNormal = mesh;
    missingNormal.normals.pop_back();
    EXPECT_FALSE(IsValid(missingNormal));
    Mesh partialTriangle = mesh;
    partialTriangle.indices.pop_back();
    EXPECT_FALSE(IsValid(partialTriangle));
    const MeshBounds empty = ComputeBounds(Mesh {});
    EXPECT_EQ(empty.Size(), glm::vec3(0.0f));
}

} // namespace
TEST(MeshTest, SubMeshRangesMustStayInsideTheMesh)
{
    Mesh mesh = MakeCubeMesh(); // 24 vertices, 36 indices
    EXPECT_EQ(SubMeshCount(mesh), 1);
    EXPECT_EQ(GetSubMesh(mesh, 3).indexCount, 36u);
    mesh.subMeshes = { { 0, 18, 0 }, { 18, 18, 0 } };
    EXPECT_TRUE(IsValid(mesh));
    EXPECT_EQ(GetSubMesh(mesh, 5).indexStart, 18u); // past the end: the last
    EXPECT_EQ(GetSubMesh(mesh, -1).indexStart, 0u);
    const SubMesh bad[] = { { 30, 7, 0 }, { 37, 0, 0 }, { 0, 36, 1 }, { 0, 6, -1 } };
    for (const SubMesh& sub : bad) {
        mesh.subMeshes = { sub };
        EXPECT_FALSE(IsValid(mesh)) << sub.indexStart << "+" << sub.indexCount << " @" << sub.baseVertex;
    }
}

} // namespace Engine
