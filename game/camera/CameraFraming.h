// Where a camera must stand to show a set of points inside a part of the screen: the answer
// phase frames every board and the player in the room the display leaves free, on any
// screen shape.
#pragma once

#include "platform/math/Quaternion.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector.h"

#include <vector>

namespace CameraFraming {

// The camera position, for a camera turned by `rotation` with the vertical field of view
// `fieldOfView` (degrees) and the picture shape `aspect` (width / height), nearest to the
// points from which every point is drawn inside `area` (the viewport as 0..1, origin
// bottom-left), and centred in it. No point comes nearer than `nearest` along the view.
// Without points the result is the origin.
[[nodiscard]] Engine::Vector3 Fit(const std::vector<Engine::Vector3>& points, const Engine::Quaternion& rotation,
    float fieldOfView, float aspect, const Engine::Rect& area, float nearest = 1.0f);

// Where `world` is drawn for a camera at `position` (same turn and lens): viewport 0..1
// and the distance along the view.
[[nodiscard]] Engine::Vector3 Project(const Engine::Vector3& world, const Engine::Vector3& position,
    const Engine::Quaternion& rotation, float fieldOfView, float aspect);

} // namespace CameraFraming
