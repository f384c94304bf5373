/*
 * Launches pieces from the object's origin and animates them until their lifetime runs out. Play
 * emits the burst; Emit takes a slot from FreePiece, gives it a random velocity and spin axis, and
 * calls Apply for its first look. Update then ages, moves and restyles the live pieces. Finished
 * pieces are only deactivated, so later bursts reuse their objects through pieces_.
 */
#include "game/map/BurstEffect.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/graphics/Renderer.h"
#include "platform/math/Quaternion.h"

#include <algorithm>
#include <cmath>

void BurstEffect::OnEnable()
{
    if (playOnEnable)
        Play();
}

void BurstEffect::Play()
{
    playing_ = true;
    emitCarry_ = 0;
    // Pieces of an earlier burst keep flying; a second Play adds count more.
    for (int i = 0; i < count; ++i)
        Emit();
}

void BurstEffect::Stop()
{
    playing_ = false;
    for (auto& p : pieces_) {
        p.alive = false;
        if (p.t)
            p.t->gameObject()->SetActive(false);
    }
}

int BurstEffect::aliveCount() const
{
    return static_cast<int>(std::count_if(pieces_.begin(), pieces_.end(), [](const Piece& p) { return p.alive; }));
}

BurstEffect::Piece& BurstEffect::FreePiece()
{
    // A dead slot is reused before a new object is made, so pieces_ grows only to the peak number
    // alive together. The returned reference holds until the next push_back, which may move the
    // vector's storage.
    for (auto& p : pieces_)
        if (!p.alive && p.t)
            return p;
    if (!material_) {
        material_ = std::make_shared<Engine::Material>(startColor, "BurstPiece");
        material_->unlit = true;
        material_->transparent = true;
        material_->renderQueue = 3000;
    }
    auto* go = Engine::GameObject::Create("Piece", transform());
    auto* r = go->AddComponent<Engine::MeshRenderer>();
    r->primitive = primitive;
    r->castShadows = false;
    r->SetSharedMaterial(material_);
    pieces_.push_back(Piece { go->transform() });
    return pieces_.back();
}

void BurstEffect::Emit()
{
    Piece& p = FreePiece();
    p.alive = true;
    p.age = 0;
    // A random direction inside the cone around `direction`.
    const Engine::Vector3 axis = glm::length(direction) > 0 ? glm::normalize(direction) : Engine::Vector3(0, 1, 0);
    const float cone = coneAngle * 3.14159265f / 180.0f;
    const float theta = Engine::Random::Range(0.0f, cone);
    const float phi = Engine::Random::Range(0.0f, 6.2831853f);
    // The helper vector must not be parallel to axis, or the cross product is zero and cannot be
    // normalized. The default axis (0, 1, 0) therefore takes the x branch, giving ortho (0, 0,
    // -1).
    Engine::Vector3 ortho = std::abs(axis.y) < 0.9f ? glm::normalize(glm::cross(axis, Engine::Vector3(0, 1, 0)))
                                                    : glm::normalize(glm::cross(axis, Engine::Vector3(1, 0, 0)));
    const Engine::Vector3 ortho2 = glm::cross(axis, ortho);
    const Engine::Vector3 dir
        = axis * std::cos(theta) + (ortho * std::cos(phi) + ortho2 * std::sin(phi)) * std::sin(theta);
    // Jitter only slows a piece: speed 4, jitter 0.3 and a draw of 0.5 give 3.4.
    const float s = speed * (1.0f - speedJitter * Engine::Random::value());
    p.velocity = dir * s;
    p.spinAxis = Engine::Random::onUnitSphere();
    p.t->SetLocalPosition(Engine::Vector3(0));
    p.t->gameObject()->SetActive(true);
    Apply(p);
}

void BurstEffect::Apply(Piece& p)
{
    // At age 0.4 of 0.8, k is 0.5 and the default size is 0.15. A lifetime of 0 or less goes
    // straight to the end values.
    const float k = lifetime > 0 ? std::clamp(p.age / lifetime, 0.0f, 1.0f) : 1.0f;
    const float size = startSize + (endSize - startSize) * k;
    p.t->SetLocalScale(Engine::Vector3(std::max(size, 0.0001f)));
    if (spin)
        p.t->SetLocalRotation(glm::angleAxis(p.age * 6.0f, p.spinAxis));
    if (auto* r = p.t->gameObject()->GetComponent<Engine::MeshRenderer>()) {
        Engine::Color c = startColor + (endColor - startColor) * k;
        r->material()->SetColor(c);
    }
}

void BurstEffect::Update()
{
    const float dt = Engine::Time::deltaTime();
    if (playing_ && loop && rate > 0) {
        // The fraction is carried between frames: rate 10 over 0.25 s adds 2.5, so two pieces go
        // out and 0.5 stays. Emitting must come before the loop over pieces_, because a new piece
        // can reallocate the vector.
        emitCarry_ += rate * dt;
        while (emitCarry_ >= 1.0f) {
            emitCarry_ -= 1.0f;
            Emit();
        }
    }
    bool any = false;
    for (auto& p : pieces_) {
        if (!p.alive || !p.t)
            continue;
        p.age += dt;
        if (p.age >= lifetime) {
            p.alive = false;
            p.t->gameObject()->SetActive(false);
            continue;
        }
        any = true;
        p.velocity.y -= gravity * dt;
        p.t->SetLocalPosition(p.t->localPosition() + p.velocity * dt);
        Apply(p);
    }
    if (!any && !loop)
        playing_ = false;
}
