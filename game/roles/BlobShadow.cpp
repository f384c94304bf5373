/*
 * Chooses in each LateUpdate between two states, by whether the body is kinematic. While it is,
 * the ground height is recorded; once physics takes over, the last height is held and the opacity
 * follows the distance from it. The pose read in Awake is the one restored afterwards.
 */
#include "game/roles/BlobShadow.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/graphics/Renderer.h"
#include "platform/physics/Rigidbody.h"

#include <algorithm>

void BlobShadow::Awake()
{
    if (!body)
        body = Engine::Ref<Engine::Rigidbody>(GetComponentInParent<Engine::Rigidbody>());
    localPosition_ = transform()->localPosition();
    localRotation_ = transform()->localRotation();
    if (const auto* r = GetComponent<Engine::MeshRenderer>())
        if (const auto& m = r->sharedMaterial())
            baseAlpha_ = m->color().a;
}

void BlobShadow::SetOpacity(float opacity)
{
    if (opacity == opacity_)
        return;
    opacity_ = opacity;
    if (auto* r = GetComponent<Engine::MeshRenderer>()) {
        r->SetEnabled(opacity > 0.0f);
        if (opacity > 0.0f) {
            Engine::Color c = r->material()->color();
            // Scaled from the authored alpha, not the current one, so repeated fades do not
            // compound.
            c.a = baseAlpha_ * opacity;
            r->material()->SetColor(c);
        }
    }
}

void BlobShadow::LateUpdate()
{
    const Engine::Rigidbody* rb = body.Get();
    Engine::Transform* t = transform();
    if (!rb || rb->isKinematic()) {
        if (airborne_) {
            t->SetLocalPosition(localPosition_);
            t->SetLocalRotation(localRotation_);
            airborne_ = false;
        }
        groundY_ = t->position().y;
        SetOpacity(1.0f);
        return;
    }
    airborne_ = true;
    const Engine::Vector3 feet = rb->transform()->position();
    const float height = feet.y - groundY_;
    t->SetPosition({ feet.x, groundY_, feet.z });
    t->SetRotation(Engine::Quaternion(1, 0, 0, 0));
    // With fadeHeight 3, feet 1.5 above the ground give 0.5. Down to 0.3 below it the clamp still
    // gives 1; lower than that the disc is hidden.
    SetOpacity(height < -0.3f ? 0.0f : std::clamp(1.0f - height / std::max(fadeHeight, 0.01f), 0.0f, 1.0f));
}
