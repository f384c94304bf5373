// Physics queries and settings on the current runtime's physics scene.
#include "platform/physics/Physics.h"

#include "platform/engine/Log.h"
#include "platform/graphics/Camera.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsScene.h"
#include "platform/render/WorldBend.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace Engine {

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, uint32_t layerMask,
    RayHit& hit, TriggerQuery triggers)
{
    hit = RayHit {};
    PhysicsScene* scene = PhysicsScene::Current();
    if (!scene)
        return false;
    scene->SyncTransforms();
    const auto found = scene->world().Raycast(origin, direction, maxDistance, layerMask, triggers);
    if (!found)
        return false;
    Collider* collider = scene->FindCollider(found->collider);
    if (!collider)
        return false; // a world collider no component owns; nothing game code could use
    hit.collider = collider;
    hit.rigidbody = collider->attachedRigidbody();
    hit.transform = collider->transform();
    hit.point = found->point;
    hit.normal = found->normal;
    hit.distance = found->distance;
    return true;
}

bool Physics::Raycast(const Ray& ray, float maxDistance, uint32_t layerMask, RayHit& hit, TriggerQuery triggers)
{
    return Raycast(ray.origin, ray.direction, maxDistance, layerMask, hit, triggers);
}

bool Physics::Raycast(const Ray& ray, RayHit& hit, float maxDistance, uint32_t layerMask)
{
    return Raycast(ray.origin, ray.direction, maxDistance, layerMask, hit, TriggerQuery::Hit);
}

bool Physics::RaycastFromScreen(const Camera* camera, const Vector2& screenPoint, float maxDistance, uint32_t layerMask,
    RayHit& hit, TriggerQuery triggers)
{
    if (!camera) {
        hit = RayHit {};
        Log::Warning("Physics::RaycastFromScreen without a camera");
        return false;
    }
    const Ray ray = camera->ScreenPointToRay(screenPoint);
    const WorldBend bend = camera->worldBend();
    if (!IsBent(bend))
        return Raycast(ray, maxDistance, layerMask, hit, triggers);
    // Under a world bend the ray is straight in the picture and a curve among the
    // colliders: it is cast in chords of that curve, up to the far plane. A chord over a
    // distance span s strays |offset| s^2 / 4 from the curve at most; the chords are made
    // short enough to keep that under Stray (the level's bend and far plane: 90 at most).
    constexpr float Stray = 0.01f;
    constexpr float MaxChords = 1024.0f;
    const float length = std::min(maxDistance, std::max(camera->farClipPlane, 0.0f));
    const float span = length * std::abs(glm::dot(glm::vec3(bend.plane), ray.direction));
    const float longest = 2.0f * std::sqrt(Stray / glm::length(bend.offset));
    const int chords = static_cast<int>(std::clamp(std::ceil(span / longest), 1.0f, MaxChords));
    for (int i = 0; i < chords; ++i) {
        const float t0 = length * static_cast<float>(i) / static_cast<float>(chords);
        const float t1 = length * static_cast<float>(i + 1) / static_cast<float>(chords);
        const Vector3 a = UnbendPoint(bend, ray.origin + ray.direction * t0);
        const Vector3 b = UnbendPoint(bend, ray.origin + ray.direction * t1);
        const float chord = glm::length(b - a);
        if (chord <= 0.0f)
            continue;
        if (Raycast(a, (b - a) / chord, chord, layerMask, hit, triggers)) {
            hit.distance = t0 + (t1 - t0) * hit.distance / chord; // along the ray as drawn
            return true;
        }
    }
    hit = RayHit {};
    return false;
}

void Physics::SetLayerCollision(int layerA, int layerB, bool collide)
{
    if (PhysicsScene* scene = PhysicsScene::Current())
        scene->world().SetLayerCollision(layerA, layerB, collide);
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore)
{
    SetLayerCollision(layerA, layerB, !ignore);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB)
{
    PhysicsScene* scene = PhysicsScene::Current();
    return scene && !scene->world().GetLayerCollision(layerA, layerB);
}

Vector3 Physics::gravity()
{
    PhysicsScene* scene = PhysicsScene::Current();
    return scene ? scene->world().Gravity() : Vector3(0.0f);
}

void Physics::SetGravity(const Vector3& gravity)
{
    if (PhysicsScene* scene = PhysicsScene::Current())
        scene->world().SetGravity(gravity);
}

void Physics::SyncTransforms()
{
    if (PhysicsScene* scene = PhysicsScene::Current())
        scene->SyncTransforms();
}

} // namespace Engine
