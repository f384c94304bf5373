// Camera matrices for the left-handed world (+x right, +y up, +z forward) and the
// conversions between world and screen that cameras answer. Screen points are pixels
// with the origin at the bottom-left of the window.
#pragma once

#include "platform/render/RenderFrame.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace Engine {

// World to view: the camera sits at `position` and looks along rotation * +z.
[[nodiscard]] glm::mat4 MakeViewMatrix(glm::vec3 position, glm::quat rotation);
// Vertical field of view in degrees; depth maps to -1..1.
[[nodiscard]] glm::mat4 MakePerspectiveProjection(
    float fieldOfViewDegrees, float aspect, float nearPlane, float farPlane);
// `halfHeight` is the world distance from the view centre to its top edge.
[[nodiscard]] glm::mat4 MakeOrthographicProjection(float halfHeight, float aspect, float nearPlane, float farPlane);

struct PerspectiveCameraSettings {
    glm::vec3 position { 0.0f };
    glm::quat rotation { 1.0f, 0.0f, 0.0f, 0.0f };
    float fieldOfView = 60.0f;
    float nearPlane = 0.3f;
    float farPlane = 1000.0f;
    float aspect = 1.0f; // width / height of the viewport
};

[[nodiscard]] RenderCamera MakePerspectiveCamera(const PerspectiveCameraSettings& settings);

// Pixel rect (x, y, width, height) of a camera's normalised viewport in a target.
[[nodiscard]] glm::vec4 ViewportPixels(const RenderCamera& camera, int targetWidth, int targetHeight);

// x, y in pixels; z is the depth in front of the camera (negative: behind it). The point
// is bent as the camera's pass draws it.
[[nodiscard]] glm::vec3 WorldToScreenPoint(
    const RenderCamera& camera, glm::vec3 world, int targetWidth, int targetHeight);

struct Ray {
    glm::vec3 origin { 0.0f };
    glm::vec3 direction { 0.0f, 0.0f, 1.0f }; // unit length
};

// The ray from the near plane through a screen point, for picking with physics ray casts.
// It is straight in the drawn picture: under a world bend, UnbendPoint (WorldBend.h) takes
// its points back to the world.
[[nodiscard]] Ray ScreenPointToRay(
    const RenderCamera& camera, glm::vec2 screenPoint, int targetWidth, int targetHeight);

} // namespace Engine
