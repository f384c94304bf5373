// The part hierarchy every character shares: named joints (the names the clips and the
// game address, "mixamorig:Head" among them) carrying primitive pieces. About 1.8 units
// tall with the feet at y = 0, facing +z, chibi proportions (the head is a third of it).
#pragma once

#include "platform/graphics/Material.h"
#include "platform/math/Color.h"
#include "platform/math/Vector.h"
#include "platform/render/Mesh.h"

#include <array>
#include <memory>
#include <set>
#include <string>
#include <string_view>

namespace Engine {
class GameObject;
class Transform;
} // namespace Engine

namespace Content {

// Joints in build order, parents before children. The values index HumanoidRig::joints
// and the poses of HumanoidClips.
enum class Joint : int {
    Hips,
    Spine,
    Chest,
    Head,
    LeftArm,
    LeftForeArm,
    LeftHand,
    RightArm,
    RightForeArm,
    RightHand,
    LeftLeg,
    LeftShin,
    LeftFoot,
    RightLeg,
    RightShin,
    RightFoot,
};
inline constexpr int JointCount = 16;

// The object name of a joint ("Hips", "mixamorig:Head", "LeftForeArm", ...).
[[nodiscard]] const std::string& JointName(Joint joint);
// The joint of the other side (LeftArm <-> RightArm); middle joints map to themselves.
[[nodiscard]] Joint MirrorJoint(Joint joint);
// Position of a joint in its parent's space at rest (rotations at rest are identity).
[[nodiscard]] Engine::Vector3 JointRestPosition(Joint joint);
// Masks for the two animation layers of the ending: the legs run below while the arms
// strike above. Together they hold every joint once.
[[nodiscard]] std::set<std::string> UpperBodyMask();
[[nodiscard]] std::set<std::string> LowerBodyMask();

enum class HeadShape { Round, Boxy };

// Colours of the plain body. Every body region painted in `body` shares the one material
// whose name contains "mat_Skin" (the one rivals get recoloured); the rest have their own.
struct BodyLook {
    Engine::Color body { 0.35f, 0.72f, 0.98f }; // shirt or suit
    Engine::Color skin { 1.0f, 0.82f, 0.68f }; // face, neck, hands
    Engine::Color sleeves { 0.35f, 0.72f, 0.98f };
    Engine::Color trousers { 0.96f, 0.96f, 0.96f }; // pelvis and thighs
    Engine::Color shins { 1.0f, 0.82f, 0.68f };
    Engine::Color shoes { 0.97f, 0.97f, 0.97f };
    Engine::Color hairColor { 0.42f, 0.26f, 0.14f };
    Engine::Color hands { 1.0f, 0.82f, 0.68f };
    HeadShape head = HeadShape::Round;
    bool boxyTorso = false;
    bool hasHair = true;
    bool face = true; // eyes, mouth and cheeks
    // Optional pattern multiplied over the body / trouser colour (checks, for instance).
    std::shared_ptr<Engine::Texture2D> bodyPattern;
    std::shared_ptr<Engine::Texture2D> trouserPattern;
};

// A character's joints while it is being built. The pointers are valid only inside the
// builder that made them (the engine rule: no raw pointers across frames).
struct HumanoidRig {
    Engine::GameObject* root = nullptr;
    std::array<Engine::Transform*, JointCount> joints {};
    std::string materialPrefix;
    std::shared_ptr<Engine::Material> body; // "<prefix>_mat_Skin"
    std::shared_ptr<Engine::Material> skin;
    std::shared_ptr<Engine::Material> eyes;

    [[nodiscard]] Engine::Transform* operator[](Joint j) const { return joints[static_cast<size_t>(j)]; }
    // A material of this character named "<prefix>_<suffix>". Only the body's suffix holds
    // "mat_Skin": costume pieces must pick other suffixes.
    [[nodiscard]] std::shared_ptr<Engine::Material> MakeMaterial(
        std::string_view suffix, const Engine::Color& color) const;
};

// Builds joints and body pieces under root. Materials are named after materialPrefix
// ("Role_03" gives "Role_03_mat_Skin", "Role_03_Face", ...).
HumanoidRig BuildHumanoidRig(Engine::GameObject& root, const BodyLook& look, const std::string& materialPrefix);

// A named, lit material with "_IsGrey" at 0 (the fallen-character fade tweens it).
[[nodiscard]] std::shared_ptr<Engine::Material> MakeRoleMaterial(std::string name, const Engine::Color& color);

// A visible piece: a new child of parent with a MeshRenderer of a primitive (or of a
// custom mesh when `mesh` is given), placed in the parent's space.
Engine::GameObject* AddPiece(Engine::Transform* parent, std::string name, Engine::PrimitiveType type,
    std::shared_ptr<Engine::Material> material, const Engine::Vector3& position, const Engine::Vector3& scale,
    const Engine::Vector3& euler = { 0, 0, 0 });
Engine::GameObject* AddMeshPiece(Engine::Transform* parent, std::string name, std::shared_ptr<Engine::Mesh> mesh,
    std::shared_ptr<Engine::Material> material, const Engine::Vector3& position, const Engine::Vector3& scale,
    const Engine::Vector3& euler = { 0, 0, 0 });

} // namespace Content
