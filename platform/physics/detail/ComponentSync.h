// Pose and shape helpers the component layer uses to tell when the world needs updating.
// Internal to the physics layer.
#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/PhysicsTypes.h"

#include <algorithm>
#include <cmath>

namespace Engine::PhysicsDetail {

inline Pose PoseOf(const Transform& transform)
{
    return { transform.position(), transform.rotation() };
}

// `child` expressed in the rigid frame of `parent` (no scale: sizes carry it instead).
inline Pose RelativePose(const Pose& parent, const Pose& child)
{
    const glm::quat inverse = glm::inverse(parent.rotation);
    return { inverse * (child.position - parent.position), glm::normalize(inverse * child.rotation) };
}

// Within `tolerance` per component; positions relative to their size so that far-away
// objects are judged by the precision they have.
inline bool NearlySame(const Pose& a, const Pose& b, float tolerance)
{
    for (int i = 0; i < 3; ++i) {
        const float scale = std::max(1.0f, std::abs(a.position[i]));
        if (std::abs(a.position[i] - b.position[i]) > tolerance * scale)
            return false;
    }
    for (int i = 0; i < 4; ++i)
        if (std::abs(a.rotation[i] - b.rotation[i]) > tolerance)
            return false;
    return true;
}

inline bool NearlySame(glm::vec3 a, glm::vec3 b, float tolerance)
{
    for (int i = 0; i < 3; ++i)
        if (std::abs(a[i] - b[i]) > tolerance * std::max(1.0f, std::abs(a[i])))
            return false;
    return true;
}

inline bool SameShape(const ColliderShape& a, const ColliderShape& b)
{
    constexpr float tolerance = 1e-6f;
    if (a.type != b.type || !NearlySame(a.center, b.center, tolerance))
        return false;
    switch (a.type) {
    case ShapeType::Box:
        return NearlySame(a.size, b.size, tolerance);
    case ShapeType::Sphere:
        return std::abs(a.radius - b.radius) <= tolerance * std::max(1.0f, a.radius);
    case ShapeType::Capsule:
        return a.direction == b.direction && std::abs(a.radius - b.radius) <= tolerance * std::max(1.0f, a.radius)
            && std::abs(a.height - b.height) <= tolerance * std::max(1.0f, a.height);
    }
    return false;
}

// True when the object, or one above it, is waiting for its deferred destruction.
inline bool IsGoing(const GameObject* object)
{
    for (const GameObject* o = object; o; o = o->parent())
        if (o->IsDestroying())
            return true;
    return false;
}

} // namespace Engine::PhysicsDetail
