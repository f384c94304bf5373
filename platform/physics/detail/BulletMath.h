// Conversions between glm and Bullet values. Internal to the physics layer.
#pragma once

#include "platform/physics/PhysicsTypes.h"

#include <LinearMath/btTransform.h>
#include <cmath>

namespace Engine::PhysicsDetail {

inline btVector3 ToBt(glm::vec3 v)
{
    return btVector3(v.x, v.y, v.z);
}
inline glm::vec3 ToGlm(const btVector3& v)
{
    return glm::vec3(v.x(), v.y(), v.z());
}
inline btQuaternion ToBt(const glm::quat& q)
{
    return btQuaternion(q.x, q.y, q.z, q.w);
}
inline glm::quat ToGlm(const btQuaternion& q)
{
    return glm::quat(q.w(), q.x(), q.y(), q.z());
}

inline btTransform ToBt(const Pose& pose)
{
    return btTransform(ToBt(glm::normalize(pose.rotation)), ToBt(pose.position));
}
inline btTransform Translation(glm::vec3 offset)
{
    return btTransform(btQuaternion::getIdentity(), ToBt(offset));
}

// Bullet places a body by its centre of mass; our poses name the body's own frame.
inline Pose FrameOf(const btTransform& massFrame, glm::vec3 centerOfMass)
{
    const btTransform frame = massFrame * Translation(-centerOfMass);
    return { ToGlm(frame.getOrigin()), ToGlm(frame.getRotation()) };
}
inline btTransform MassFrameOf(const Pose& pose, glm::vec3 centerOfMass)
{
    return ToBt(pose) * Translation(centerOfMass);
}

inline bool IsFinite(glm::vec3 v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
inline bool IsFinite(const glm::quat& q)
{
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}
// A usable pose: finite, and a rotation that can be normalised.
inline bool IsUsable(const Pose& pose)
{
    return IsFinite(pose.position) && IsFinite(pose.rotation) && glm::dot(pose.rotation, pose.rotation) > 1e-12f;
}

} // namespace Engine::PhysicsDetail
