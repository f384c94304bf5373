// The soft disc under a character's feet, kept on the ground: while the character's body
// is under physics (knocked off the staircase, dropping through a trapdoor) the disc stays
// at the height its feet left, flat, under the character, and fades out as the character
// rises `fadeHeight` above it; it is gone once the character is below that ground (in the
// water). Back under animation control it sits at its authored place again.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector.h"

namespace Engine {
class Rigidbody;
}

class BlobShadow : public Engine::Behaviour {
public:
    // The body whose physics state tells grounded from airborne; found in the parents when unset.
    Engine::Ref<Engine::Rigidbody> body;
    float fadeHeight = 3.0f;

    // The disc's opacity as a share of its authored colour (1 on the ground).
    [[nodiscard]] float opacity() const { return opacity_; }

    void Awake() override;
    void LateUpdate() override;

private:
    void SetOpacity(float opacity);

    Engine::Vector3 localPosition_ { 0.0f };
    Engine::Quaternion localRotation_ { 1, 0, 0, 0 };
    float baseAlpha_ = 1.0f;
    float groundY_ = 0.0f;
    float opacity_ = 1.0f;
    bool airborne_ = false;
};
