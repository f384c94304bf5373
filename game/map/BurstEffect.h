// A small particle burst: pieces fly out from the object in a cone, fall under gravity and
// shrink and fade over their life. Plays when its object becomes active (pooled effects),
// or on Play (a board's close puff). Bursts at once, or emits at a rate while looping.
#pragma once

#include "platform/engine/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Vector.h"
#include "platform/render/Mesh.h"

#include <memory>
#include <vector>

namespace Engine {
class Material;
class Transform;
} // namespace Engine

class BurstEffect : public Engine::Behaviour {
public:
    int count = 12; // pieces per burst
    float rate = 0.0f; // pieces per second after the burst while looping; 0: none
    bool loop = false;
    bool playOnEnable = true;
    float lifetime = 0.8f;
    float speed = 4.0f;
    float speedJitter = 0.3f; // share of speed drawn at random
    float coneAngle = 35.0f; // degrees around `direction`
    Engine::Vector3 direction { 0, 1, 0 }; // local
    float gravity = 9.8f;
    float startSize = 0.3f;
    float endSize = 0.0f;
    Engine::Color startColor { 1, 1, 1, 1 };
    Engine::Color endColor { 1, 1, 1, 0 };
    Engine::PrimitiveType primitive = Engine::PrimitiveType::Cube;
    bool spin = true;
    bool additive = false;

    void Play();
    void Stop();
    [[nodiscard]] bool isPlaying() const { return playing_; }
    [[nodiscard]] int aliveCount() const;

    void OnEnable() override;
    void Update() override;

private:
    struct Piece {
        Engine::Ref<Engine::Transform> t;
        Engine::Vector3 velocity { 0 };
        Engine::Vector3 spinAxis { 0, 1, 0 };
        float age = 0;
        bool alive = false;
    };
    void Emit();
    Piece& FreePiece();
    void Apply(Piece& p);

    std::vector<Piece> pieces_;
    std::shared_ptr<Engine::Material> material_;
    bool playing_ = false;
    float emitCarry_ = 0;
};
