/*
 * Dresses a finished rig by hanging extra pieces on its joints. DressCostume wraps the rig and the
 * shared meshes in a Dresser and calls the one function that matches the costume. That function
 * creates its materials, then places primitives through Piece or custom meshes through Shape, in
 * the space of the chosen joint, so they move with it. The rig must already be built and its joint
 * pointers still valid. Nothing is removed from the body: costume pieces cover it, which is why
 * many sizes are slightly larger than the part beneath.
 */
#include "content/roles/RoleCostumes.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/graphics/Renderer.h"

// Head-joint space used below: the head is an ellipsoid centred at (0, 0.36, 0) with radii
// (0.37, 0.34, 0.34); its top is at y = 0.70, the eyes at y = 0.37, the face at z = 0.32.
// Chest space: the torso spans y = -0.18 .. 0.28, its front at z = 0.16.

namespace Content {
using namespace Engine;

namespace {
using Type = PrimitiveType;

const Color kGold { 1.0f, 0.78f, 0.16f };
const Color kWhite { 0.98f, 0.98f, 0.98f };
const Color kBlack { 0.12f, 0.11f, 0.14f };
const Color kRed { 0.9f, 0.14f, 0.18f };
const Color kYellow { 1.0f, 0.86f, 0.12f };

// Shorthand for the costume functions. It holds references only, so it must not outlive the rig
// and meshes it was made from. Its methods are const because they leave these members alone, yet
// they do add objects to the scene.
struct Dresser {
    HumanoidRig& rig;
    const CostumeMeshes& meshes;

    Transform* J(Joint j) const { return rig[j]; }
    // Creates a new material on every call, named with the rig's prefix. Costumes keep the result
    // in a local and pass it to several pieces, so those pieces share one object.
    std::shared_ptr<Material> M(std::string_view name, const Color& c) const { return rig.MakeMaterial(name, c); }
    // Like M but unlit, for eye shines, lights, stars and gems. The flag is set on a fresh
    // material, so no other piece is affected.
    std::shared_ptr<Material> Glow(std::string_view name, const Color& c) const
    {
        auto m = M(name, c);
        m->unlit = true;
        return m;
    }
    GameObject* Piece(Joint j, std::string name, Type type, std::shared_ptr<Material> m, Vector3 p, Vector3 s,
        Vector3 e = { 0, 0, 0 }) const
    {
        return AddPiece(J(j), std::move(name), type, std::move(m), p, s, e);
    }
    GameObject* Shape(Joint j, std::string name, const std::shared_ptr<Mesh>& mesh, std::shared_ptr<Material> m,
        Vector3 p, Vector3 s, Vector3 e = { 0, 0, 0 }) const
    {
        return AddMeshPiece(J(j), std::move(name), mesh, std::move(m), p, s, e);
    }
    // A band around a limb segment (stripes, cuffs, belts).
    void Band(Joint j, std::string name, std::shared_ptr<Material> m, float y, float width, float height) const
    {
        // One width serves both x and z, so the band is round; `y` is measured from the joint and
        // is negative down a limb.
        Piece(j, std::move(name), Type::Cylinder, std::move(m), { 0, y, 0 }, { width, height, width });
    }
    // A small neckerchief: a triangle hanging at the front of the neck with a knot.
    void Neckerchief(const Color& c) const
    {
        auto m = M("Neckerchief", c);
        // The triangle, the knot and the collar share one material and sit on the chest rather
        // than the head, so the cloth stays put when the head turns.
        Shape(
            Joint::Chest, "Neckerchief", meshes.triangle, m, { 0, 0.2f, 0.17f }, { 0.26f, 0.18f, 0.05f }, { 12, 0, 0 });
        Piece(Joint::Chest, "NeckerchiefKnot", Type::Sphere, m, { 0, 0.27f, 0.13f }, { 0.1f, 0.08f, 0.08f });
        Piece(Joint::Chest, "NeckerchiefCollar", Type::Cylinder, m, { 0, 0.27f, 0 }, { 0.3f, 0.03f, 0.26f });
    }
    // Cartoon eyes with whites and shines for looks whose rig face is off (the ninja).
    void BigEyes(float z) const
    {
        // `z` is the depth of the whites. The pupils sit 0.018 further out: the whites end at z +
        // 0.025 and the pupils at z + 0.038, so they stay visible. Pupils and brows use the rig's
        // eye material, which exists even when the look has no face.
        auto white = M("EyeWhite", kWhite);
        auto shine = Glow("EyeShine", kWhite);
        for (float side : { -1.0f, 1.0f }) {
            std::string n = side < 0 ? "Left" : "Right";
            Piece(
                Joint::Head, n + "EyeWhite", Type::Sphere, white, { 0.12f * side, 0.38f, z }, { 0.13f, 0.11f, 0.05f });
            GameObject* eye = Piece(Joint::Head, n + "Eye", Type::Sphere, rig.eyes,
                { 0.12f * side, 0.375f, z + 0.018f }, { 0.075f, 0.09f, 0.04f });
            // Parented to the eye instead of the head, so offset and size are fractions of the
            // eye, with the same numbers as in BuildHumanoidRig.
            AddPiece(
                eye->transform(), n + "EyeShine", Type::Sphere, shine, { 0.15f, 0.2f, 0.4f }, { 0.35f, 0.3f, 0.3f });
            Piece(Joint::Head, n + "Brow", Type::Cube, rig.eyes, { 0.12f * side, 0.46f, z + 0.005f },
                { 0.12f, 0.025f, 0.03f }, { 0, 0, -12 * side });
        }
    }
    // A moustache under the nose in `c`.
    void Moustache(const Color& c) const
    {
        // Each half is 0.11 wide and centred 0.055 from the middle, so the two meet under the
        // nose. Multiplying the tilt by `side` mirrors it.
        auto m = M("Moustache", c);
        for (float side : { -1.0f, 1.0f })
            Piece(Joint::Head, side < 0 ? "LeftMoustache" : "RightMoustache", Type::Sphere, m,
                { 0.055f * side, 0.285f, 0.315f }, { 0.11f, 0.045f, 0.05f }, { 0, 0, 18 * side });
    }
    void SoleUnder(std::shared_ptr<Material> m) const
    {
        // Slightly wider and longer than the shoe, so it shows as an edge all round. The ankle is
        // at 0.11, and 0.11 - 0.085 - 0.025 = 0 keeps the sole level with the ground.
        Piece(Joint::LeftFoot, "LeftSole", Type::Sphere, m, { 0, -0.085f, 0.05f }, { 0.19f, 0.05f, 0.31f });
        Piece(Joint::RightFoot, "RightSole", Type::Sphere, m, { 0, -0.085f, 0.05f }, { 0.19f, 0.05f, 0.31f });
    }
};

// A tracksuit look: white trim laid over the body's own colours. All the trim shares one material
// except the soles, which have their own.
void Sporty(const Dresser& d)
{
    auto white = d.M("Stripes", kWhite);
    // At 0.8 it is a little wider than the hair's 0.79, so hair does not hide it at the sides.
    d.Piece(
        Joint::Head, "Headband", Type::Cylinder, white, { 0, 0.53f, -0.01f }, { 0.8f, 0.045f, 0.74f }, { -8, 0, 0 });
    for (float side : { -1.0f, 1.0f }) {
        const bool left = side < 0;
        std::string n = left ? "Left" : "Right";
        // `side` pushes the stripe to the outer face of the limb. The upper arm has a radius of
        // 0.075 and the stripe reaches 0.07 + 0.0125 = 0.0825, so it stands out slightly while its
        // inner part is sunk in. The leg and shin stripes follow the same pattern.
        d.Piece(left ? Joint::LeftArm : Joint::RightArm, n + "ArmStripe", Type::Cube, white,
            { 0.07f * side, -0.08f, 0 }, { 0.025f, 0.2f, 0.05f });
        d.Piece(left ? Joint::LeftForeArm : Joint::RightForeArm, n + "Cuff", Type::Cylinder, white, { 0, -0.13f, 0 },
            { 0.14f, 0.025f, 0.14f });
        d.Piece(left ? Joint::LeftLeg : Joint::RightLeg, n + "LegStripe", Type::Cube, white,
            { 0.088f * side, -0.1f, 0 }, { 0.025f, 0.24f, 0.06f });
        d.Piece(left ? Joint::LeftShin : Joint::RightShin, n + "ShinStripe", Type::Cube, white,
            { 0.078f * side, -0.08f, 0 }, { 0.025f, 0.2f, 0.05f });
    }
    // The torso's front is at 0.16 and the zip reaches 0.155 + 0.015 = 0.17, just proud of it.
    d.Piece(Joint::Chest, "Zip", Type::Cube, white, { 0, 0.04f, 0.155f }, { 0.035f, 0.4f, 0.03f });
    d.Piece(Joint::Chest, "Collar", Type::Cylinder, white, { 0, 0.27f, 0 }, { 0.3f, 0.03f, 0.25f });
    d.SoleUnder(d.M("Soles", kWhite));
}

void Pirate(const Dresser& d)
{
    auto sash = d.M("Sash", kRed);
    // Sash and belts hang on the spine joint at y = 0.07, which is around the lower torso, and are
    // wider than its 0.44.
    d.Piece(Joint::Spine, "Sash", Type::Cylinder, sash, { 0, 0.07f, 0 }, { 0.5f, 0.065f, 0.4f });
    d.Piece(Joint::Spine, "SashKnot", Type::Sphere, sash, { 0.17f, 0.06f, 0.14f }, { 0.1f, 0.09f, 0.08f });
    d.Piece(Joint::Spine, "SashTail", Type::Cube, sash, { 0.2f, -0.08f, 0.12f }, { 0.06f, 0.18f, 0.03f }, { 0, 0, 12 });
    auto hat = d.M("Hat", kBlack);
    auto trim = d.M("HatTrim", kGold);
    // A bicorne worn crosswise: a tall half-moon with wings out past the head, gold-rimmed.
    d.Piece(Joint::Head, "HatTrim", Type::Cylinder, trim, { 0, 0.74f, -0.035f }, { 1.03f, 0.08f, 0.55f }, { 90, 0, 0 });
    // Both discs are turned 90 about x, so their round faces look forward and the z scale becomes
    // the height. The trim is larger (1.03 against 0.98) but its front lies further back, so only
    // a gold edge shows around the black.
    d.Piece(Joint::Head, "HatBrim", Type::Cylinder, hat, { 0, 0.74f, -0.02f }, { 0.98f, 0.09f, 0.5f }, { 90, 0, 0 });
    d.Piece(Joint::Head, "HatCrown", Type::Sphere, hat, { 0, 0.62f, -0.03f }, { 0.7f, 0.36f, 0.62f });
    auto skull = d.M("HatBadge", kWhite);
    d.Piece(Joint::Head, "HatBadge", Type::Sphere, skull, { 0, 0.88f, 0.08f }, { 0.12f, 0.11f, 0.05f });
    // Two equal bars turned by 30 and -30 form the cross, set slightly behind the badge.
    d.Piece(
        Joint::Head, "HatBadgeBones", Type::Cube, skull, { 0, 0.86f, 0.07f }, { 0.22f, 0.035f, 0.03f }, { 0, 0, 30 });
    d.Piece(
        Joint::Head, "HatBadgeBones2", Type::Cube, skull, { 0, 0.86f, 0.07f }, { 0.22f, 0.035f, 0.03f }, { 0, 0, -30 });
    auto patch = d.M("EyePatch", kBlack);
    // Centred on the left eye at x = -0.13. The eye remains underneath: its front is at z = 0.33
    // and the patch reaches 0.34, so moving the patch back would let the eye poke through.
    d.Piece(Joint::Head, "EyePatch", Type::Sphere, patch, { -0.13f, 0.375f, 0.315f }, { 0.15f, 0.15f, 0.05f });
    // The tilt leads the strap through the patch: at x = -0.13 a slope of 22 degrees lowers it by
    // about 0.05, from 0.44 to 0.39, close to the patch's centre at 0.375.
    d.Piece(
        Joint::Head, "EyePatchStrap", Type::Cylinder, patch, { 0, 0.44f, 0 }, { 0.77f, 0.015f, 0.71f }, { 0, 0, 22 });
}

void Chef(const Dresser& d)
{
    auto hat = d.M("Hat", kWhite);
    // Band, tube and puffs are stacked upwards from y = 0.66 and share one material; the two side
    // puffs break up the round outline of the middle one.
    d.Piece(Joint::Head, "HatBand", Type::Cylinder, hat, { 0, 0.66f, -0.02f }, { 0.6f, 0.07f, 0.56f });
    d.Piece(Joint::Head, "HatTube", Type::Cylinder, hat, { 0, 0.82f, -0.02f }, { 0.52f, 0.16f, 0.48f });
    d.Piece(Joint::Head, "HatPuff", Type::Sphere, hat, { 0, 1.0f, -0.02f }, { 0.74f, 0.36f, 0.68f });
    d.Piece(Joint::Head, "HatPuffLeft", Type::Sphere, hat, { -0.2f, 0.98f, 0.0f }, { 0.36f, 0.3f, 0.4f });
    d.Piece(Joint::Head, "HatPuffRight", Type::Sphere, hat, { 0.2f, 0.98f, 0.0f }, { 0.36f, 0.3f, 0.4f });
    d.Neckerchief(kRed);
    auto buttons = d.M("Buttons", { 0.2f, 0.2f, 0.24f });
    for (float side : { -1.0f, 1.0f })
        for (float y : { 0.1f, -0.04f })
            d.Piece(Joint::Chest, (side < 0 ? "LeftButton" : "RightButton") + std::to_string(y > 0 ? 1 : 2),
                Type::Sphere, buttons, { 0.07f * side, y, 0.155f }, { 0.045f, 0.045f, 0.03f });
    d.Moustache({ 0.4f, 0.24f, 0.12f });
}

void Ninja(const Dresser& d)
{
    auto band = d.M("EyeBand", { 1.0f, 0.84f, 0.7f });
    // A skin-toned ellipsoid pushed forward in the head so that only its front emerges, as a strip
    // around the eyes. BigEyes then places the whites at 0.325, near that surface.
    d.Piece(Joint::Head, "EyeBand", Type::Sphere, band, { 0, 0.38f, 0.17f }, { 0.6f, 0.2f, 0.34f });
    // Meant for a look with `face` false. With the face on, BuildHumanoidRig has already made eyes
    // with the same object names, and both sets would be present.
    d.BigEyes(0.325f);
    auto red = d.M("Headband", kRed);
    d.Piece(Joint::Head, "Headband", Type::Cylinder, red, { 0, 0.52f, 0 }, { 0.79f, 0.05f, 0.73f }, { -6, 0, 0 });
    d.Piece(Joint::Head, "HeadbandKnot", Type::Sphere, red, { 0, 0.53f, -0.37f }, { 0.12f, 0.1f, 0.08f });
    // The two tails differ in height, length and angle on purpose of shape: they are not mirror
    // images, unlike most paired pieces here.
    d.Piece(Joint::Head, "HeadbandTailLeft", Type::Cube, red, { -0.07f, 0.47f, -0.5f }, { 0.06f, 0.025f, 0.28f },
        { 25, -25, 0 });
    d.Piece(Joint::Head, "HeadbandTailRight", Type::Cube, red, { 0.07f, 0.45f, -0.49f }, { 0.06f, 0.025f, 0.26f },
        { 35, 20, 0 });
    auto belt = d.M("Belt", { 0.58f, 0.6f, 0.64f });
    d.Piece(Joint::Spine, "Belt", Type::Cylinder, belt, { 0, 0.07f, 0 }, { 0.49f, 0.05f, 0.39f });
    d.Piece(Joint::Spine, "BeltKnot", Type::Sphere, belt, { 0, 0.07f, 0.2f }, { 0.09f, 0.08f, 0.06f });
}

void Cowboy(const Dresser& d)
{
    auto hat = d.M("Hat", { 0.58f, 0.35f, 0.16f });
    auto band = d.M("HatBand", { 0.3f, 0.16f, 0.08f });
    // Brim, crown, top and band all share the -6 tilt, so a change to one has to be made to the
    // others to keep the hat in one piece.
    d.Piece(Joint::Head, "HatBrim", Type::Cylinder, hat, { 0, 0.62f, -0.02f }, { 1.1f, 0.025f, 1.0f }, { -6, 0, 0 });
    // The flattened spheres at the brim's ends are rolled in opposite directions to suggest a
    // curled edge.
    d.Piece(
        Joint::Head, "HatBrimLeft", Type::Sphere, hat, { -0.46f, 0.66f, -0.02f }, { 0.2f, 0.1f, 0.6f }, { 0, 0, -30 });
    d.Piece(
        Joint::Head, "HatBrimRight", Type::Sphere, hat, { 0.46f, 0.66f, -0.02f }, { 0.2f, 0.1f, 0.6f }, { 0, 0, 30 });
    d.Piece(Joint::Head, "HatCrown", Type::Cylinder, hat, { 0, 0.74f, -0.03f }, { 0.52f, 0.13f, 0.48f }, { -6, 0, 0 });
    d.Piece(Joint::Head, "HatTop", Type::Sphere, hat, { 0, 0.86f, -0.04f }, { 0.52f, 0.12f, 0.48f }, { -6, 0, 0 });
    // At 0.535 the band is just wider than the crown's 0.52, so it shows around it.
    d.Piece(
        Joint::Head, "HatBand", Type::Cylinder, band, { 0, 0.67f, -0.03f }, { 0.535f, 0.035f, 0.495f }, { -6, 0, 0 });
    d.Neckerchief(kYellow);
    auto buckle = d.M("Buckle", kGold);
    auto belt = d.M("Belt", { 0.36f, 0.2f, 0.1f });
    d.Piece(Joint::Spine, "Belt", Type::Cylinder, belt, { 0, 0.07f, 0 }, { 0.49f, 0.045f, 0.39f });
    // The belt is 0.39 deep, so its front is at 0.195; the buckle at 0.2 sits on it.
    d.Piece(Joint::Spine, "Buckle", Type::Cube, buckle, { 0, 0.07f, 0.2f }, { 0.11f, 0.08f, 0.03f });
}

void Astronaut(const Dresser& d)
{
    auto orange = d.M("Stripes", { 1.0f, 0.5f, 0.1f });
    for (float side : { -1.0f, 1.0f }) {
        const bool left = side < 0;
        std::string n = left ? "Left" : "Right";
        // Each width is 0.005 more than the limb it circles: 0.155 on an upper arm of 0.15, 0.185
        // on a thigh of 0.18 and 0.165 on a calf of 0.16. If the body pieces grow, these must grow
        // too or the stripes sink in.
        d.Band(left ? Joint::LeftArm : Joint::RightArm, n + "ArmStripe", orange, -0.09f, 0.155f, 0.025f);
        d.Band(left ? Joint::LeftLeg : Joint::RightLeg, n + "LegStripe", orange, -0.1f, 0.185f, 0.03f);
        d.Band(left ? Joint::LeftShin : Joint::RightShin, n + "BootTop", orange, -0.14f, 0.165f, 0.025f);
    }
    d.Piece(Joint::Chest, "ChestPanel", Type::Cube, orange, { 0, 0.08f, 0.15f }, { 0.2f, 0.12f, 0.04f });
    auto buttons = d.Glow("PanelLights", { 0.3f, 1.0f, 0.5f });
    d.Piece(Joint::Chest, "PanelLight", Type::Sphere, buttons, { -0.05f, 0.08f, 0.175f }, { 0.04f, 0.04f, 0.02f });
    auto helmet = d.M("Helmet", { 0.97f, 0.97f, 0.99f });
    auto visor = d.M("Visor", { 0.12f, 0.2f, 0.52f });
    auto shine = d.Glow("VisorShine", { 0.75f, 0.88f, 1.0f });
    // At 0.86 wide the helmet encloses both the head (0.74) and the hair (0.79), which are still
    // there inside it.
    d.Piece(Joint::Head, "Helmet", Type::Sphere, helmet, { 0, 0.37f, -0.01f }, { 0.86f, 0.82f, 0.82f });
    d.Piece(Joint::Head, "HelmetRim", Type::Cylinder, orange, { 0, 0.02f, 0 }, { 0.5f, 0.04f, 0.46f });
    // The visor is smaller than the helmet but centred further forward: it reaches z = 0.46
    // against the helmet's 0.40, so its front bulges out as the window.
    d.Piece(Joint::Head, "Visor", Type::Sphere, visor, { 0, 0.38f, 0.22f }, { 0.64f, 0.5f, 0.48f });
    d.Piece(Joint::Head, "VisorShine", Type::Sphere, shine, { 0.15f, 0.48f, 0.43f }, { 0.12f, 0.07f, 0.04f },
        { 0, 0, -30 });
    auto pack = d.M("Backpack", { 0.86f, 0.87f, 0.9f });
    // The pack spans z = -0.31 to -0.15 and the torso's back is at -0.16, so the two overlap a
    // little and no gap appears. The stripe lies on the rear face at -0.31.
    d.Piece(Joint::Chest, "Backpack", Type::Cube, pack, { 0, 0.06f, -0.23f }, { 0.38f, 0.4f, 0.16f });
    d.Piece(Joint::Chest, "BackpackStripe", Type::Cube, orange, { 0, 0.14f, -0.31f }, { 0.3f, 0.05f, 0.02f });
}

void Knight(const Dresser& d)
{
    auto tabard = d.M("Tabard", { 0.18f, 0.34f, 0.86f });
    auto cross = d.M("TabardCross", kYellow);
    // Layers are ordered by depth: the panel's front is at 0.17 and the cross's at 0.177, which
    // keeps the cross visible. The back panel mirrors the front one without a cross.
    d.Piece(Joint::Chest, "TabardFront", Type::Cube, tabard, { 0, -0.02f, 0.155f }, { 0.32f, 0.44f, 0.03f });
    d.Piece(Joint::Chest, "TabardBack", Type::Cube, tabard, { 0, -0.02f, -0.155f }, { 0.32f, 0.44f, 0.03f });
    d.Piece(Joint::Chest, "CrossUp", Type::Cube, cross, { 0, 0.02f, 0.172f }, { 0.05f, 0.22f, 0.01f });
    d.Piece(Joint::Chest, "CrossAcross", Type::Cube, cross, { 0, 0.05f, 0.172f }, { 0.16f, 0.05f, 0.01f });
    // A darker, bluish steel than the armour so the helmet reads apart from the face,
    // with a gold ridge from brow to crest and a tall red plume.
    auto helmet = d.M("Helmet", { 0.62f, 0.66f, 0.76f });
    auto trim = d.M("HelmetTrim", kGold);
    d.Piece(Joint::Head, "Helmet", Type::Sphere, helmet, { 0, 0.47f, -0.03f }, { 0.82f, 0.6f, 0.78f });
    d.Piece(Joint::Head, "HelmetBrow", Type::Cylinder, trim, { 0, 0.5f, -0.02f }, { 0.8f, 0.03f, 0.76f }, { -8, 0, 0 });
    d.Piece(Joint::Head, "HelmetRidge", Type::Cube, trim, { 0, 0.62f, 0.0f }, { 0.05f, 0.2f, 0.74f });
    d.Piece(Joint::Head, "NoseGuard", Type::Cube, helmet, { 0, 0.42f, 0.345f }, { 0.06f, 0.15f, 0.035f });
    for (float side : { -1.0f, 1.0f })
        d.Piece(Joint::Head, side < 0 ? "LeftCheekGuard" : "RightCheekGuard", Type::Sphere, helmet,
            { 0.31f * side, 0.3f, 0.04f }, { 0.14f, 0.34f, 0.36f });
    auto plume = d.M("Plume", kRed);
    // Thin in x and long in z, so it reads as a crest along the middle of the helmet. The base
    // piece below it uses the gold trim.
    d.Piece(Joint::Head, "Plume", Type::Sphere, plume, { 0, 0.9f, -0.16f }, { 0.12f, 0.4f, 0.55f }, { -30, 0, 0 });
    d.Piece(Joint::Head, "PlumeBase", Type::Cylinder, trim, { 0, 0.78f, -0.02f }, { 0.1f, 0.04f, 0.1f });
    auto shield = d.M("Shield", kRed);
    auto rim = d.M("ShieldRim", kGold);
    // Turned 90 about z, so the disc's axis runs sideways and its face looks out from the left
    // arm. It is attached to the forearm and therefore swings with the elbow.
    d.Piece(Joint::LeftForeArm, "Shield", Type::Cylinder, shield, { -0.09f, -0.07f, 0.02f }, { 0.36f, 0.02f, 0.36f },
        { 0, 0, 90 });
    // Wider than the shield but thinner and nearer the arm, so it appears as a ring around the red
    // face instead of covering it.
    d.Piece(Joint::LeftForeArm, "ShieldRim", Type::Cylinder, rim, { -0.085f, -0.07f, 0.02f }, { 0.4f, 0.012f, 0.4f },
        { 0, 0, 90 });
    d.Piece(Joint::LeftForeArm, "ShieldBoss", Type::Sphere, rim, { -0.11f, -0.07f, 0.02f }, { 0.04f, 0.1f, 0.1f });
}

void Wizard(const Dresser& d)
{
    // Uses the body material itself, so recolouring the body changes the robe with it. It hangs
    // from the hips, not the legs, so the legs move inside it and do not bend it.
    d.Shape(
        Joint::Hips, "Robe", d.meshes.frustum, d.rig.body, { 0, -0.2f, 0 }, { 0.72f, 0.5f, 0.6f }, { 0, 11.25f, 0 });
    // One unlit material serves all five stars on the chest, robe and hat.
    auto star = d.Glow("Stars", { 1.0f, 0.88f, 0.2f });
    d.Shape(Joint::Chest, "ChestStar", d.meshes.star, star, { 0.08f, 0.08f, 0.165f }, { 0.1f, 0.1f, 0.02f });
    d.Shape(Joint::Hips, "RobeStarLeft", d.meshes.star, star, { -0.14f, -0.3f, 0.22f }, { 0.09f, 0.09f, 0.02f },
        { -12, -30, 20 });
    d.Shape(Joint::Hips, "RobeStarRight", d.meshes.star, star, { 0.16f, -0.15f, 0.19f }, { 0.08f, 0.08f, 0.02f },
        { -12, 30, -10 });
    auto hat = d.M("Hat", { 0.46f, 0.22f, 0.78f });
    d.Piece(Joint::Head, "HatBrim", Type::Cylinder, hat, { 0, 0.6f, -0.02f }, { 1.0f, 0.025f, 0.94f }, { -5, 0, 0 });
    d.Shape(Joint::Head, "HatCone", d.meshes.cone, hat, { 0, 0.92f, -0.06f }, { 0.64f, 0.66f, 0.6f }, { -10, 0, 0 });
    // Leans back much further than the cone below it, -45 against -10, and sits further behind, so
    // the hat's point looks bent.
    d.Shape(Joint::Head, "HatTip", d.meshes.cone, hat, { 0, 1.27f, -0.2f }, { 0.2f, 0.2f, 0.2f }, { -45, 0, 0 });
    d.Shape(
        Joint::Head, "HatStar", d.meshes.star, star, { 0.05f, 0.86f, 0.22f }, { 0.13f, 0.13f, 0.02f }, { -10, 0, 15 });
    d.Shape(Joint::Head, "HatStarSmall", d.meshes.star, star, { -0.1f, 1.04f, 0.14f }, { 0.08f, 0.08f, 0.02f },
        { -10, 0, -10 });
    auto beard = d.M("Beard", { 0.97f, 0.97f, 0.99f });
    d.Piece(Joint::Head, "Beard", Type::Sphere, beard, { 0, 0.15f, 0.2f }, { 0.5f, 0.4f, 0.3f });
    // The 180 turn points the cone downwards, which makes the beard taper to a tip.
    d.Shape(Joint::Head, "BeardTip", d.meshes.cone, beard, { 0, -0.05f, 0.22f }, { 0.34f, 0.3f, 0.2f }, { 180, 0, 0 });
    d.Moustache({ 0.97f, 0.97f, 0.99f });
}

void Robot(const Dresser& d)
{
    auto cyan = d.Glow("Lights", { 0.2f, 1.0f, 1.0f });
    // These eyes and the mouth below carry the same object names as the rig's own face pieces, so
    // the look should have `face` false to avoid having both.
    for (float side : { -1.0f, 1.0f })
        d.Piece(Joint::Head, side < 0 ? "LeftEye" : "RightEye", Type::Cube, cyan, { 0.14f * side, 0.38f, 0.31f },
            { 0.13f, 0.09f, 0.03f });
    auto dark = d.M("Grille", { 0.22f, 0.25f, 0.3f });
    d.Piece(Joint::Head, "Mouth", Type::Cube, dark, { 0, 0.2f, 0.31f }, { 0.3f, 0.07f, 0.02f });
    // Three slots at x = -0.09, 0 and 0.09. Their fronts reach 0.327 while the grille ends at
    // 0.32, so the lights are not buried.
    for (int i = 0; i < 3; ++i)
        d.Piece(Joint::Head, "MouthSlot" + std::to_string(i), Type::Cube, cyan,
            { -0.09f + 0.09f * static_cast<float>(i), 0.2f, 0.322f }, { 0.04f, 0.04f, 0.01f });
    auto metal = d.M("Bolts", { 0.48f, 0.52f, 0.58f });
    // The 90 turn about z lays the cylinders on their side, with their flat ends facing left and
    // right.
    for (float side : { -1.0f, 1.0f })
        d.Piece(Joint::Head, side < 0 ? "LeftEar" : "RightEar", Type::Cylinder, metal, { 0.36f * side, 0.36f, 0 },
            { 0.14f, 0.04f, 0.14f }, { 0, 0, 90 });
    d.Piece(Joint::Head, "AntennaRod", Type::Cylinder, metal, { 0, 0.72f, 0 }, { 0.035f, 0.09f, 0.035f });
    d.Piece(Joint::Head, "AntennaBall", Type::Sphere, d.Glow("AntennaBall", { 1.0f, 0.2f, 0.2f }), { 0, 0.84f, 0 },
        { 0.1f, 0.1f, 0.1f });
    // Here the turn is about x instead, so the disc's flat face looks forward.
    d.Piece(
        Joint::Chest, "ChestLight", Type::Cylinder, cyan, { 0, 0.1f, 0.165f }, { 0.13f, 0.01f, 0.13f }, { 90, 0, 0 });
    d.Piece(Joint::Chest, "ChestPlate", Type::Cube, metal, { 0, -0.06f, 0.162f }, { 0.26f, 0.1f, 0.01f });
}

void Superhero(const Dresser& d)
{
    auto red = d.M("Cape", { 0.92f, 0.14f, 0.18f });
    // The tilt moves the lower edge backwards, away from the legs: half the height is 0.36, and
    // 0.36 * sin 14 is about 0.09, so the hem is near z = -0.29.
    d.Shape(Joint::Chest, "Cape", d.meshes.cape, red, { 0, -0.12f, -0.2f }, { 0.62f, 0.72f, 0.03f }, { 14, 0, 0 });
    d.Piece(Joint::Chest, "CapeCollar", Type::Cylinder, red, { 0, 0.25f, -0.02f }, { 0.36f, 0.04f, 0.3f });
    auto yellow = d.M("Emblem", kYellow);
    // Reuses the cape's red as a backing disc. The star's centre lies 0.01 further forward, so it
    // stays in front.
    d.Piece(
        Joint::Chest, "EmblemBack", Type::Cylinder, red, { 0, 0.07f, 0.158f }, { 0.22f, 0.01f, 0.2f }, { 90, 0, 0 });
    d.Shape(Joint::Chest, "Emblem", d.meshes.star, yellow, { 0, 0.07f, 0.168f }, { 0.17f, 0.17f, 0.02f });
    d.Piece(Joint::Spine, "Belt", Type::Cylinder, yellow, { 0, 0.07f, 0 }, { 0.49f, 0.05f, 0.39f });
    auto curl = d.M("Curl", { 0.1f, 0.08f, 0.1f });
    d.Piece(Joint::Head, "Curl", Type::Sphere, curl, { 0.05f, 0.62f, 0.3f }, { 0.08f, 0.12f, 0.05f }, { 0, 0, -30 });
}

void King(const Dresser& d)
{
    // Takes the body material like the wizard's robe, so it is recoloured together with the suit.
    d.Shape(
        Joint::Chest, "Robe", d.meshes.cape, d.rig.body, { 0, -0.24f, -0.2f }, { 0.68f, 0.94f, 0.03f }, { 10, 0, 0 });
    auto fur = d.M("Fur", kWhite);
    auto spots = d.M("FurSpots", kBlack);
    d.Piece(Joint::Chest, "FurCollar", Type::Cylinder, fur, { 0, 0.24f, -0.01f }, { 0.52f, 0.07f, 0.4f });
    // Placed to match the robe's lower edge: 0.47 below the robe's centre along a 10 degree tilt
    // gives about y = -0.70 and z = -0.28. A change to the robe's height, position or tilt has to
    // be carried over here.
    d.Piece(Joint::Chest, "RobeHem", Type::Cube, fur, { 0, -0.69f, -0.28f }, { 0.68f, 0.06f, 0.05f }, { 10, 0, 0 });
    d.Piece(Joint::Chest, "FurTrim", Type::Cube, fur, { 0, -0.02f, 0.16f }, { 0.07f, 0.44f, 0.02f });
    for (int i = 0; i < 3; ++i)
        d.Piece(Joint::Chest, "FurSpot" + std::to_string(i), Type::Sphere, spots,
            { -0.14f + 0.14f * static_cast<float>(i), 0.255f, 0.2f }, { 0.025f, 0.035f, 0.02f });
    auto gold = d.M("Crown", kGold);
    auto gem = d.Glow("Gems", { 1.0f, 0.18f, 0.3f });
    d.Piece(Joint::Head, "CrownBand", Type::Cylinder, gold, { 0, 0.68f, -0.02f }, { 0.52f, 0.07f, 0.48f });
    for (int i = 0; i < 5; ++i) {
        // Five spikes 72 degrees apart, starting at the front. For i = 0 the position is (0, 0.8,
        // 0.18); for i = 1 it is about (0.21, 0.8, 0.04). The radii 0.22 and 0.2 differ because
        // the head and the crown band are wider than they are deep.
        const float a = static_cast<float>(i) * 72.0f * 3.14159265f / 180.0f;
        const Vector3 at { 0.22f * std::sin(a), 0.8f, -0.02f + 0.2f * std::cos(a) };
        d.Shape(Joint::Head, "CrownSpike" + std::to_string(i), d.meshes.cone, gold, at, { 0.12f, 0.16f, 0.12f });
        // The spike is 0.16 tall, so its tip is 0.08 above its centre, and the pearl at 0.09 caps
        // it.
        d.Piece(Joint::Head, "CrownPearl" + std::to_string(i), Type::Sphere, gold, at + Vector3 { 0, 0.09f, 0 },
            { 0.05f, 0.05f, 0.05f });
    }
    d.Piece(Joint::Head, "CrownGem", Type::Sphere, gem, { 0, 0.68f, 0.245f }, { 0.07f, 0.07f, 0.04f });
    // Held upright in front of the fist: the hand's +y points back up the arm.
    d.Piece(Joint::RightHand, "Sceptre", Type::Cylinder, gold, { 0, 0.08f, 0.1f }, { 0.04f, 0.26f, 0.04f });
    // Orb and gem are stacked on the rod: the orb's top is at 0.36 + 0.05 = 0.41 and the gem,
    // centred at 0.43, is partly sunk into it. All three belong to the right hand, so they move as
    // one object.
    d.Piece(Joint::RightHand, "SceptreOrb", Type::Sphere, gold, { 0, 0.36f, 0.1f }, { 0.1f, 0.1f, 0.1f });
    d.Piece(Joint::RightHand, "SceptreGem", Type::Sphere, gem, { 0, 0.43f, 0.1f }, { 0.06f, 0.06f, 0.06f });
    d.Moustache({ 0.42f, 0.26f, 0.14f });
}
} // namespace

// Call this once per rig, after BuildHumanoidRig: it only adds, so a second call would put another
// set of pieces on top. None, or a value without a case, leaves the plain body. The meshes are
// used by the neckerchief, wizard, superhero and king pieces; the other costumes are built from
// primitives alone.
void DressCostume(HumanoidRig& rig, Costume costume, const CostumeMeshes& meshes)
{
    const Dresser d { rig, meshes };
    switch (costume) {
    case Costume::None:
        break;
    case Costume::Sporty:
        Sporty(d);
        break;
    case Costume::Pirate:
        Pirate(d);
        break;
    case Costume::Chef:
        Chef(d);
        break;
    case Costume::Ninja:
        Ninja(d);
        break;
    case Costume::Cowboy:
        Cowboy(d);
        break;
    case Costume::Astronaut:
        Astronaut(d);
        break;
    case Costume::Knight:
        Knight(d);
        break;
    case Costume::Wizard:
        Wizard(d);
        break;
    case Costume::Robot:
        Robot(d);
        break;
    case Costume::Superhero:
        Superhero(d);
        break;
    case Costume::King:
        King(d);
        break;
    }
}

} // namespace Content
