// Value types of the physics layer: handles, poses, shapes, creation records, and the
// ray-cast and contact records the world hands out. No Bullet type appears here.
#pragma once

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace Engine {

inline constexpr int PhysicsLayerCount = 32;
inline constexpr uint32_t AllPhysicsLayers = 0xFFFFFFFFu;

// A handle names a slot and the generation it was issued in. Destroying the object moves
// the slot's generation on, so every older handle reads as stale and is ignored by the
// world. A default-constructed handle (generation 0) is null.
struct BodyHandle {
    uint32_t index = 0;
    uint32_t generation = 0;
    [[nodiscard]] bool IsNull() const { return generation == 0; }
    friend bool operator==(const BodyHandle&, const BodyHandle&) = default;
};

struct ColliderHandle {
    uint32_t index = 0;
    uint32_t generation = 0;
    [[nodiscard]] bool IsNull() const { return generation == 0; }
    friend bool operator==(const ColliderHandle&, const ColliderHandle&) = default;
};

// A rigid placement in world space (no scale: colliders take scaled sizes instead).
struct Pose {
    glm::vec3 position { 0.0f };
    glm::quat rotation { 1.0f, 0.0f, 0.0f, 0.0f };
};

// Dynamic bodies are moved by the simulation; kinematic ones only by SetPose, pushing
// dynamic bodies out of their way; static ones never move on their own. A body can switch
// between dynamic and kinematic at run time; static is fixed at creation.
enum class BodyType { Dynamic, Kinematic, Static };

enum class ShapeType { Box, Sphere, Capsule };
enum class Axis { X, Y, Z };

// Sizes are in world units in the collider's own frame.
struct ColliderShape {
    ShapeType type = ShapeType::Box;
    glm::vec3 size { 1.0f }; // box: full edge lengths
    float radius = 0.5f; // sphere and capsule
    float height = 2.0f; // capsule: end to end, caps included
    Axis direction = Axis::Y; // capsule axis
    glm::vec3 center { 0.0f }; // offset of the shape from the collider's frame

    [[nodiscard]] static ColliderShape Box(glm::vec3 size, glm::vec3 center = glm::vec3(0.0f))
    {
        ColliderShape s;
        s.type = ShapeType::Box;
        s.size = size;
        s.center = center;
        return s;
    }
    [[nodiscard]] static ColliderShape Sphere(float radius, glm::vec3 center = glm::vec3(0.0f))
    {
        ColliderShape s;
        s.type = ShapeType::Sphere;
        s.radius = radius;
        s.center = center;
        return s;
    }
    [[nodiscard]] static ColliderShape Capsule(
        float radius, float height, Axis direction = Axis::Y, glm::vec3 center = glm::vec3(0.0f))
    {
        ColliderShape s;
        s.type = ShapeType::Capsule;
        s.radius = radius;
        s.height = height;
        s.direction = direction;
        s.center = center;
        return s;
    }
};

// userData and userId are never read by the world; the component layer uses them to find
// its own object again from a ray hit or a contact record.
struct BodyDesc {
    BodyType type = BodyType::Dynamic;
    float mass = 1.0f; // used while dynamic
    bool useGravity = true;
    bool enabled = true;
    Pose pose;
    void* userData = nullptr;
    uint64_t userId = 0;
};

struct ColliderDesc {
    ColliderShape shape;
    bool isTrigger = false;
    int layer = 0; // 0..31
    bool enabled = true;
    Pose localPose; // the collider's frame relative to its body
    void* userData = nullptr;
    uint64_t userId = 0;
};

// Whether a ray cast may stop at trigger volumes.
enum class TriggerQuery { Ignore, Hit };

struct RaycastHit {
    ColliderHandle collider;
    BodyHandle body;
    void* userData = nullptr; // the collider's
    uint64_t userId = 0; // the collider's
    glm::vec3 point { 0.0f };
    glm::vec3 normal { 0.0f }; // unit, facing the ray's origin side of the surface
    float distance = 0.0f; // from the ray origin, in world units
};

// A pair of solid colliders that started touching during a step, seen from the side of
// `collider`; Swapped() gives the same contact seen from the other side.
struct Collision {
    ColliderHandle collider;
    BodyHandle body;
    void* userData = nullptr;
    uint64_t userId = 0;
    ColliderHandle otherCollider;
    BodyHandle otherBody;
    void* otherUserData = nullptr;
    uint64_t otherUserId = 0;
    glm::vec3 point { 0.0f }; // world, midway between the touching surfaces
    glm::vec3 normal { 0.0f }; // unit, from the other collider towards this one
    glm::vec3 relativeVelocity { 0.0f }; // the other body's velocity minus this one's, before the step

    [[nodiscard]] Collision Swapped() const
    {
        Collision s = *this;
        s.collider = otherCollider;
        s.body = otherBody;
        s.userData = otherUserData;
        s.userId = otherUserId;
        s.otherCollider = collider;
        s.otherBody = body;
        s.otherUserData = userData;
        s.otherUserId = userId;
        s.normal = -normal;
        s.relativeVelocity = -relativeVelocity;
        return s;
    }
};

// A collider entering or leaving a trigger volume.
struct TriggerEvent {
    ColliderHandle trigger;
    BodyHandle triggerBody;
    void* triggerUserData = nullptr;
    uint64_t triggerUserId = 0;
    ColliderHandle other;
    BodyHandle otherBody;
    void* otherUserData = nullptr;
    uint64_t otherUserId = 0;
};

} // namespace Engine
