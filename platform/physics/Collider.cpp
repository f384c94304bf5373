// Collider components: registration with the physics scene, the owning body, and the
// scaled world shapes.
#include "platform/physics/Collider.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/physics/PhysicsScene.h"
#include "platform/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

namespace Engine {

Collider::Collider()
{
    if (PhysicsScene* scene = PhysicsScene::Current())
        scene->Register(*this);
    OnMessage("SetColliderEnabled", [this](const std::any& value) {
        // any_cast matches the exact type, so an int 1 is not accepted as true: it logs the
        // warning and leaves the state alone.
        if (const bool* on = std::any_cast<bool>(&value))
            SetEnabled(*on);
        else
            Log::Warning("SetColliderEnabled to '" + name() + "' needs a bool value");
    });
}

Collider::~Collider()
{
    if (PhysicsScene* scene = PhysicsScene::Existing())
        scene->Unregister(*this);
}

void Collider::OnEnable()
{
    if (PhysicsScene* scene = PhysicsScene::Existing())
        scene->SetColliderLive(*this, true);
}

void Collider::OnDisable()
{
    if (PhysicsScene* scene = PhysicsScene::Existing())
        scene->SetColliderLive(*this, false);
}

Rigidbody* Collider::attachedRigidbody() const
{
    // The walk starts at the collider's own object, so the nearest body wins. One being destroyed
    // is passed over, and a body further up can take its place.
    for (const GameObject* o = gameObject(); o; o = o->parent())
        for (auto* body : o->GetComponents<Rigidbody>())
            if (!body->IsDestroying())
                return body;
    return nullptr;
}

namespace {
Vector3 AbsScale(const Collider& c)
{
    return glm::abs(c.transform()->lossyScale());
}
float MaxOf(Vector3 v)
{
    return std::max({ v.x, v.y, v.z });
}
} // namespace

ColliderShape BoxCollider::WorldShape() const
{
    const Vector3 scale = transform()->lossyScale();
    // A mirrored object has a negative scale. The size must stay positive to be accepted as a
    // shape, while the centre keeps the sign and moves to the mirrored side: scale x -2 turns
    // centre x 0.5 into -1.
    return ColliderShape::Box(glm::abs(size * scale), center * scale);
}

ColliderShape SphereCollider::WorldShape() const
{
    // A sphere cannot stretch, so the largest axis decides: radius 0.5 under scale (1, 3, 2)
    // becomes 1.5.
    return ColliderShape::Sphere(radius * MaxOf(AbsScale(*this)), center * transform()->lossyScale());
}

ColliderShape CapsuleCollider::WorldShape() const
{
    int axis = direction;
    // Without the fallback, scale[axis] below would index outside the vector. The direction field
    // itself keeps its value.
    if (axis < 0 || axis > 2) {
        if (!warnedDirection_)
            Log::Warning("CapsuleCollider on '" + name() + "': direction " + std::to_string(direction)
                + " is not 0, 1 or 2; using 1 (y)");
        warnedDirection_ = true;
        axis = 1;
    }
    const Vector3 scale = AbsScale(*this);
    const float along = scale[axis];
    // The modulo picks the two axes across the capsule: for z (2) they are 0 and 1. With radius
    // 0.5, height 2, direction y and scale (2, 1, 3), r is 1.5 and h is max(2, 3) = 3, a sphere.
    const float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
    const float r = radius * across;
    // The caps always fit: a capsule shorter than its width is a sphere.
    const float h = std::max(height * along, 2.0f * r);
    return ColliderShape::Capsule(r, h, static_cast<Axis>(axis), center * transform()->lossyScale());
}

} // namespace Engine
