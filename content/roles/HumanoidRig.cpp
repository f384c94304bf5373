/*
 * Turns a table of sixteen joints into a tree of game objects and hangs primitive shapes on them
 * to form a character. BuildHumanoidRig walks the table in order, creates the joints, makes the
 * materials and then attaches torso, head, face and limbs through AddPiece. The same table answers
 * the name, rest position and mask queries, so animation data and built objects agree on joint
 * names. Body regions of equal colour share one material object, so recolouring that object
 * reaches all of them.
 */
#include "content/roles/HumanoidRig.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/graphics/Renderer.h"
#include "platform/math/Quaternion.h"

namespace Content {
using namespace Engine;

namespace {
// One row of the skeleton table. `rest` is an offset from the parent joint, not from the model
// root, and `upper` decides which of the two body masks receives the name.
struct JointInfo {
    std::string name;
    int parent; // index into the table, -1 for the model root
    Vector3 rest;
    bool upper;
};

// Heights in world units at rest: hips 0.60, chest 0.76, neck 1.04, shoulders 0.96,
// knees 0.32, ankles 0.11.
const std::array<JointInfo, JointCount>& Joints()
{
    // Rows must stay in the order of the Joint enum, because the enum value is the index, and a
    // parent must come before its children. Heights add up along the chain: LeftHand is 0.60 +
    // 0.04 + 0.12 + 0.20 - 0.17 - 0.15 = 0.64 above the root.
    static const std::array<JointInfo, JointCount> table { {
        { "Hips", -1, { 0, 0.60f, 0 }, false },
        { "Spine", 0, { 0, 0.04f, 0 }, true },
        { "Chest", 1, { 0, 0.12f, 0 }, true },
        { "mixamorig:Head", 2, { 0, 0.28f, 0 }, true },
        { "LeftArm", 2, { -0.27f, 0.20f, 0 }, true },
        { "LeftForeArm", 4, { 0, -0.17f, 0 }, true },
        { "LeftHand", 5, { 0, -0.15f, 0 }, true },
        { "RightArm", 2, { 0.27f, 0.20f, 0 }, true },
        { "RightForeArm", 7, { 0, -0.17f, 0 }, true },
        { "RightHand", 8, { 0, -0.15f, 0 }, true },
        { "LeftLeg", 0, { -0.11f, -0.06f, 0 }, false },
        { "LeftShin", 10, { 0, -0.22f, 0 }, false },
        { "LeftFoot", 11, { 0, -0.21f, 0 }, false },
        { "RightLeg", 0, { 0.11f, -0.06f, 0 }, false },
        { "RightShin", 13, { 0, -0.22f, 0 }, false },
        { "RightFoot", 14, { 0, -0.21f, 0 }, false },
    } };
    return table;
}

// The index is not checked, so `j` must be one of the enum's values.
const JointInfo& Info(Joint j)
{
    return Joints()[static_cast<size_t>(j)];
}

bool SameColor(const Color& a, const Color& b)
{
    return a == b;
}

const Color kEyeColor { 0.12f, 0.09f, 0.16f };
const Color kMouthColor { 0.72f, 0.22f, 0.25f };
const Color kCheekColor { 1.0f, 0.55f, 0.6f };
} // namespace

const std::string& JointName(Joint joint)
{
    return Info(joint).name;
}

// Applying this twice gives the joint back. A new sided joint needs a case in both directions, or
// the default silently treats it as a middle joint.
Joint MirrorJoint(Joint joint)
{
    switch (joint) {
    case Joint::LeftArm:
        return Joint::RightArm;
    case Joint::LeftForeArm:
        return Joint::RightForeArm;
    case Joint::LeftHand:
        return Joint::RightHand;
    case Joint::RightArm:
        return Joint::LeftArm;
    case Joint::RightForeArm:
        return Joint::LeftForeArm;
    case Joint::RightHand:
        return Joint::LeftHand;
    case Joint::LeftLeg:
        return Joint::RightLeg;
    case Joint::LeftShin:
        return Joint::RightShin;
    case Joint::LeftFoot:
        return Joint::RightFoot;
    case Joint::RightLeg:
        return Joint::LeftLeg;
    case Joint::RightShin:
        return Joint::LeftShin;
    case Joint::RightFoot:
        return Joint::LeftFoot;
    default:
        return joint;
    }
}

Vector3 JointRestPosition(Joint joint)
{
    return Info(joint).rest;
}

// Hips has `upper` false and so belongs to the lower mask. That leaves nine names here and seven
// in LowerBodyMask.
std::set<std::string> UpperBodyMask()
{
    std::set<std::string> parts;
    for (const auto& j : Joints())
        if (j.upper)
            parts.insert(j.name);
    return parts;
}

std::set<std::string> LowerBodyMask()
{
    std::set<std::string> parts;
    for (const auto& j : Joints())
        if (!j.upper)
            parts.insert(j.name);
    return parts;
}

std::shared_ptr<Material> MakeRoleMaterial(std::string name, const Color& color)
{
    auto m = std::make_shared<Material>(color, std::move(name));
    m->SetFloat("_IsGrey", 0.0f);
    // The transparency flag follows from the alpha passed in: 1.0 gives an opaque material, 0.9 a
    // transparent one. It is computed once, at creation.
    m->transparent = color.a < 0.999f;
    return m;
}

// Each call creates a separate material, even for a suffix used before. To let pieces share one,
// keep the returned pointer and pass it on.
std::shared_ptr<Material> HumanoidRig::MakeMaterial(std::string_view suffix, const Color& color) const
{
    return MakeRoleMaterial(materialPrefix + "_" + std::string(suffix), color);
}

GameObject* AddPiece(Transform* parent, std::string name, PrimitiveType type, std::shared_ptr<Material> material,
    const Vector3& position, const Vector3& scale, const Vector3& euler)
{
    GameObject* go = GameObject::Create(std::move(name), parent);
    go->transform()->SetLocalPosition(position);
    go->transform()->SetLocalRotation(QuaternionFromEuler(euler));
    go->transform()->SetLocalScale(scale);
    auto* r = go->AddComponent<MeshRenderer>();
    r->primitive = type;
    r->SetSharedMaterial(std::move(material));
    return go;
}

// Cube only fills the primitive argument that AddPiece requires; the custom mesh is set on the
// renderer afterwards.
GameObject* AddMeshPiece(Transform* parent, std::string name, std::shared_ptr<Mesh> mesh,
    std::shared_ptr<Material> material, const Vector3& position, const Vector3& scale, const Vector3& euler)
{
    GameObject* go
        = AddPiece(parent, std::move(name), PrimitiveType::Cube, std::move(material), position, scale, euler);
    go->GetComponent<MeshRenderer>()->mesh = std::move(mesh);
    return go;
}

HumanoidRig BuildHumanoidRig(GameObject& root, const BodyLook& look, const std::string& materialPrefix)
{
    HumanoidRig rig;
    rig.root = &root;
    rig.materialPrefix = materialPrefix;
    for (int i = 0; i < JointCount; ++i) {
        const JointInfo& info = Joints()[static_cast<size_t>(i)];
        // Reads a transform stored by an earlier pass of this loop, which is why parents must
        // precede children. Only Hips has parent -1 and hangs directly under the root.
        Transform* parent = info.parent < 0 ? root.transform() : rig.joints[static_cast<size_t>(info.parent)];
        GameObject* joint = GameObject::Create(info.name, parent);
        joint->transform()->SetLocalPosition(info.rest);
        rig.joints[static_cast<size_t>(i)] = joint->transform();
    }

    rig.body = rig.MakeMaterial("mat_Skin", look.body);
    rig.body->mainTexture = look.bodyPattern;
    rig.skin = rig.MakeMaterial("Face", look.skin);
    rig.eyes = rig.MakeMaterial("Eyes", kEyeColor);
    // Regions in the body colour join the recoloured material, so a rival's new colour
    // covers the whole suit, not half of it.
    auto regional = [&](std::string_view suffix, const Color& c) {
        // Body is tested before skin, so a colour equal to both joins the body material. With the
        // default look, sleeves return the body material, and hands and shins the skin one, so no
        // new material is made for them.
        if (SameColor(c, look.body))
            return rig.body;
        if (SameColor(c, look.skin))
            return rig.skin;
        return rig.MakeMaterial(suffix, c);
    };
    auto trousers = regional("Trousers", look.trousers);
    // Without the second test, trousers in the body colour would replace the shirt's texture,
    // since both are then the same object.
    if (look.trouserPattern && trousers != rig.body) {
        trousers->mainTexture = look.trouserPattern;
    }
    auto sleeves = regional("Sleeves", look.sleeves);
    // Compared with the trousers first, so that matching shins share the trouser material together
    // with its pattern.
    auto shins = SameColor(look.shins, look.trousers) ? trousers : regional("Shins", look.shins);
    auto shoes = regional("Shoes", look.shoes);
    auto hands = regional("Hands", look.hands);

    const PrimitiveType torsoShape = look.boxyTorso ? PrimitiveType::Cube : PrimitiveType::Capsule;
    // The y scales differ because the capsule is two units tall unscaled and the cube one: 0.23 *
    // 2 = 0.46 against 0.44, nearly the same torso height.
    const Vector3 torsoScale = look.boxyTorso ? Vector3 { 0.46f, 0.44f, 0.32f } : Vector3 { 0.44f, 0.23f, 0.32f };
    AddPiece(rig[Joint::Chest], "Torso", torsoShape, rig.body, { 0, 0.05f, 0 }, torsoScale);
    AddPiece(rig[Joint::Hips], "Pelvis", PrimitiveType::Sphere, trousers, { 0, -0.02f, 0 }, { 0.40f, 0.24f, 0.30f });

    Transform* head = rig[Joint::Head];
    AddPiece(head, "Neck", PrimitiveType::Cylinder, rig.skin, { 0, 0.0f, 0 }, { 0.16f, 0.06f, 0.16f });
    if (look.head == HeadShape::Boxy)
        AddPiece(head, "HeadShape", PrimitiveType::Cube, rig.skin, { 0, 0.34f, 0 }, { 0.70f, 0.60f, 0.62f });
    else
        AddPiece(head, "HeadShape", PrimitiveType::Sphere, rig.skin, { 0, 0.36f, 0 }, { 0.74f, 0.68f, 0.68f });
    // With the face off no eye, cheek or mouth pieces exist, but `rig.eyes` was already made and
    // stays usable by costumes.
    if (look.face) {
        auto shine = rig.MakeMaterial("EyeShine", Color { 1, 1, 1 });
        shine->unlit = true;
        auto mouth = rig.MakeMaterial("Mouth", kMouthColor);
        auto cheeks = rig.MakeMaterial("Cheeks", kCheekColor);
        for (float side : { -1.0f, 1.0f }) {
            const char* eyeName = side < 0 ? "LeftEye" : "RightEye";
            GameObject* eye = AddPiece(head, eyeName, PrimitiveType::Sphere, rig.eyes, { 0.13f * side, 0.37f, 0.30f },
                { 0.085f, 0.12f, 0.06f });
            // The shine is a child of the eye, so its numbers are scaled by the eye's size: 0.4 *
            // 0.06 puts it 0.024 forward. Its x offset is not mirrored, so both highlights fall on
            // the same side.
            AddPiece(eye->transform(), std::string(eyeName) + "Shine", PrimitiveType::Sphere, shine,
                { 0.15f, 0.2f, 0.4f }, { 0.35f, 0.3f, 0.3f });
            AddPiece(head, side < 0 ? "LeftCheek" : "RightCheek", PrimitiveType::Sphere, cheeks,
                { 0.21f * side, 0.27f, 0.255f }, { 0.09f, 0.05f, 0.03f });
        }
        AddPiece(head, "Mouth", PrimitiveType::Sphere, mouth, { 0, 0.24f, 0.30f }, { 0.08f, 0.035f, 0.04f });
    }
    // The hair is wider than the head but set back. At eye height it reaches about z = 0.31 while
    // the head reaches 0.34, which keeps the face clear.
    if (look.hasHair)
        AddPiece(head, "Hair", PrimitiveType::Sphere, rig.MakeMaterial("Hair", look.hairColor), { 0, 0.47f, -0.035f },
            { 0.79f, 0.56f, 0.74f });

    for (bool left : { true, false }) {
        Transform* arm = rig[left ? Joint::LeftArm : Joint::RightArm];
        Transform* fore = rig[left ? Joint::LeftForeArm : Joint::RightForeArm];
        Transform* hand = rig[left ? Joint::LeftHand : Joint::RightHand];
        std::string side = left ? "Left" : "Right";
        AddPiece(arm, side + "UpperArm", PrimitiveType::Capsule, rig.body, { 0, -0.08f, 0 }, { 0.15f, 0.11f, 0.15f });
        AddPiece(fore, side + "Sleeve", PrimitiveType::Capsule, sleeves, { 0, -0.07f, 0 }, { 0.13f, 0.09f, 0.13f });
        AddPiece(hand, side + "Fist", PrimitiveType::Sphere, hands, { 0, -0.04f, 0 }, { 0.15f, 0.15f, 0.15f });

        Transform* leg = rig[left ? Joint::LeftLeg : Joint::RightLeg];
        Transform* shin = rig[left ? Joint::LeftShin : Joint::RightShin];
        Transform* foot = rig[left ? Joint::LeftFoot : Joint::RightFoot];
        AddPiece(leg, side + "Thigh", PrimitiveType::Capsule, trousers, { 0, -0.10f, 0 }, { 0.18f, 0.12f, 0.18f });
        AddPiece(shin, side + "Calf", PrimitiveType::Capsule, shins, { 0, -0.10f, 0 }, { 0.16f, 0.11f, 0.16f });
        // The ankle is at 0.11, so the shoe's centre is at 0.065, and half its height of 0.13
        // brings the bottom exactly to y = 0.
        AddPiece(foot, side + "Shoe", PrimitiveType::Sphere, shoes, { 0, -0.045f, 0.05f }, { 0.18f, 0.13f, 0.30f });
    }
    return rig;
}

} // namespace Content
