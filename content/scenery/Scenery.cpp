#include "content/scenery/Scenery.h"

#include "framework/rendering/GPUInstance.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/graphics/Material.h"
#include "platform/graphics/Renderer.h"
#include "platform/math/Quaternion.h"
#include "platform/render/Mesh.h"

#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/matrix.hpp>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace Content {

using namespace Engine;
using TernFramework::Core::Rendering::GPUInstance_Painter;
using TernFramework::Core::Rendering::GPUInstance_Painter_Position_Color;
using TernFramework::Core::Rendering::GPUInstance_Painter_Transform_Color;
using TernFramework::Core::Rendering::GPUInstanceObjects;

namespace {

// A small generator of its own, so the layout is the same on every machine and run.
class Dice {
public:
    explicit Dice(uint32_t seed)
        : state_(seed == 0 ? 0x9E3779B9u : seed)
    {
    }
    float Next() // [0, 1)
    {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_ >> 8) / 16777216.0f;
    }
    float Range(float a, float b) { return a + (b - a) * Next(); }

private:
    uint32_t state_;
};

// Appends `part` moved by `m` to `into`; the normals follow (inverse transpose).
void Append(Mesh& into, const Mesh& part, const glm::mat4& m)
{
    const auto base = static_cast<uint32_t>(into.positions.size());
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(m)));
    for (size_t i = 0; i < part.positions.size(); ++i) {
        into.positions.push_back(glm::vec3(m * glm::vec4(part.positions[i], 1.0f)));
        into.normals.push_back(glm::normalize(normalMatrix * part.normals[i]));
        into.uvs.push_back(part.uvs[i]);
    }
    for (uint32_t index : part.indices)
        into.indices.push_back(base + index);
}

glm::mat4 At(glm::vec3 position, glm::vec3 scale)
{
    return glm::scale(glm::translate(glm::mat4(1.0f), position), scale);
}

// Body and head in one range: a spectator is one colour.
std::shared_ptr<Mesh> SpectatorMesh()
{
    Mesh mesh;
    Append(mesh, MakeCapsuleMesh(8, 2), At({ 0, 0.45f, 0 }, { 0.42f, 0.45f, 0.32f }));
    Append(mesh, MakeSphereMesh(8, 6), At({ 0, 1.05f, 0 }, { 0.34f, 0.34f, 0.34f }));
    return std::make_shared<Mesh>(std::move(mesh));
}

// Sub-mesh 0 is the trunk, 1 the crown; each is drawn by its own painter in its own colour.
std::shared_ptr<Mesh> TreeMesh()
{
    Mesh mesh;
    Append(mesh, MakeCylinderMesh(6), At({ 0, 0.7f, 0 }, { 0.3f, 0.7f, 0.3f }));
    const auto trunk = static_cast<uint32_t>(mesh.indices.size());
    Append(mesh, MakeSphereMesh(7, 5), At({ 0, 2.0f, 0 }, { 1.7f, 1.9f, 1.7f }));
    Append(mesh, MakeSphereMesh(7, 5), At({ 0, 3.0f, 0 }, { 1.1f, 1.2f, 1.1f }));
    mesh.subMeshes = { { 0, trunk, 0 }, { trunk, static_cast<uint32_t>(mesh.indices.size()) - trunk, 0 } };
    return std::make_shared<Mesh>(std::move(mesh));
}

std::shared_ptr<Mesh> RockMesh()
{
    return std::make_shared<Mesh>(MakeSphereMesh(6, 4));
}

// A small diamond lying on the water.
std::shared_ptr<Mesh> SparkleMesh()
{
    Mesh mesh;
    const glm::mat4 m = glm::rotate(glm::mat4(1.0f), glm::radians(45.0f), glm::vec3 { 0, 1, 0 });
    Append(mesh, MakeCubeMesh(), m * At({ 0, 0, 0 }, { 0.16f, 0.03f, 0.16f }));
    return std::make_shared<Mesh>(std::move(mesh));
}

Vector4 Quat(const Quaternion& q)
{
    return { q.x, q.y, q.z, q.w };
}

// The scenery object's world pose as its instances read it, worked out again whenever the
// object's world matrix is not the one last seen: a read always finds the object where it
// is at that moment.
class SceneryFrame {
public:
    explicit SceneryFrame(Transform* transform)
        : transform_(transform)
    {
    }
    const Matrix4& Matrix()
    {
        Refresh();
        return matrix_;
    }
    const Quaternion& Turn()
    {
        Refresh();
        return turn_;
    }

private:
    void Refresh()
    {
        Transform* t = transform_.Get();
        if (!t)
            return; // the scenery is going: its instances keep their last place
        const uint64_t version = t->worldVersion();
        if (!known_ || version != version_) {
            const Matrix4 m = t->localToWorldMatrix();
            if (!known_ || m != matrix_) {
                matrix_ = m;
                turn_ = t->rotation();
            }
            version_ = version;
            known_ = true;
        }
    }
    Ref<Transform> transform_;
    uint64_t version_ = 0;
    Matrix4 matrix_ { 1.0f };
    Quaternion turn_ = QuaternionIdentity();
    bool known_ = false;
};

// An instance placed in the scenery object's space. Its world position and turn are
// worked out when the painter reads them, after the frame's tweens and animation, so
// scenery under a sliding track is drawn where the track is in that frame, as ordinary
// renderers are.
class SceneryInstance final : public TernFramework::Core::Rendering::IGPUInstance_Object {
public:
    SceneryInstance(std::shared_ptr<SceneryFrame> frame, const Vector3& local, const Vector3& scale,
        const Quaternion& turn, const Vector4& color)
        : frame_(std::move(frame))
        , local_(local)
        , turn_(turn)
        , scale_(scale)
        , color_(color)
    {
    }
    [[nodiscard]] Vector3 position() const override { return Vector3(frame_->Matrix() * Vector4(local_, 1.0f)); }
    void SetPosition(const Vector3& value) override
    {
        local_ = Vector3(glm::inverse(frame_->Matrix()) * Vector4(value, 1.0f));
    }
    [[nodiscard]] Vector3 scale() const override { return scale_; }
    void SetScale(const Vector3& value) override { scale_ = value; }
    [[nodiscard]] Vector4 rotate() const override { return Quat(frame_->Turn() * turn_); }
    void SetRotate(const Vector4& value) override
    {
        turn_ = glm::inverse(frame_->Turn()) * Quaternion(value.w, value.x, value.y, value.z);
    }
    [[nodiscard]] Vector4 color() const override { return color_; }
    void SetColor(const Vector4& value) override { color_ = value; }

    // Where the instance stands in the scenery object's space, and its turn there.
    void Place(const Vector3& local, const Quaternion& turn)
    {
        local_ = local;
        turn_ = turn;
    }

private:
    std::shared_ptr<SceneryFrame> frame_;
    Vector3 local_;
    Quaternion turn_;
    Vector3 scale_;
    Vector4 color_;
};

struct Moving {
    std::shared_ptr<SceneryInstance> item;
    Vector3 base; // in the scenery object's space
    float phase;
    Quaternion turn = QuaternionIdentity(); // the instance's own turn, in the same space
    // sin and cos of the instance's two phase offsets, worked out on its first move.
    bool waved = false;
    float sinA = 0, cosA = 1, sinB = 0, cosB = 1;
};

// sin(w t + k phase) of every instance from one sin and cos of w t a frame and the
// instance's own sin and cos of k phase: sin(a + b) = sin a cos b + cos a sin b.
struct Wave {
    float s, c;
    explicit Wave(float angle)
        : s(std::sin(angle))
        , c(std::cos(angle))
    {
    }
    [[nodiscard]] float At(float sinPhase, float cosPhase) const { return s * cosPhase + c * sinPhase; }
};

void Wave2(Moving& m, float a, float b)
{
    if (m.waved)
        return;
    m.sinA = std::sin(m.phase * a);
    m.cosA = std::cos(m.phase * a);
    m.sinB = std::sin(m.phase * b);
    m.cosB = std::cos(m.phase * b);
    m.waved = true;
}

// A turn about +z by `degrees`; the angles here are small sways.
Quaternion TurnZ(float degrees)
{
    const float half = glm::radians(degrees) * 0.5f;
    return Quaternion(std::cos(half), 0.0f, 0.0f, std::sin(half));
}

// Moves the instance objects a little every frame, in the scenery object's space; the
// painters pick the values up and the instances add the object's own place and turn as
// they are read.
class SceneryMotion : public Behaviour {
public:
    std::shared_ptr<SceneryFrame> frame;
    std::vector<Moving> spectators;
    std::vector<Moving> trunks; // trunks[i] and crowns[i] are one tree
    std::vector<Moving> crowns;
    std::vector<Moving> rocks;
    std::vector<Moving> sparkles;
    std::vector<Vector4> sparkleColors;

    void Update() override { Apply(Time::time()); }

    // An instance at `base` with its own `turn`, both in the scenery object's space.
    std::shared_ptr<SceneryInstance> Make(
        const Vector3& base, const Vector3& scale, const Quaternion& turn, const Vector4& color) const
    {
        return std::make_shared<SceneryInstance>(frame, base, scale, turn, color);
    }

    void Apply(float t)
    {
        const auto place
            = [](Moving& m, const Vector3& offset, const Quaternion& turn) { m.item->Place(m.base + offset, turn); };
        // Cheering: a hop now and then, and a sway from side to side.
        const Wave hopWave(t * 5.0f), swayWave(t * 2.0f);
        for (Moving& s : spectators) {
            Wave2(s, 7.0f, 3.0f);
            const float hop = std::max(0.0f, hopWave.At(s.sinA, s.cosA)) * 0.18f;
            place(s, { 0, hop, 0 }, TurnZ(swayWave.At(s.sinB, s.cosB) * 6.0f) * s.turn);
        }
        const Wave treeWave(t * 0.8f);
        for (size_t i = 0; i < trunks.size() && i < crowns.size(); ++i) {
            Wave2(trunks[i], 6.0f, 0.0f);
            const Quaternion sway = TurnZ(treeWave.At(trunks[i].sinA, trunks[i].cosA) * 2.5f);
            place(trunks[i], { 0, 0, 0 }, sway * trunks[i].turn);
            place(crowns[i], { 0, 0, 0 }, sway * crowns[i].turn);
        }
        const Wave driftWave(t * 0.6f), glintWave(t * 3.0f);
        for (size_t i = 0; i < sparkles.size(); ++i) {
            Moving& s = sparkles[i];
            Wave2(s, 11.0f, 29.0f);
            const float drift = driftWave.At(s.sinA, s.cosA) * 0.25f;
            place(s, { drift, 0, drift * 0.5f }, s.turn);
            // A twinkle: most of the time faint, briefly bright (the sixth power).
            const float g1 = 0.5f + 0.5f * glintWave.At(s.sinB, s.cosB);
            const float g2 = g1 * g1;
            const float glint = g2 * g2 * g2;
            const Vector4& c = sparkleColors[i];
            s.item->SetColor(Vector4 { c.r + (1.0f - c.r) * glint, c.g + (1.0f - c.g) * glint, 1.0f, 1.0f });
        }
    }
};

template <class Painter>
Painter* MakePainter(Transform* parent, const char* name, std::shared_ptr<Mesh> mesh, const Color& tint,
    const TrackExtent& track, bool unlit = false)
{
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent, false);
    const float length = std::max(track.endZ - track.startZ, 0.0f);
    go->transform()->SetLocalPosition({ 0, 1.0f, track.startZ + length * 0.5f });
    auto* painter = go->AddComponent<Painter>();
    painter->instanceMesh = std::move(mesh);
    auto material = std::make_shared<Material>(tint, std::string(name));
    material->unlit = unlit;
    painter->instanceMaterial = std::move(material);
    // Everything the painter draws lies within the banks, the trees and their height.
    painter->boundsSize = { 2.0f * (track.halfWidth + 30.0f), 16.0f, length + 12.0f };
    return painter;
}

int CountFor(float perMetre, float length)
{
    return std::max(0, static_cast<int>(std::lround(perMetre * length)));
}

} // namespace

GameObject* BuildScenery(Transform* parent, const TrackExtent& track, const SceneryOptions& options)
{
    GameObject* root = GameObject::Create("Scenery");
    root->transform()->SetParent(parent, false);
    auto* motion = root->AddComponent<SceneryMotion>();
    motion->frame = std::make_shared<SceneryFrame>(root->transform());
    Dice dice(options.seed);
    const float length = std::max(track.endZ - track.startZ, 0.0f);
    const float inner = track.halfWidth;

    // Banks: grass strips on both sides, from a little before the track to a little after.
    GameObject* banks = GameObject::Create("Banks");
    banks->transform()->SetParent(root->transform(), false);
    for (float side : { -1.0f, 1.0f }) {
        GameObject* bank = CreatePrimitive(PrimitiveType::Cube, Color { 0.47f, 0.78f, 0.36f, 1 }, "Bank");
        bank->transform()->SetParent(banks->transform(), false);
        // From below the water up to y = 0, so no gap shows however low the water lies.
        const float height = std::max(1.0f, 0.5f - track.waterLevel);
        bank->transform()->SetLocalPosition({ side * (inner + 17.0f), -height * 0.5f, track.startZ + length * 0.5f });
        bank->transform()->SetLocalScale({ 22.0f, height, length + 40.0f });
    }

    // Spectators in rows on the banks, facing the track.
    {
        auto* painter = MakePainter<GPUInstance_Painter_Transform_Color>(
            root->transform(), "Spectators", SpectatorMesh(), Color::white, track);
        GPUInstanceObjects objs;
        const int count = CountFor(options.spectatorsPerMetre, length);
        const Color shirts[] = { { 0.95f, 0.3f, 0.3f, 1 }, { 0.98f, 0.8f, 0.2f, 1 }, { 0.3f, 0.6f, 0.98f, 1 },
            { 0.95f, 0.5f, 0.85f, 1 }, { 0.4f, 0.85f, 0.5f, 1 }, { 1.0f, 0.6f, 0.25f, 1 }, { 0.6f, 0.45f, 0.95f, 1 } };
        for (int i = 0; i < count; ++i) {
            const float side = (i % 2 == 0) ? -1.0f : 1.0f;
            const float row = std::floor(dice.Range(0.0f, 5.0f));
            const Vector3 base { side * (inner + 7.0f + row * 1.1f + dice.Range(-0.2f, 0.2f)), 0.0f,
                track.startZ + dice.Range(-4.0f, length + 4.0f) };
            const float size = dice.Range(0.85f, 1.15f);
            const Color shirt = shirts[static_cast<size_t>(dice.Next() * 7.0f) % 7];
            const float phase = dice.Next();
            // Facing the track, give or take.
            const Quaternion turn = AngleAxis(side * -90.0f + phase * 40.0f - 20.0f, { 0, 1, 0 });
            auto item
                = motion->Make(base, Vector3 { size, size, size }, turn, Vector4 { shirt.r, shirt.g, shirt.b, 1.0f });
            motion->spectators.push_back({ item, base, phase, turn });
            objs.push_back(std::move(item));
        }
        painter->Init(objs);
    }

    // Trees behind the spectators: trunks and crowns are two painters of one mesh.
    {
        const std::shared_ptr<Mesh> tree = TreeMesh();
        auto* trunks = MakePainter<GPUInstance_Painter_Transform_Color>(
            root->transform(), "TreeTrunks", tree, Color::white, track);
        auto* crowns = MakePainter<GPUInstance_Painter_Transform_Color>(
            root->transform(), "TreeCrowns", tree, Color::white, track);
        trunks->subMeshIndex = 0;
        crowns->subMeshIndex = 1;
        GPUInstanceObjects trunkObjs, crownObjs;
        const int count = CountFor(options.treesPerMetre, length);
        for (int i = 0; i < count; ++i) {
            const float side = (i % 2 == 0) ? -1.0f : 1.0f;
            const Vector3 base { side * (inner + dice.Range(14.0f, 26.0f)), 0.0f,
                track.startZ + dice.Range(-8.0f, length + 8.0f) };
            const float size = dice.Range(0.8f, 1.5f);
            const Vector3 scale { size, size * dice.Range(0.9f, 1.2f), size };
            const float green = dice.Range(0.0f, 1.0f);
            const float phase = dice.Next();
            const Quaternion turn = AngleAxis(phase * 360.0f, { 0, 1, 0 });
            auto trunk = motion->Make(base, scale, turn, Vector4 { 0.55f, 0.36f, 0.2f, 1 });
            auto crown
                = motion->Make(base, scale, turn, Vector4 { 0.2f + 0.15f * green, 0.58f + 0.2f * green, 0.25f, 1 });
            motion->trunks.push_back({ trunk, base, phase, turn });
            motion->crowns.push_back({ crown, base, phase, turn });
            trunkObjs.push_back(std::move(trunk));
            crownObjs.push_back(std::move(crown));
        }
        trunks->Init(trunkObjs);
        crowns->Init(crownObjs);
    }

    // Rocks half in the water along the track's sides; they do not move.
    {
        auto* painter = MakePainter<GPUInstance_Painter_Transform_Color>(
            root->transform(), "Rocks", RockMesh(), Color::white, track);
        GPUInstanceObjects objs;
        const int count = CountFor(options.rocksPerMetre, length);
        for (int i = 0; i < count; ++i) {
            const float side = (i % 2 == 0) ? -1.0f : 1.0f;
            const float size = dice.Range(0.35f, 1.0f);
            const float grey = dice.Range(0.38f, 0.58f);
            const Vector3 base { side * (inner + dice.Range(1.5f, 5.5f)), track.waterLevel + 0.1f,
                track.startZ + dice.Range(0.0f, length) };
            const Vector3 scale { size * dice.Range(1.0f, 1.6f), size * dice.Range(0.5f, 0.9f), size };
            const Vector4 color { grey * 1.05f, grey, grey * 0.92f, 1 };
            const Quaternion turn = AngleAxis(dice.Range(0.0f, 360.0f), { 0, 1, 0 });
            auto item = motion->Make(base, scale, turn, color);
            motion->rocks.push_back({ item, base, 0.0f, turn });
            objs.push_back(std::move(item));
        }
        painter->Init(objs);
    }

    // Sparkles on the water between the track and the banks, and past both ends.
    {
        auto* painter = MakePainter<GPUInstance_Painter_Position_Color>(
            root->transform(), "Sparkles", SparkleMesh(), Color::white, track, true);
        GPUInstanceObjects objs;
        const int count = options.sparkleCount >= 0 ? options.sparkleCount : CountFor(options.sparklesPerMetre, length);
        for (int i = 0; i < count; ++i) {
            const float side = (i % 2 == 0) ? -1.0f : 1.0f;
            const Vector3 base { side * (inner + dice.Range(0.4f, 5.8f)), track.waterLevel + 0.02f,
                track.startZ + dice.Range(-6.0f, length + 6.0f) };
            const float tone = dice.Range(0.0f, 1.0f);
            const Vector4 color { 0.45f + 0.25f * tone, 0.72f + 0.15f * tone, 1.0f, 1.0f };
            auto item = motion->Make(base, Vector3 { 1, 1, 1 }, QuaternionIdentity(), color);
            motion->sparkles.push_back({ item, base, dice.Next() });
            motion->sparkleColors.push_back(color);
            objs.push_back(std::move(item));
        }
        painter->Init(objs);
    }
    motion->Apply(0.0f); // right from the first frame, wherever the parent is
    return root;
}

} // namespace Content
