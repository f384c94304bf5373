// The curved-world bend: what a camera draws curves away with the distance ahead of it,
// sideways and downwards, so a straight track seems to bend off into the distance. The
// vertex stage of every world shader applies it (detail::WorldBendShaderCode); the
// functions here are the same sums on the CPU, for projection, picking and culling.
#pragma once

#include "platform/render/RenderFrame.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace Engine {

struct WorldBendSettings {
    // Offset per unit of distance squared: towards the camera's right (negative: its
    // left), and downwards (negative: upwards).
    float horizontal = 0.0f;
    float vertical = 0.0f;
    // Distance ahead of the camera where the bend begins.
    float pivotDistance = 0.0f;
};

// The bend of a camera at `position` turned by `rotation`. Distances are measured along
// the camera's forward laid flat on the ground (so looking down does not change where the
// track bends); a camera looking straight down measures along its up instead. No bend
// when both amounts are zero.
[[nodiscard]] WorldBend MakeWorldBend(const WorldBendSettings& settings, glm::vec3 position, glm::quat rotation);

[[nodiscard]] bool IsBent(const WorldBend& bend);
// How far past the pivot `world` lies ahead of the camera; 0 nearer than the pivot.
[[nodiscard]] float BendDistance(const WorldBend& bend, glm::vec3 world);
// Where a world point is drawn.
[[nodiscard]] glm::vec3 BendPoint(const WorldBend& bend, glm::vec3 world);
// The world point drawn at `drawn` (the inverse of BendPoint).
[[nodiscard]] glm::vec3 UnbendPoint(const WorldBend& bend, glm::vec3 drawn);
// The normal of a surface through `world` once bent (not normalised).
[[nodiscard]] glm::vec3 BendNormal(const WorldBend& bend, glm::vec3 world, glm::vec3 normal);
// Grows an axis-aligned box (centre, full size) to hold everything in it once bent, so
// that culling by the unbent view volume keeps what the bend moves into view.
void BendBox(const WorldBend& bend, glm::vec3& center, glm::vec3& size);

} // namespace Engine
