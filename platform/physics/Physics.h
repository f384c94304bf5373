// Physics queries and settings for game code: layer-masked ray casts (also from a camera
// through a screen point), the layer collision matrix and gravity, on the current runtime.
#pragma once

#include "platform/math/Vector.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/CameraMath.h"

#include <limits>

namespace Engine {

class Camera;
class Collider;
class Rigidbody;
class Transform;

// What a ray cast hit. The pointers are valid for the rest of the frame at most; keep a
// Ref if the collider is needed later.
struct RayHit {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr; // the collider's body; null for a static collider
    Transform* transform = nullptr; // the collider's transform
    Vector3 point { 0.0f };
    Vector3 normal { 0.0f }; // unit, facing the ray's origin side of the surface
    float distance = 0.0f;
};

class Physics {
public:
    static constexpr uint32_t AllLayers = AllPhysicsLayers;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    // The nearest collider along the ray whose layer bit is in layerMask (1 << layer). The
    // world is brought up to date with the components first. A ray starting inside a collider
    // does not hit it. Triggers are hit unless told otherwise. On a miss `hit` is reset.
    [[nodiscard]] static bool Raycast(
        const Ray& ray, float maxDistance, uint32_t layerMask, RayHit& hit, TriggerQuery triggers = TriggerQuery::Hit);
    [[nodiscard]] static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
        uint32_t layerMask, RayHit& hit, TriggerQuery triggers = TriggerQuery::Hit);
    [[nodiscard]] static bool Raycast(
        const Ray& ray, RayHit& hit, float maxDistance = Infinity, uint32_t layerMask = AllLayers);
    // The ray from `camera` through a screen point (pixels, origin bottom-left), as picking
    // with a touch does. Under the camera's world bend it follows the bent picture, so it
    // finds what is drawn under the point; hit.distance is then measured along the ray as
    // drawn, and a bent ray reaches no farther than the camera's far plane.
    [[nodiscard]] static bool RaycastFromScreen(const Camera* camera, const Vector2& screenPoint, float maxDistance,
        uint32_t layerMask, RayHit& hit, TriggerQuery triggers = TriggerQuery::Hit);

    // Symmetric; every pair collides until told otherwise. Triggers obey it too.
    static void SetLayerCollision(int layerA, int layerB, bool collide);
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    [[nodiscard]] static bool GetIgnoreLayerCollision(int layerA, int layerB);

    [[nodiscard]] static Vector3 gravity();
    static void SetGravity(const Vector3& gravity);

    // Pushes component changes (new colliders, moved transforms, layers) into the world now.
    static void SyncTransforms();
};

} // namespace Engine
