// Shared pieces of the level art: the palette and small builders for decks, planks,
// labels and lerp-driven moving parts.
#pragma once

#include "platform/engine/Object.h"
#include "platform/math/Color.h"
#include "platform/math/Vector.h"
#include "platform/render/Mesh.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class GameObject;
class Material;
class Transform;
class WorldLabel;
} // namespace Engine
namespace Tern::Lerp {
class TernLerpAnimation;
class TernLerpTransform;
} // namespace Tern::Lerp

class BurstEffect;

namespace Content::LevelArt {

// Physics layer of the answer boards' selectable surfaces (the touch ray's only layer).
inline constexpr int BoardLayer = 13;

std::shared_ptr<Engine::Material> Mat(const std::string& name, const Engine::Color& color);
std::shared_ptr<Engine::Material> Wood();
std::shared_ptr<Engine::Material> DarkWood();
std::shared_ptr<Engine::Material> Rope();
Engine::Color BoardColor(int index);
// The bright paper colours of the confetti.
std::vector<Engine::Color> ConfettiColours();
// The look of paper confetti on a burst: lit strips in the confetti colours, tumbling,
// falling back and fading out. The burst's own count, speed, spread and size stay.
void PaperConfetti(BurstEffect& paper);

Engine::GameObject* Box(Engine::Transform* parent, const std::string& name, const std::shared_ptr<Engine::Material>& m,
    const Engine::Vector3& pos, const Engine::Vector3& scale, const Engine::Vector3& euler = { 0, 0, 0 },
    Engine::PrimitiveType type = Engine::PrimitiveType::Cube);
Engine::GameObject* Node(Engine::Transform* parent, const std::string& name, const Engine::Vector3& pos = { 0, 0, 0 });

// A deck from z0 to z1 (top at y = 0) with planks, posts into the water and a rim.
void Deck(Engine::Transform* parent, float z0, float z1, float width);
// A plank bridge from z0 to z1 with rope rails.
void Bridge(Engine::Transform* parent, float z0, float z1, float width);

Engine::WorldLabel* Label(Engine::Transform* parent, const std::string& name, const std::string& text, float fontSize,
    const Engine::Color& color, const Engine::Vector3& pos, const Engine::Vector3& euler = { 0, 0, 0 });

// A lerp animation on `host` (not playing on its own) with one transform member per target.
Tern::Lerp::TernLerpAnimation* Animation(Engine::GameObject* host, float time);
Tern::Lerp::TernLerpTransform* LocalMotion(Tern::Lerp::TernLerpAnimation* animation, Engine::GameObject* target,
    const Engine::Vector3& toPos, const Engine::Vector3& toEuler);

// The big rank label of a step: a scale lerp the step drives with the message "SetPercent"
// (small while climbing, full size once the award lands on it).
void RankPop(Engine::WorldLabel* label, float small, float big);

// Positions in a grid of columns x rows over a half extent, centred.
std::vector<Engine::Vector3> Grid(float halfWidth, float halfDepth, int columns, int rows);

} // namespace Content::LevelArt
