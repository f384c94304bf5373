// Rigidbody component: its settings, kept until the body exists and forwarded after.
#include "platform/physics/Rigidbody.h"

#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/physics/PhysicsScene.h"

#include <cmath>
#include <string>

namespace Engine {

namespace {
// The scene's world when the body exists in it, else null.
PhysicsWorld* WorldOf(BodyHandle body)
{
    PhysicsScene* scene = PhysicsScene::Existing();
    return scene && scene->world().IsValid(body) ? &scene->world() : nullptr;
}
} // namespace

Rigidbody::Rigidbody()
{
    if (PhysicsScene* scene = PhysicsScene::Current())
        scene->Register(*this);
}

Rigidbody::~Rigidbody()
{
    if (PhysicsScene* scene = PhysicsScene::Existing())
        scene->Unregister(*this);
}

void Rigidbody::Awake()
{
    if (PhysicsScene* scene = PhysicsScene::Existing())
        scene->EnsureBody(*this);
}

void Rigidbody::OnEnable()
{
    live_ = true;
} // the next sync places and enables the body

void Rigidbody::OnDisable()
{
    // Disabling reaches the world at once, while enabling only sets the flag and waits for a sync,
    // so a disabled body does not take part in another step in the meantime.
    live_ = false;
    if (PhysicsWorld* world = WorldOf(body_))
        world->SetBodyEnabled(body_, false);
}

void Rigidbody::SetIsKinematic(bool kinematic)
{
    // Setting the value it already has must change nothing, or the lines below would wipe
    // velocities stored for a body that does not exist yet.
    if (isKinematic_ == kinematic)
        return;
    isKinematic_ = kinematic;
    // Order matters before the body exists: SetVelocity({5, 0, 0}) followed by
    // SetIsKinematic(true) leaves velocity() at zero, so set the flag first.
    pendingVelocity_ = Vector3(0.0f);
    pendingAngularVelocity_ = Vector3(0.0f);
    if (PhysicsWorld* world = WorldOf(body_))
        world->SetKinematic(body_, kinematic);
}

void Rigidbody::SetUseGravity(bool useGravity)
{
    useGravity_ = useGravity;
    if (PhysicsWorld* world = WorldOf(body_))
        world->SetUseGravity(body_, useGravity);
}

void Rigidbody::SetMass(float mass)
{
    // Written as !(mass > 0) so that NaN is refused too, since every comparison with NaN is false;
    // isfinite then catches infinity. A refused value leaves both mass_ and the body as they were.
    if (!(mass > 0.0f) || !std::isfinite(mass)) {
        Log::Warning("Rigidbody on '" + name() + "': mass " + std::to_string(mass) + " is not positive; kept "
            + std::to_string(mass_));
        return;
    }
    mass_ = mass;
    if (PhysicsWorld* world = WorldOf(body_))
        world->SetMass(body_, mass);
}

Vector3 Rigidbody::velocity() const
{
    const PhysicsWorld* world = WorldOf(body_);
    // Getter and setter choose their source by the same test, so a value set early reads back from
    // the pending field and a later one from the world. Once the body exists, SetVelocity no
    // longer updates the pending field.
    return world ? world->GetVelocity(body_) : pendingVelocity_;
}

void Rigidbody::SetVelocity(const Vector3& velocity)
{
    if (PhysicsWorld* world = WorldOf(body_))
        world->SetVelocity(body_, velocity);
    else
        pendingVelocity_ = velocity;
}

Vector3 Rigidbody::angularVelocity() const
{
    const PhysicsWorld* world = WorldOf(body_);
    return world ? world->GetAngularVelocity(body_) : pendingAngularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vector3& radiansPerSecond)
{
    if (PhysicsWorld* world = WorldOf(body_))
        world->SetAngularVelocity(body_, radiansPerSecond);
    else
        pendingAngularVelocity_ = radiansPerSecond;
}

Vector3 Rigidbody::position() const
{
    const PhysicsWorld* world = WorldOf(body_);
    // Without a body there is no simulated pose, so the transform answers instead; rotation()
    // falls back in the same way.
    return world ? world->GetPose(body_).position : transform()->position();
}

Quaternion Rigidbody::rotation() const
{
    const PhysicsWorld* world = WorldOf(body_);
    return world ? world->GetPose(body_).rotation : transform()->rotation();
}

} // namespace Engine
