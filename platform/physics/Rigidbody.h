// Rigidbody: puts its object, with the colliders on it and below it, under the physics
// simulation. A dynamic body writes its pose to the transform after each fixed step; a
// kinematic one follows its transform and pushes dynamic bodies out of its way.
#pragma once

#include "platform/engine/Component.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector.h"
#include "platform/physics/PhysicsTypes.h"

namespace Engine {

class PhysicsScene;

// The body is made when the object first becomes active and is out of the world while the
// object is inactive or the component disabled. Values set before that are kept and applied
// then. A dynamic body whose transform is moved by other code between steps is put at the
// new place (keeping its velocity) before the next step.
class Rigidbody : public Behaviour {
public:
    Rigidbody();
    ~Rigidbody() override;

    [[nodiscard]] bool isKinematic() const { return isKinematic_; }
    // Both ways the velocities restart at zero.
    void SetIsKinematic(bool kinematic);
    [[nodiscard]] bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool useGravity);
    [[nodiscard]] float mass() const { return mass_; }
    void SetMass(float mass);

    [[nodiscard]] Vector3 velocity() const;
    void SetVelocity(const Vector3& velocity);
    [[nodiscard]] Vector3 angularVelocity() const; // radians per second
    void SetAngularVelocity(const Vector3& radiansPerSecond);

    // The body's pose as of the last step (the transform may have moved since).
    [[nodiscard]] Vector3 position() const;
    [[nodiscard]] Quaternion rotation() const;

    // The world body; null until the object is first active.
    [[nodiscard]] BodyHandle handle() const { return body_; }

private:
    friend class PhysicsScene;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    bool isKinematic_ = false;
    bool useGravity_ = true;
    float mass_ = 1.0f;
    Vector3 pendingVelocity_ { 0.0f };
    Vector3 pendingAngularVelocity_ { 0.0f };

    // World state, owned by PhysicsScene.
    bool live_ = false; // between OnEnable and OnDisable
    BodyHandle body_;
    Pose syncedPose_; // where body and transform last agreed
    size_t registryIndex_ = 0;
};

} // namespace Engine
