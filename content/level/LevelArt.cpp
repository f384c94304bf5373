/*
 * Builds the simple shapes, labels and lerp parts that the track pieces and effects are assembled
 * from. Solid parts go through Box and empty parents through Node, so Deck and Bridge come down to
 * one parent node with pieces placed around its centre. Moving parts are made in two steps:
 * Animation creates a stopped player, then LocalMotion adds one moving target at a time to it. The
 * wood and rope materials are shared by every piece that asks for them; the rest keeps no state
 * between calls.
 */
#include "content/level/LevelArt.h"

#include "content/roles/HumanoidRig.h"
#include "framework/lerp/TernLerpAnimation.h"
#include "framework/lerp/TernLerpTransform.h"
#include "game/map/BurstEffect.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/graphics/Renderer.h"
#include "platform/math/Quaternion.h"
#include "platform/ui/WorldLabel.h"

#include <array>
#include <cmath>
#include <map>

namespace Content::LevelArt {
using namespace Engine;

std::vector<Color> ConfettiColours()
{
    return { Color { 1.0f, 0.3f, 0.35f }, Color { 1.0f, 0.8f, 0.15f }, Color { 0.25f, 0.8f, 0.4f },
        Color { 0.25f, 0.6f, 1.0f }, Color { 0.8f, 0.4f, 1.0f }, Color { 1.0f, 0.55f, 0.15f } };
}

// Overwrites gravity, colours, palette, shape, lighting and spin, so a caller that wants its own
// value for one of these must set it after this call.
void PaperConfetti(BurstEffect& paper)
{
    paper.gravity = 5.0f;
    // White at both ends, so these two colours change only the alpha, from 1 to 0.
    paper.startColor = Color { 1, 1, 1, 1.0f };
    paper.endColor = Color { 1, 1, 1, 0.0f };
    paper.palette = ConfettiColours();
    paper.shape = BurstEffect::Shape::Strip;
    paper.lit = true;
    paper.spinSpeed = 9.0f;
}

std::shared_ptr<Material> Mat(const std::string& name, const Color& color)
{
    return MakeRoleMaterial(name, color);
}

std::shared_ptr<Material> Wood()
{
    // Made on the first call and then shared: changing the returned material changes every wooden
    // piece.
    static auto m = Mat("Level_Wood", Color { 0.86f, 0.62f, 0.38f });
    return m;
}

std::shared_ptr<Material> DarkWood()
{
    static auto m = Mat("Level_DarkWood", Color { 0.62f, 0.41f, 0.24f });
    return m;
}

std::shared_ptr<Material> Rope()
{
    static auto m = Mat("Level_Rope", Color { 0.95f, 0.86f, 0.62f });
    return m;
}

Color BoardColor(int index)
{
    static const std::array<Color, 3> colours { Color { 1.0f, 0.42f, 0.42f }, Color { 0.34f, 0.66f, 1.0f },
        Color { 0.42f, 0.86f, 0.42f } };
    // Wraps after three colours, so index 3 gets the first one again.
    return colours[static_cast<size_t>(index) % colours.size()];
}

GameObject* Box(Transform* parent, const std::string& name, const std::shared_ptr<Material>& m, const Vector3& pos,
    const Vector3& scale, const Vector3& euler, PrimitiveType type)
{
    return AddPiece(parent, name, type, m, pos, scale, euler);
}

GameObject* Node(Transform* parent, const std::string& name, const Vector3& pos)
{
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(pos);
    return go;
}

// Pieces are placed around the middle: z0 = -6 and z1 = 5 give a node at z = -0.5 with a depth of
// 11, and seams from -4.5 to 4.5.
void Deck(Transform* parent, float z0, float z1, float width)
{
    GameObject* deck = Node(parent, "Deck", { 0, 0, (z0 + z1) * 0.5f });
    const float depth = z1 - z0;
    Box(deck->transform(), "Top", Wood(), { 0, -0.35f, 0 }, { width, 0.7f, depth });
    // Plank seams across the deck.
    for (float z = -depth * 0.5f + 1.0f; z < depth * 0.5f; z += 1.0f)
        Box(deck->transform(), "Seam", DarkWood(), { 0, 0.005f, z }, { width - 0.1f, 0.01f, 0.06f });
    Box(deck->transform(), "RimL", DarkWood(), { -width * 0.5f, 0.05f, 0 }, { 0.25f, 0.3f, depth });
    Box(deck->transform(), "RimR", DarkWood(), { width * 0.5f, 0.05f, 0 }, { 0.25f, 0.3f, depth });
    for (float sx : { -1.0f, 1.0f })
        for (float sz : { -1.0f, 1.0f })
            Box(deck->transform(), "Post", DarkWood(),
                { sx * (width * 0.5f - 0.4f), -2.0f, sz * (depth * 0.5f - 0.4f) }, { 0.5f, 3.4f, 0.5f }, { 0, 0, 0 },
                PrimitiveType::Cylinder);
}

// Needs z1 greater than z0, because the rail posts advance by a third of the length.
void Bridge(Transform* parent, float z0, float z1, float width)
{
    GameObject* bridge = Node(parent, "Bridge", { 0, 0, (z0 + z1) * 0.5f });
    const float length = z1 - z0;
    int i = 0;
    // The first plank's edge lies flush with z0. Planks are 0.6 deep every 0.75, which leaves gaps
    // of 0.15; the last may reach a little past z1.
    for (float z = -length * 0.5f + 0.3f; z < length * 0.5f; z += 0.75f, ++i)
        Box(bridge->transform(), "Plank", i % 2 ? Wood() : DarkWood(), { 0, -0.12f, z }, { width, 0.18f, 0.6f });
    for (float sx : { -1.0f, 1.0f }) {
        Box(bridge->transform(), "Rail", Rope(), { sx * width * 0.5f, 0.7f, 0 }, { 0.08f, 0.08f, length });
        // Four posts a side; the extra 0.01 keeps rounding from dropping the last one.
        for (float z = -length * 0.5f; z <= length * 0.5f + 0.01f; z += length / 3.0f)
            Box(bridge->transform(), "RailPost", DarkWood(), { sx * width * 0.5f, 0.35f, z }, { 0.15f, 0.8f, 0.15f });
    }
}

WorldLabel* Label(Transform* parent, const std::string& name, const std::string& text, float fontSize,
    const Color& color, const Vector3& pos, const Vector3& euler)
{
    GameObject* go = Node(parent, name, pos);
    go->transform()->SetLocalEulerAngles(euler);
    auto* label = go->AddComponent<WorldLabel>();
    label->text = text;
    label->fontSize = fontSize;
    label->color = color;
    label->fontStyle = FontStyles::Bold;
    label->pixelsPerUnit = 60.0f;
    return label;
}

Tern::Lerp::TernLerpAnimation* Animation(GameObject* host, float time)
{
    auto* animation = host->AddComponent<Tern::Lerp::TernLerpAnimation>();
    animation->autoPlay = false;
    animation->time = time;
    animation->loop = 1;
    return animation;
}

// The start pose is read from the target here, so place the target before calling. Passing its own
// position as toPos, as the door hinges do, leaves a pure rotation. The scale is the same at both
// ends. With a null animation the lerp is still made, but belongs to no player.
Tern::Lerp::TernLerpTransform* LocalMotion(
    Tern::Lerp::TernLerpAnimation* animation, GameObject* target, const Vector3& toPos, const Vector3& toEuler)
{
    auto* lerp = target->AddComponent<Tern::Lerp::TernLerpTransform>();
    lerp->type = Tern::Lerp::TernLerpTransformType::TransAllLocal;
    Transform* t = target->transform();
    lerp->moveData = { t->localPosition(), toPos };
    lerp->rotationData = { t->localRotation(), QuaternionFromEuler(toEuler) };
    lerp->scaleData = { t->localScale(), t->localScale() };
    if (animation)
        animation->AddNode(lerp);
    return lerp;
}

void RankPop(WorldLabel* label, float small, float big)
{
    auto* lerp = label->gameObject()->AddComponent<Tern::Lerp::TernLerpTransform>();
    lerp->type = Tern::Lerp::TernLerpTransformType::Scale;
    lerp->scaleData = { Vector3(small), Vector3(big) };
    // Applied at once, so the label is already small before anything drives the lerp.
    label->transform()->SetLocalScale(Vector3(small));
}

// Fills row by row. Grid(1, 0, 3, 1) gives x = -1.2, -0.2 and 0.8 at z = 0, so the shift can carry
// a point 0.2 past the half width.
std::vector<Vector3> Grid(float halfWidth, float halfDepth, int columns, int rows)
{
    std::vector<Vector3> out;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            // A single column stands in the middle, which also avoids dividing by zero.
            const float x = columns > 1 ? -halfWidth + 2 * halfWidth * static_cast<float>(c) / (columns - 1) : 0.0f;
            const float z = rows > 1 ? -halfDepth + 2 * halfDepth * static_cast<float>(r) / (rows - 1) : 0.0f;
            // Every other row shifts a little so the crowd does not stand in files.
            out.emplace_back(x + (r % 2 ? 0.2f : -0.2f), 0.0f, z);
        }
    return out;
}

} // namespace Content::LevelArt
