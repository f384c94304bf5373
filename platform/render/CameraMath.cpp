// Left-handed camera maths on glm's LH functions, kept apart from the GL device so the
// headless build picks and projects exactly as the windowed one draws.
#include "platform/render/CameraMath.h"

#include "platform/render/WorldBend.h"

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>

namespace Engine {

glm::mat4 MakeViewMatrix(glm::vec3 position, glm::quat rotation)
{
    const glm::vec3 forward = rotation * glm::vec3 { 0.0f, 0.0f, 1.0f };
    // Up is taken from the rotation, not from a fixed world axis, so roll is kept and looking
    // straight up or down still works: forward and up stay perpendicular, as lookAtLH needs.
    const glm::vec3 up = rotation * glm::vec3 { 0.0f, 1.0f, 0.0f };
    return glm::lookAtLH(position, position + forward, up);
}

glm::mat4 MakePerspectiveProjection(float fieldOfViewDegrees, float aspect, float nearPlane, float farPlane)
{
    // Degenerate input would give a matrix full of infinities; keep it drawable.
    const float fov = std::clamp(fieldOfViewDegrees, 0.01f, 179.0f);
    const float safeAspect = aspect > 0.0f ? aspect : 1.0f;
    // Near must stay above zero because the perspective divide depends on it, and far must exceed
    // near or the depth range has no length. Near 0.3 with far 0.1 gives a far plane of 0.3003.
    const float safeNear = std::max(nearPlane, 1e-4f);
    const float safeFar = std::max(farPlane, safeNear * 1.001f);
    // The NO variant fixes depth at -1..1, and ScreenPointToRay relies on that range when it
    // unprojects the two planes.
    return glm::perspectiveLH_NO(glm::radians(fov), safeAspect, safeNear, safeFar);
}

glm::mat4 MakeOrthographicProjection(float halfHeight, float aspect, float nearPlane, float farPlane)
{
    const float h = halfHeight > 0.0f ? halfHeight : 1.0f;
    const float w = h * (aspect > 0.0f ? aspect : 1.0f);
    // Near is not clamped here, since an orthographic view may start at or behind the camera; far
    // only has to differ from it. Near 5 with far 2 gives far 6.
    const float safeFar = farPlane > nearPlane ? farPlane : nearPlane + 1.0f;
    return glm::orthoLH_NO(-w, w, -h, h, nearPlane, safeFar);
}

RenderCamera MakePerspectiveCamera(const PerspectiveCameraSettings& settings)
{
    // Only the two matrices are filled in; viewport and bend keep the defaults of RenderCamera, so
    // a caller using another viewport sets it and passes a matching aspect.
    RenderCamera camera;
    camera.view = MakeViewMatrix(settings.position, settings.rotation);
    camera.projection
        = MakePerspectiveProjection(settings.fieldOfView, settings.aspect, settings.nearPlane, settings.farPlane);
    return camera;
}

glm::vec4 ViewportPixels(const RenderCamera& camera, int targetWidth, int targetHeight)
{
    const auto w = static_cast<float>(targetWidth);
    const auto h = static_cast<float>(targetHeight);
    // The viewport holds fractions of the target: (0.5, 0, 0.5, 1) in 800x600 becomes (400, 0,
    // 400, 600).
    return { camera.viewport.x * w, camera.viewport.y * h, camera.viewport.z * w, camera.viewport.w * h };
}

glm::vec3 WorldToScreenPoint(const RenderCamera& camera, glm::vec3 world, int targetWidth, int targetHeight)
{
    const glm::vec4 view = camera.view * glm::vec4(BendPoint(camera.bend, world), 1.0f);
    const glm::vec4 clip = camera.projection * view;
    const glm::vec4 rect = ViewportPixels(camera, targetWidth, targetHeight);
    // A point on the camera plane has no projection; report the viewport centre.
    const float w = std::abs(clip.w) > 1e-7f ? clip.w : 1e-7f;
    const glm::vec2 ndc { clip.x / w, clip.y / w };
    // Maps -1..1 onto the pixel rect: ndc (0, 0.5) in an 800x600 rect at the origin gives (400,
    // 450). Depth comes from view space, so it is a world distance. Behind a perspective camera w
    // is negative and x and y come out mirrored, so check the sign of z before using them.
    return { rect.x + (ndc.x * 0.5f + 0.5f) * rect.z, rect.y + (ndc.y * 0.5f + 0.5f) * rect.w, view.z };
}

Ray ScreenPointToRay(const RenderCamera& camera, glm::vec2 screenPoint, int targetWidth, int targetHeight)
{
    const glm::vec4 rect = ViewportPixels(camera, targetWidth, targetHeight);
    // Reverses the mapping in WorldToScreenPoint: x = 600 in a rect 800 wide from 0 gives 0.5. An
    // empty rect would divide by zero, so it uses the centre.
    const float nx = rect.z > 0.0f ? (screenPoint.x - rect.x) / rect.z * 2.0f - 1.0f : 0.0f;
    const float ny = rect.w > 0.0f ? (screenPoint.y - rect.y) / rect.w * 2.0f - 1.0f : 0.0f;
    const glm::mat4 inverse = glm::inverse(camera.projection * camera.view);
    glm::vec4 nearPoint = inverse * glm::vec4 { nx, ny, -1.0f, 1.0f };
    glm::vec4 farPoint = inverse * glm::vec4 { nx, ny, 1.0f, 1.0f };
    // Unprojected points carry their own w under perspective, so both must be divided before they
    // can be subtracted as positions.
    nearPoint /= nearPoint.w;
    farPoint /= farPoint.w;
    Ray ray;
    ray.origin = glm::vec3(nearPoint);
    const glm::vec3 delta = glm::vec3(farPoint - nearPoint);
    const float length = glm::length(delta);
    // If both points coincide there is nothing to normalise, and the ray keeps its default +z
    // direction.
    if (length > 0.0f) {
        ray.direction = delta / length;
    }
    return ray;
}

} // namespace Engine
