// The record the engine message "OnCollisionEnter" carries, seen from the receiving side.
#pragma once

#include "platform/engine/Object.h"
#include "platform/math/Vector.h"

namespace Engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// Sent by value (std::any holding a CollisionInfo); read it with
// std::any_cast<Engine::CollisionInfo>(&value). The handles read as null once their
// objects are gone, so a receiver may keep the record.
struct CollisionInfo {
    Ref<Collider> collider; // the other collider
    Ref<Rigidbody> rigidbody; // the other collider's body; null when it is static
    Ref<GameObject> gameObject; // the other collider's object
    Ref<Transform> transform; // the other collider's transform
    Ref<Collider> thisCollider; // the receiving side's collider
    Vector3 point { 0.0f }; // world, midway between the touching surfaces
    Vector3 normal { 0.0f }; // unit, from the other collider towards this one
    Vector3 relativeVelocity { 0.0f }; // the other body's velocity minus this one's, before the step
};

} // namespace Engine
