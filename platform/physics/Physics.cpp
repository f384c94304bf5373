// Physics queries and settings on the current runtime's physics scene.
#include "platform/physics/Physics.h"

#include "platform/engine/Log.h"
#include "platform/graphics/Camera.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsScene.h"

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
    return Raycast(camera->ScreenPointToRay(screenPoint), maxDistance, layerMask, hit, triggers);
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
