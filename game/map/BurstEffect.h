// A small particle burst: pieces fly out from the object in a cone, fall under gravity and
// shrink and fade over their life. Plays when its object becomes active (pooled effects),
// or on Play (a board's close puff). Bursts at once, or emits at a rate while looping.
// Pieces are a primitive, or a shape of their own: paper strips and stars (flat, seen from
// both sides, tumbling and slowed by the air) and sparks (stretched along their flight).
// Lit pieces catch the scene's light as they turn; a palette gives each piece its colour.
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
    enum class Shape { Primitive, Strip, Star, Spark };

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
    Shape shape = Shape::Primitive;
    bool lit = false;
    // When set, each piece takes one of these colours (its alpha still runs from startColor's
    // to endColor's); else every piece runs from startColor to endColor.
    std::vector<Engine::Color> palette;
    float spinSpeed = 6.0f; // radians per second; each piece turns at 0.5 to 1.5 times it
    float drag = 0.0f; // share of the velocity the air takes per second
    float flutter = 0.0f; // sideways sway of falling paper, in units per second
    float stretch = 4.0f; // a spark's length over its width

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
        Engine::Color color { 1, 1, 1, 1 };
        float spinRate = 1.0f;
        float phase = 0.0f;
        float age = 0;
        bool alive = false;
    };
    void Emit();
    Piece& FreePiece();
    void Apply(Piece& p);
    [[nodiscard]] Engine::Color ColorAt(const Piece& p, float k) const;

    std::vector<Piece> pieces_;
    std::shared_ptr<Engine::Material> material_;
    bool playing_ = false;
    float emitCarry_ = 0;
};
