// The CPU side of the curved-world bend; detail::WorldBendShaderCode is the GPU side and
// must stay the same sums.
#include "platform/render/WorldBend.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace Engine {

WorldBend MakeWorldBend(const WorldBendSettings& settings, glm::vec3 position, glm::quat rotation)
{
    if (settings.horizontal == 0.0f && settings.vertical == 0.0f)
        return {};
    const glm::vec3 forward = rotation * glm::vec3 { 0.0f, 0.0f, 1.0f };
    glm::vec3 ahead { forward.x, 0.0f, forward.z };
    if (glm::length(ahead) < 1e-4f) {
        const glm::vec3 up = rotation * glm::vec3 { 0.0f, 1.0f, 0.0f };
        ahead = { up.x, 0.0f, up.z };
        if (glm::length(ahead) < 1e-4f)
            return {};
    }
    ahead = glm::normalize(ahead);
    // Left-handed, y up: the right of a flat forward (x, 0, z) is (z, 0, -x).
    const glm::vec3 right { ahead.z, 0.0f, -ahead.x };
    WorldBend bend;
    bend.plane = glm::vec4(ahead, -glm::dot(ahead, position) - settings.pivotDistance);
    bend.offset = right * settings.horizontal + glm::vec3 { 0.0f, -settings.vertical, 0.0f };
    return bend;
}

bool IsBent(const WorldBend& bend)
{
    return bend.offset != glm::vec3(0.0f);
}

float BendDistance(const WorldBend& bend, glm::vec3 world)
{
    return std::max(glm::dot(bend.plane, glm::vec4(world, 1.0f)), 0.0f);
}

glm::vec3 BendPoint(const WorldBend& bend, glm::vec3 world)
{
    const float d = BendDistance(bend, world);
    return world + bend.offset * (d * d);
}

glm::vec3 UnbendPoint(const WorldBend& bend, glm::vec3 drawn)
{
    // The offset is across the plane's normal, so the drawn point has the same distance.
    const float d = BendDistance(bend, drawn);
    return drawn - bend.offset * (d * d);
}

glm::vec3 BendNormal(const WorldBend& bend, glm::vec3 world, glm::vec3 normal)
{
    // The bend's Jacobian is I + 2d offset plane^T; its inverse transpose, with offset
    // across the plane's normal, is I - 2d plane offset^T.
    const float d = BendDistance(bend, world);
    return normal - glm::vec3(bend.plane) * (2.0f * d * glm::dot(bend.offset, normal));
}

void BendBox(const WorldBend& bend, glm::vec3& center, glm::vec3& size)
{
    if (!IsBent(bend))
        return;
    const glm::vec3 half = glm::abs(size) * 0.5f;
    const float mid = glm::dot(bend.plane, glm::vec4(center, 1.0f));
    const float reach = glm::dot(glm::abs(glm::vec3(bend.plane)), half);
    const float nearest = std::max(mid - reach, 0.0f);
    const float farthest = std::max(mid + reach, 0.0f);
    // Every point moves by offset * s with s between these two: the box swept along that.
    const float low = nearest * nearest;
    const float high = farthest * farthest;
    center += bend.offset * ((low + high) * 0.5f);
    size = half * 2.0f + glm::abs(bend.offset) * (high - low);
}

} // namespace Engine
