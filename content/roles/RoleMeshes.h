// Custom low-poly meshes the costumes need beyond the built-in primitives: cones and
// frustums (hats, robes, crown spikes) and extruded outlines (stars, capes, scarves).
// Flat-shaded: every face has its own vertices, so facets stay visible.
#pragma once

#include "platform/render/Mesh.h"

#include <glm/vec2.hpp>

#include <memory>
#include <vector>

namespace Content {

// Height 1 along y (y = -0.5 .. 0.5), radius bottomRadius at the bottom, topRadius at the
// top (0 makes a cone), closed at both ends.
[[nodiscard]] Engine::Mesh MakeFrustumMesh(float bottomRadius, float topRadius, int segments);

// An outline on the xy plane extruded along z from -0.5 to 0.5. The outline must be
// star-shaped around the origin (every point visible from it), which stars and
// convex shapes are.
[[nodiscard]] Engine::Mesh MakeExtrudedMesh(const std::vector<glm::vec2>& outline);

// Outlines for MakeExtrudedMesh, all fitting a unit square centred at the origin.
[[nodiscard]] std::vector<glm::vec2> StarOutline(int points, float innerRatio);
// Width 1 at the bottom (y = -0.5), topWidth at the top.
[[nodiscard]] std::vector<glm::vec2> TrapezoidOutline(float topWidth);
// Pointing down: the tip at (0, -0.5), the top edge at y = 0.5.
[[nodiscard]] std::vector<glm::vec2> TriangleOutline();

// The shared meshes of the costumes, built once per registration and shared by every
// instance so the device uploads each only once.
struct CostumeMeshes {
    std::shared_ptr<Engine::Mesh> cone = std::make_shared<Engine::Mesh>(MakeFrustumMesh(0.5f, 0.0f, 10));
    std::shared_ptr<Engine::Mesh> frustum = std::make_shared<Engine::Mesh>(MakeFrustumMesh(0.5f, 0.22f, 12));
    std::shared_ptr<Engine::Mesh> star = std::make_shared<Engine::Mesh>(MakeExtrudedMesh(StarOutline(5, 0.45f)));
    std::shared_ptr<Engine::Mesh> cape = std::make_shared<Engine::Mesh>(MakeExtrudedMesh(TrapezoidOutline(0.7f)));
    std::shared_ptr<Engine::Mesh> triangle = std::make_shared<Engine::Mesh>(MakeExtrudedMesh(TriangleOutline()));
};

} // namespace Content
