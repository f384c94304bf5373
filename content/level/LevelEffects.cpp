// The marker ring and the pooled effects: water ripple, coin burst, hit mark, hint hand.
#include "content/level/LevelArt.h"
#include "content/level/LevelContent.h"

#include "framework/resources/PoolNode.h"
#include "game/map/BurstEffect.h"
#include "game/map/MapResPaths.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/graphics/Renderer.h"

#include <cmath>
#include <string>

namespace Content {
using namespace Engine;
using namespace LevelArt;

namespace {

// Grows and fades a ring each time its object is shown: the ripple's wave.
class RippleWave : public Behaviour {
public:
    // Kept under the 1.5 that BuildRipple gives the pool node, so the wave has faded out before
    // its time is up.
    float duration = 1.2f;
    float endScale = 3.0f;
    // Pooled objects are shown again and again, so each showing has to restart the wave from its
    // small size.
    void OnEnable() override { age_ = 0; }
    void Update() override
    {
        age_ += Time::deltaTime();
        // Held at 1 once the duration is over: the ring then stays at full size and fully
        // transparent. Halfway, at 0.6 s, k is 0.5, the scale 1.65 and the alpha 0.4.
        const float k = std::min(age_ / duration, 1.0f);
        const float s = 0.3f + (endScale - 0.3f) * k;
        transform()->SetLocalScale({ s, 0.02f, s });
        if (auto* r = GetComponent<MeshRenderer>())
            r->material()->SetColor(Color { 0.9f, 0.97f, 1.0f, 0.8f * (1.0f - k) });
    }

private:
    float age_ = 0;
};

// Bobs the hint hand above the board it points at.
class HandBob : public Behaviour {
public:
    // Writes the whole local position, so the hand's x and z stay 0 and its height swings between
    // 1.7 and 2.7, about once a second. The centre of 2.2 matches the height BuildHand starts it
    // at; change both together.
    void Update() override
    {
        t_ += Time::deltaTime();
        transform()->SetLocalPosition({ 0, 2.2f + 0.5f * std::sin(t_ * 6.0f), 0 });
    }

private:
    float t_ = 0;
};

// Transparency is decided here, from the alpha passed in. A material that is to fade later must
// therefore start below 1, as the ripple's does at 0.8; an opaque one keeps the queue it came
// with.
std::shared_ptr<Material> Unlit(const std::string& name, const Color& c)
{
    auto m = Mat(name, c);
    m->unlit = true;
    m->transparent = c.a < 1.0f;
    if (m->transparent)
        m->renderQueue = 3000;
    return m;
}

void BuildCircle(GameObject& root)
{
    root.AddComponent<TernFramework::Core::PoolNode>()->live = 0;
    // Laid in the ring's own XY plane: the player's lean and the ring's tilt lay it flat.
    GameObject* ring = Box(root.transform(), "Ring", Unlit("CircleRing", Color { 0.3f, 1.0f, 0.45f, 0.85f }),
        { 0, 0, 0 }, { 6.0f, 0.08f, 6.0f }, { 90, 0, 0 }, PrimitiveType::Cylinder);
    ring->GetComponent<MeshRenderer>()->castShadows = false;
    // Nothing is cut out: this is a darker disc laid over the ring. As a child it takes on the
    // ring's scale, so 0.7 makes it 4.2 against the ring's 6, and the 0.6 offset becomes about
    // 0.05 along the ring's axis, just enough to sit proud of its face.
    Box(ring->transform(), "Hole", Unlit("CircleHole", Color { 0.2f, 0.5f, 0.25f, 0.5f }), { 0, 0.6f, 0 },
        { 0.7f, 0.5f, 0.7f }, { 0, 0, 0 }, PrimitiveType::Cylinder);
}

void BuildRipple(GameObject& root)
{
    // Longer than both parts need: the wave takes 1.2 and the splash 0.9. Raise it if either is
    // made longer.
    root.AddComponent<TernFramework::Core::PoolNode>()->live = 1.5f;
    // A hair over the surface it is placed on, so the water never hides it.
    GameObject* wave = Box(root.transform(), "Wave", Unlit("RippleWave", Color { 0.9f, 0.97f, 1.0f, 0.8f }),
        { 0, 0.06f, 0 }, { 0.3f, 0.02f, 0.3f }, { 0, 0, 0 }, PrimitiveType::Cylinder);
    // The piece above starts at the same 0.3 scale and 0.8 alpha that the wave begins with, so
    // there is no jump on its first update.
    wave->AddComponent<RippleWave>();
    auto* splash = Node(root.transform(), "Splash")->AddComponent<BurstEffect>();
    splash->count = 14;
    splash->speed = 5.0f;
    splash->coneAngle = 30.0f;
    splash->lifetime = 0.9f;
    splash->startSize = 0.35f;
    splash->endSize = 0.1f;
    splash->startColor = Color { 0.85f, 0.95f, 1.0f, 0.9f };
    splash->endColor = Color { 0.6f, 0.85f, 1.0f, 0.0f };
    splash->primitive = PrimitiveType::Sphere;
    splash->spin = false;
}

void BuildCoins(GameObject& root)
{
    // Has to outlast the longest of the three bursts, the confetti at 1.9, or its last strips
    // would be cut off in the air.
    root.AddComponent<TernFramework::Core::PoolNode>()->live = 2.0f;
    auto* coins = Node(root.transform(), "Coins", { 0, 0.5f, 0 })->AddComponent<BurstEffect>();
    coins->count = 16;
    coins->speed = 9.0f;
    coins->coneAngle = 35.0f;
    coins->lifetime = 1.6f;
    coins->startSize = 0.32f;
    coins->endSize = 0.2f;
    coins->startColor = Color { 1.0f, 0.84f, 0.15f, 1.0f };
    // The coins keep an alpha of 0.6 to the end and shrink, while the confetti and stars fade out
    // completely.
    coins->endColor = Color { 1.0f, 0.7f, 0.1f, 0.6f };
    coins->primitive = PrimitiveType::Cylinder;
    coins->lit = true;
    // Paper confetti and a few stars thrown up with the coins, drifting down after them.
    auto* paper = Node(root.transform(), "Confetti", { 0, 0.8f, 0 })->AddComponent<BurstEffect>();
    paper->count = 26;
    paper->speed = 8.0f;
    paper->coneAngle = 40.0f;
    paper->lifetime = 1.9f;
    paper->drag = 1.8f;
    paper->flutter = 0.7f;
    paper->startSize = 0.42f;
    paper->endSize = 0.38f;
    // Sets the gravity and colours too; the count, speed, drag, flutter and sizes given above are
    // left as they are.
    PaperConfetti(*paper);
    auto* stars = Node(root.transform(), "Stars", { 0, 0.8f, 0 })->AddComponent<BurstEffect>();
    stars->count = 6;
    stars->speed = 7.0f;
    stars->coneAngle = 30.0f;
    stars->lifetime = 1.6f;
    stars->gravity = 6.0f;
    stars->drag = 1.0f;
    stars->startSize = 0.5f;
    stars->endSize = 0.25f;
    stars->startColor = Color { 1.0f, 0.85f, 0.2f, 1.0f };
    stars->endColor = Color { 1.0f, 0.85f, 0.2f, 0.0f };
    stars->shape = BurstEffect::Shape::Star;
    stars->lit = true;
    stars->spinSpeed = 4.0f;
}

void BuildHitMark(GameObject& root)
{
    // The climb lands a blow every 3.5 s / steps (0.14 s for 25 steps) and the pool holds
    // three, so a mark must be back in the pool within three blows.
    root.AddComponent<TernFramework::Core::PoolNode>()->live = 0.4f;
    auto* stars = Node(root.transform(), "Stars")->AddComponent<BurstEffect>();
    stars->count = 10;
    stars->speed = 3.0f;
    stars->coneAngle = 90.0f;
    // Without gravity the stars fly straight out from the blow instead of dropping.
    stars->gravity = 0.0f;
    // Shorter than the mark's 0.4, so the stars are gone before it goes back. Three blows at 0.14
    // s take 0.42 s, which leaves little room to lengthen either value.
    stars->lifetime = 0.35f;
    stars->startSize = 0.3f;
    stars->endSize = 0.05f;
    stars->startColor = Color { 1.0f, 0.95f, 0.3f, 1.0f };
    stars->endColor = Color { 1.0f, 0.3f, 0.2f, 0.0f };
    stars->shape = BurstEffect::Shape::Star;
    stars->spinSpeed = 10.0f;
}

// The parts hang from the Hand node, which HandBob moves, so they bob as one while the root stays
// where it was placed. The finger is lowest, with palm and cuff above it, so the hand points down.
void BuildHand(GameObject& root)
{
    root.AddComponent<TernFramework::Core::PoolNode>()->live = 0;
    GameObject* hand = Node(root.transform(), "Hand", { 0, 2.2f, 0 });
    hand->AddComponent<HandBob>();
    // One material shared by palm and finger; with an alpha of 1 it takes the opaque path in
    // Unlit.
    auto skin = Unlit("HintHand", Color { 1.0f, 1.0f, 1.0f, 1.0f });
    Box(hand->transform(), "Palm", skin, { 0, 0.6f, 0 }, { 0.7f, 0.8f, 0.35f }, { 0, 0, 0 }, PrimitiveType::Sphere);
    Box(hand->transform(), "Finger", skin, { 0, 0.0f, 0 }, { 0.22f, 0.5f, 0.22f }, { 0, 0, 0 }, PrimitiveType::Capsule);
    Box(hand->transform(), "Cuff", Unlit("HintCuff", Color { 0.3f, 0.6f, 1.0f, 1.0f }), { 0, 1.1f, 0 },
        { 0.6f, 0.25f, 0.4f }, { 0, 0, 0 }, PrimitiveType::Cylinder);
}

} // namespace

// RegisterLevelContent calls this through a declaration of its own in LevelPieces.cpp, so a change
// of name or signature has to be made there as well. It needs a current Runtime. Each builder adds
// a pool node and child objects to the root it is given and leaves the root's own position alone.
void RegisterLevelEffects()
{
    auto& resources = Runtime::Current()->resources();
    resources.RegisterPrefab(std::string(MapResPaths::RoleCircle), [](GameObject& root) { BuildCircle(root); });
    resources.RegisterPrefab(std::string(MapResPaths::WaterEffect), [](GameObject& root) { BuildRipple(root); });
    resources.RegisterPrefab(std::string(MapResPaths::CoinEffect), [](GameObject& root) { BuildCoins(root); });
    resources.RegisterPrefab(std::string(MapResPaths::FaceAttack), [](GameObject& root) { BuildHitMark(root); });
    resources.RegisterPrefab(std::string(MapResPaths::GuideEffect), [](GameObject& root) { BuildHand(root); });
}

} // namespace Content
