/*
 * Throws small mesh pieces out of the object's origin and moves them by hand each frame, in the
 * object's local space. Play emits a burst, Update adds more at a steady rate while looping, and
 * both go through Emit, which takes an idle piece from the pool or has one made. Update then ages,
 * moves and retires the pieces, and Apply turns age into size, rotation and colour. Finished
 * pieces are deactivated, not destroyed, so the pool grows to the largest number alive at once and
 * is reused after that.
 */
#include "game/map/BurstEffect.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/graphics/Renderer.h"
#include "platform/math/Quaternion.h"

#include <algorithm>
#include <cmath>

namespace {

// The pieces' own random numbers (xorshift32, the same on every machine): a burst is only
// for the eye, so it never draws from the game's shared generator, and the game plays the
// same for a seed however many pieces fly.
uint32_t pieceRandom = 0x2545F491u;
// The top 24 bits over 2^24 fit a float exactly, so the largest result is 16777215/16777216 and 1
// is never reached. The state must not be seeded with zero: xorshift would then return zero for
// ever.
float PieceValue() // [0, 1)
{
    pieceRandom ^= pieceRandom << 13;
    pieceRandom ^= pieceRandom >> 17;
    pieceRandom ^= pieceRandom << 5;
    return static_cast<float>(pieceRandom >> 8) / 16777216.0f;
}
float PieceRange(float from, float to)
{
    return from + (to - from) * PieceValue();
}
// Even over the sphere, because z and the angle about it are each drawn evenly. With z = 0.6 the
// circle's radius is 0.8; the max keeps rounding from handing sqrt a negative number.
Engine::Vector3 PieceAxis()
{
    const float z = PieceRange(-1.0f, 1.0f), a = PieceRange(0.0f, 6.2831853f);
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return { r * std::cos(a), r * std::sin(a), z };
}

// A flat shape on the xy plane from its outline (counter-clockwise), as a fan about the
// origin, with a front face toward -z and a back face toward +z a hair apart.
Engine::Mesh FlatShape(const std::vector<glm::vec2>& outline)
{
    constexpr float kHalfThickness = 0.01f;
    Engine::Mesh mesh;
    for (int side = 0; side < 2; ++side) {
        const float z = side == 0 ? -kHalfThickness : kHalfThickness;
        const glm::vec3 normal { 0, 0, side == 0 ? -1.0f : 1.0f };
        // Each side has its own vertices because the normals differ. For a four-point outline the
        // front uses 0 to 4 and the back 5 to 9; the modulo closes the fan, so the front's last
        // triangle joins points 4 and 1.
        const auto centre = static_cast<uint32_t>(mesh.positions.size());
        mesh.positions.emplace_back(0, 0, z);
        mesh.normals.push_back(normal);
        mesh.uvs.emplace_back(0.5f, 0.5f);
        for (const glm::vec2& p : outline) {
            mesh.positions.emplace_back(p.x, p.y, z);
            mesh.normals.push_back(normal);
            mesh.uvs.emplace_back(p.x + 0.5f, p.y + 0.5f);
        }
        const auto n = static_cast<uint32_t>(outline.size());
        for (uint32_t i = 0; i < n; ++i) {
            const uint32_t a = centre + 1 + i, b = centre + 1 + (i + 1) % n;
            // Counter-clockwise points wind clockwise seen from -z: the front faces -z.
            if (side == 0)
                mesh.indices.insert(mesh.indices.end(), { centre, b, a });
            else
                mesh.indices.insert(mesh.indices.end(), { centre, a, b });
        }
    }
    return mesh;
}

// A paper strip three times as long as it is wide, 1 unit long.
const std::shared_ptr<Engine::Mesh>& StripMesh()
{
    // Built on the first call and then shared by the strips of every burst, so it must not be
    // changed through one of them.
    static const auto mesh = std::make_shared<Engine::Mesh>(
        FlatShape({ { -0.5f, -0.17f }, { 0.5f, -0.17f }, { 0.5f, 0.17f }, { -0.5f, 0.17f } }));
    return mesh;
}

// A five-pointed star 1 unit across.
const std::shared_ptr<Engine::Mesh>& StarMesh()
{
    static const auto mesh = [] {
        std::vector<glm::vec2> outline;
        // Ten points 36 degrees apart, starting straight up, alternate between the tips at 0.5 and
        // the notches at 0.2.
        for (int i = 0; i < 10; ++i) {
            const float r = i % 2 == 0 ? 0.5f : 0.2f;
            const float a = 1.5707963f + static_cast<float>(i) * 0.62831853f;
            outline.emplace_back(r * std::cos(a), r * std::sin(a));
        }
        return std::make_shared<Engine::Mesh>(FlatShape(outline));
    }();
    return mesh;
}

} // namespace

void BurstEffect::OnEnable()
{
    if (playOnEnable)
        Play();
}

// Pieces still flying from an earlier burst are left alone, so playing again adds to them.
// Clearing the carry keeps a leftover fraction from the last run out of this one.
void BurstEffect::Play()
{
    playing_ = true;
    emitCarry_ = 0;
    for (int i = 0; i < count; ++i)
        Emit();
}

// Pieces vanish at once instead of living out their time, and stay in the pool for the next burst.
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

// The reference points into pieces_ and holds only until the next piece is added. Shape,
// primitive, lit and the material's first colour are read when a piece or the material is made, so
// set them before the first burst; later changes do not reach pieces already pooled.
BurstEffect::Piece& BurstEffect::FreePiece()
{
    for (auto& p : pieces_)
        if (!p.alive && p.t)
            return p;
    if (!material_) {
        material_ = std::make_shared<Engine::Material>(startColor, "BurstPiece");
        material_->unlit = !lit;
        material_->transparent = true;
        material_->renderQueue = 3000;
    }
    auto* go = Engine::GameObject::Create("Piece", transform());
    auto* r = go->AddComponent<Engine::MeshRenderer>();
    r->primitive = shape == Shape::Spark ? Engine::PrimitiveType::Cube : primitive;
    if (shape == Shape::Strip)
        r->mesh = StripMesh();
    else if (shape == Shape::Star)
        r->mesh = StarMesh();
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
    const float theta = PieceRange(0.0f, cone);
    const float phi = PieceRange(0.0f, 6.2831853f);
    // The helper vector must not be parallel to the axis, or the cross product is zero and cannot
    // be normalized. Straight up, the default direction, therefore uses x instead of y.
    Engine::Vector3 ortho = std::abs(axis.y) < 0.9f ? glm::normalize(glm::cross(axis, Engine::Vector3(0, 1, 0)))
                                                    : glm::normalize(glm::cross(axis, Engine::Vector3(1, 0, 0)));
    const Engine::Vector3 ortho2 = glm::cross(axis, ortho);
    // The three axes are unit length and at right angles, so dir is too and the speed alone sets
    // the velocity's length. With speed 4 and jitter 0.3 that is between 2.8 and 4.
    const Engine::Vector3 dir
        = axis * std::cos(theta) + (ortho * std::cos(phi) + ortho2 * std::sin(phi)) * std::sin(theta);
    const float s = speed * (1.0f - speedJitter * PieceValue());
    p.velocity = dir * s;
    p.spinAxis = PieceAxis();
    p.spinRate = PieceRange(0.5f, 1.5f);
    p.phase = PieceRange(0.0f, 6.2831853f);
    // The random value picks a slot: with four colours, 0.6 gives 2.4 and so index 2. The min
    // holds the index to the last entry.
    p.color = palette.empty()
        ? startColor
        : palette[std::min(palette.size() - 1, static_cast<size_t>(PieceValue() * static_cast<float>(palette.size())))];
    p.t->SetLocalPosition(Engine::Vector3(0));
    p.t->gameObject()->SetActive(true);
    // Applied at once so that a reused piece does not show the size and colour it ended its last
    // life with; a spark also needs the new velocity for its rotation.
    Apply(p);
}

Engine::Color BurstEffect::ColorAt(const Piece& p, float k) const
{
    Engine::Color c = startColor + (endColor - startColor) * k;
    if (!palette.empty()) {
        const float alpha = c.a;
        c = p.color;
        c.a = alpha;
    }
    return c;
}

void BurstEffect::Apply(Piece& p)
{
    const float k = lifetime > 0 ? std::clamp(p.age / lifetime, 0.0f, 1.0f) : 1.0f;
    const float size = std::max(startSize + (endSize - startSize) * k, 0.0001f);
    if (shape == Shape::Spark) {
        // A streak along its flight, thinning as it burns out.
        p.t->SetLocalScale({ size * 0.25f, size * 0.25f, size * 0.25f * stretch });
        if (glm::length(p.velocity) > 1e-4f)
            p.t->SetLocalRotation(Engine::LookRotation(glm::normalize(p.velocity)));
    } else {
        p.t->SetLocalScale(Engine::Vector3(size));
        if (spin)
            p.t->SetLocalRotation(glm::angleAxis(p.phase + p.age * spinSpeed * p.spinRate, p.spinAxis));
    }
    if (auto* r = p.t->gameObject()->GetComponent<Engine::MeshRenderer>())
        r->material()->SetColor(ColorAt(p, k));
}

void BurstEffect::Update()
{
    const float dt = Engine::Time::deltaTime();
    if (playing_ && loop && rate > 0) {
        // Fractions carry over between frames: at rate 30 and 0.05 s the first frame adds 1.5 and
        // emits one piece, the next reaches 2.0 and emits two.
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
        // Exponential decay gives the same slowing at any frame rate; a drag of 1 leaves about 37%
        // of the velocity after a second.
        if (drag > 0)
            p.velocity *= std::exp(-drag * dt);
        Engine::Vector3 sway { 0.0f };
        if (flutter > 0)
            sway = Engine::Vector3(std::sin(p.phase + p.age * 7.0f), 0, std::cos(p.phase * 1.3f + p.age * 5.0f))
                * flutter;
        // Sway is added to the step and not to the velocity, so it swings the piece without
        // building up or being damped by drag.
        p.t->SetLocalPosition(p.t->localPosition() + (p.velocity + sway) * dt);
        Apply(p);
    }
    // A single burst ends when its last piece dies; a looping one keeps playing through moments
    // with no piece alive.
    if (!any && !loop)
        playing_ = false;
}
