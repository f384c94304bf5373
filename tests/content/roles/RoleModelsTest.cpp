// The role models as the game meets them: one template per role of the table, each with
// the head node the game attaches labels and effects to, a recolourable "mat_Skin" body,
// costume pieces on materials of their own, and an animation controller that can play
// every kind. Also what happens when the table and the art list disagree.
#include "content/roles/RoleModels.h"
#include "content/roles/HumanoidRig.h"
#include "game/roles/AnimacerController.h"
#include "platform/animation/AnimationPlayer.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SafeJson.h"
#include "platform/engine/Transform.h"
#include "platform/graphics/Renderer.h"
#include "tests/support/EngineTest.h"

#include <glm/glm.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <utility>

using namespace Engine;

namespace {
// Model() finds a template only after the test has called RegisterRoleModels, so each test
// registers first and instantiates afterwards.
class RoleModels : public TestSupport::EngineTest {
protected:
    GameObject* Model(const std::string& path)
    {
        auto prefab = Resources::Load<Prefab>(path);
        // A fatal assertion can't be used in a function that returns a value. A missing template
        // is therefore reported here and returned as null, which the callers assert on.
        EXPECT_TRUE(prefab) << path;
        return prefab ? Instantiate(prefab) : nullptr;
    }
};

// Looks for the name anywhere in the material's name, so a prefix or suffix doesn't matter. A
// renderer without a material is not body, but the renderer itself must not be null.
bool IsBody(const Renderer* r)
{
    return r->sharedMaterial() && r->sharedMaterial()->name.find("mat_Skin") != std::string::npos;
}

// Null means either that the part is missing or that it has no renderer.
Renderer* RendererOf(GameObject* root, const std::string& part)
{
    Transform* t = FindPart(root->transform(), part);
    return t ? t->gameObject()->GetComponent<Renderer>() : nullptr;
}

// World-space bounds of every mesh renderer under root, from the primitive meshes.
MeshBounds WorldBounds(GameObject* root)
{
    // Starts inside out, so the first vertex replaces both corners. A root without mesh vertices
    // would return this inverted box.
    MeshBounds b { glm::vec3(1e9f), glm::vec3(-1e9f) };
    for (auto* r : root->GetComponentsInChildren<MeshRenderer>()) {
        // A renderer's own mesh wins; one without a mesh is measured by its primitive shape.
        const Mesh& mesh = r->mesh ? *r->mesh : PrimitiveMesh(r->primitive);
        const glm::mat4 world = r->transform()->localToWorldMatrix();
        // Every vertex is transformed, rather than the corners of each mesh's box, which keeps the
        // bounds tight around rotated parts.
        for (const auto& p : mesh.positions) {
            const glm::vec3 w = glm::vec3(world * glm::vec4(p, 1.0f));
            b.min = glm::min(b.min, w);
            b.max = glm::max(b.max, w);
        }
    }
    return b;
}

// A costume piece of each model that must never be recoloured with the body.
const std::map<std::string, std::string> kCostumePiece {
    { "Role/Model/Role_01", "Headband" },
    { "Role/Model/Role_02", "HatBrim" },
    { "Role/Model/Role_03", "HatPuff" },
    { "Role/Model/Role_04", "Headband" },
    { "Role/Model/Role_05", "HatCrown" },
    { "Role/Model/Role_06", "Helmet" },
    { "Role/Model/Role_07", "Plume" },
    { "Role/Model/Role_08", "HatCone" },
    { "Role/Model/Role_09", "AntennaBall" },
    { "Role/Model/Role_10", "Cape" },
    { "Role/Model/Role_11", "CrownBand" },
};
} // namespace

TEST_F(RoleModels, EveryRoleOfTheTableHasAModelWithAHeadAndARecolourableBody)
{
    // The capture has to exist before the registration, whose warnings it is meant to catch.
    LogCapture log;
    ASSERT_EQ(Content::RegisterRoleModels(), 12);
    EXPECT_FALSE(log.Contains(LogLevel::Warning, "Role art"));
    for (const auto& role : Content::ReadRoleTable()) {
        GameObject* model = Model(role.model);
        ASSERT_TRUE(model);
        EXPECT_NE(FindPart(model->transform(), "mixamorig:Head"), nullptr) << role.model;
        int body = 0, other = 0;
        for (auto* r : model->GetComponentsInChildren<Renderer>()) {
            ASSERT_TRUE(r->sharedMaterial()) << role.model << " " << r->gameObject()->name();
            // The property is required on the costume too, not just on the body, and starts at 0
            // on each material.
            EXPECT_TRUE(r->sharedMaterial()->HasProperty("_IsGrey")) << r->sharedMaterial()->name;
            EXPECT_EQ(r->sharedMaterial()->GetFloat("_IsGrey"), 0.0f);
            (IsBody(r) ? body : other)++;
        }
        EXPECT_GE(body, 3) << role.model << ": the torso and both upper arms at least";
        EXPECT_TRUE(IsBody(RendererOf(model, "Torso"))) << role.model;
        EXPECT_GT(other, 0) << role.model;
        // One body material per model, shared by all its body pieces, so a rival's new
        // colour is one swap.
        std::set<const Material*> bodies;
        for (auto* r : model->GetComponentsInChildren<Renderer>())
            if (IsBody(r))
                bodies.insert(r->sharedMaterial().get());
        EXPECT_EQ(bodies.size(), 1u) << role.model;
        // Role_00 has no entry in the map, so this check passes it by.
        if (auto piece = kCostumePiece.find(role.model); piece != kCostumePiece.end()) {
            Renderer* r = RendererOf(model, piece->second);
            ASSERT_TRUE(r) << role.model << " has no " << piece->second;
            EXPECT_FALSE(IsBody(r)) << role.model << " " << piece->second;
        }
    }
}

TEST_F(RoleModels, ModelsStandOnTheGroundAboutOnePointEightTallFacingForward)
{
    ASSERT_GT(Content::RegisterRoleModels(), 0);
    GameObject* rookie = Model("Role/Model/Role_00");
    ASSERT_TRUE(rookie);
    Step(); // Awake, and the idle pose applied once
    // Measured after the step, so the bounds are those of the posed model and not of the rig as
    // built.
    const MeshBounds b = WorldBounds(rookie);
    EXPECT_NEAR(b.min.y, 0.0f, 0.04f);
    EXPECT_NEAR(b.max.y, 1.8f, 0.1f);
    const Vector3 head = FindPart(rookie->transform(), "mixamorig:Head")->position();
    const Vector3 eye = FindPart(rookie->transform(), "LeftEye")->position();
    EXPECT_GT(eye.z, head.z + 0.2f); // the face looks along +z
    EXPECT_LT(FindPart(rookie->transform(), "LeftArm")->position().x, 0.0f); // left is -x
    EXPECT_GT(FindPart(rookie->transform(), "RightLeg")->position().x, 0.0f); // right is +x
    // A big head: about a third of the height.
    const Renderer* headShape = RendererOf(rookie, "HeadShape");
    // 0.6 is a third of the 1.8 height checked above.
    EXPECT_GT(headShape->transform()->lossyScale().y, 0.6f);
}

TEST_F(RoleModels, TheControllerPlaysEveryKindAndThePartsMove)
{
    ASSERT_GT(Content::RegisterRoleModels(), 0);
    GameObject* model = Model("Role/Model/Role_07");
    ASSERT_TRUE(model);
    // Lets the components wake up before the controller's player and clips are looked at.
    Step();
    auto* controller = model->GetComponent<AnimacerController>();
    ASSERT_TRUE(controller);
    ASSERT_TRUE(controller->player);
    EXPECT_EQ(controller->animationClips.size(), static_cast<size_t>(PlayerAniTypeCount));
    Transform* hand = FindPart(model->transform(), "RightHand");
    for (int i = 0; i < PlayerAniTypeCount; ++i) {
        const auto kind = static_cast<PlayerAniType>(i);
        // The kinds are played one after another on the same model, so each one starts from
        // wherever the previous one left the body.
        const float length = controller->Play(kind);
        ASSERT_TRUE(controller->current) << i;
        // A clip's name is also the last part of its resource path. Comparing pointers shows that
        // the controller plays the shared clip and not a copy.
        EXPECT_EQ(controller->current->clip(),
            Resources::Load<AnimationClip>("Role/Animation/" + controller->current->clip()->name));
        // Play returns a quarter of a second more than the clip lasts: 0.65 for a clip of 0.4 s.
        EXPECT_FLOAT_EQ(length, controller->current->clip()->length + 0.25f);
        // Read after Play but before a frame has run. The position is in world space, so a hand
        // carried along by the body counts as moving; 5 mm within half a second is enough.
        const Vector3 before = hand->position();
        StepSeconds(0.5);
        EXPECT_GT(glm::length(hand->position() - before), 0.005f)
            << controller->current->clip()->name << " leaves the hand still";
    }
}

TEST_F(RoleModels, InstancesAreIndependentAndTheDecoratorSeesEachRole)
{
    std::vector<int> decorated;
    // The decorator is called later, when models are instantiated, and it writes to decorated by
    // reference, so that list must outlive the instantiations below.
    ASSERT_EQ(Content::RegisterRoleModels([&](GameObject& root, const Content::RoleTableEntry& role) {
        root.SetTag("Decorated");
        decorated.push_back(role.id);
    }),
        12);
    GameObject* a = Model("Role/Model/Role_05");
    GameObject* b = Model("Role/Model/Role_05");
    ASSERT_TRUE(a && b);
    // One call for each instance. A call for each template during registration would have put the
    // ids of other roles in the list.
    EXPECT_EQ(decorated, (std::vector<int> { 5, 5 }));
    EXPECT_TRUE(a->CompareTag("Decorated"));
    Renderer* torsoA = RendererOf(a, "Torso");
    Renderer* torsoB = RendererOf(b, "Torso");
    // Within one model the body pieces share a material, but two instances must not: if they did,
    // painting a green would turn b green as well.
    torsoA->sharedMaterial()->SetColor(Color { 0, 1, 0 });
    EXPECT_NE(torsoB->sharedMaterial()->color(), (Color { 0, 1, 0 }));
}

TEST_F(RoleModels, RivalSkinsAreRecolourableBodyMaterials)
{
    ASSERT_GT(Content::RegisterRoleModels(), 0);
    const auto rivals = Content::BuildRivalSkinMaterials();
    ASSERT_GE(rivals.size(), 6u);
    for (const auto& m : rivals) {
        // A rival's material replaces the body's, so it needs the same name mark, or IsBody would
        // no longer recognise the recoloured pieces.
        EXPECT_NE(m->name.find("mat_Skin"), std::string::npos);
        EXPECT_TRUE(Resources::Load<Material>(m->path)) << m->path;
    }
}

// A role table that names a model the art list does not know, and one that is missing.
class RoleModelsWithOtherData : public TestSupport::EngineTest {
protected:
    // Writes the table first and boots afterwards, so the engine starts on a folder that already
    // holds it. The temporary stream closes at the end of its statement, which puts the text on
    // disk before Boot runs. An empty string writes no file at all, which stands for a missing
    // table.
    void UseTable(const std::string& json)
    {
        std::filesystem::create_directories(dir.path() + "/Data");
        if (!json.empty())
            std::ofstream(dir.path() + "/Data/Role.json") << json;
        Boot(dir.path());
    }
    TestSupport::TempDir dir;
};

TEST_F(RoleModelsWithOtherData, AnUnknownModelGetsTheDefaultLookWithAWarning)
{
    // Three rows for three outcomes: a known model, a model without art, and a row that names no
    // model.
    UseTable(R"([{"Id":0,"Model":"Role/Model/Role_00","Texture":"Texture/Skin/Skin_00","Price":0,"Name":"Rookie"},
                 {"Id":1,"Model":"Role/Model/Role_Extra","Texture":"Texture/Skin/Skin_Extra","Price":9,"Name":"New"},
                 {"Id":2,"Texture":"Texture/Skin/Skin_None"}])");
    LogCapture log;
    // Rows 0 and 1 count, the unknown model included; row 2 is left out.
    EXPECT_EQ(Content::RegisterRoleModels(), 2);
    // Row 2 does name a texture, yet gets no picture either, so the count is again 2.
    EXPECT_EQ(Content::RegisterSkinPictures(), 2);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Role/Model/Role_Extra"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no model path"));
    auto prefab = Resources::Load<Prefab>("Role/Model/Role_Extra");
    ASSERT_TRUE(prefab);
    GameObject* extra = Instantiate(prefab);
    EXPECT_NE(FindPart(extra->transform(), "mixamorig:Head"), nullptr);
    EXPECT_TRUE(IsBody(RendererOf(extra, "Torso")));
    EXPECT_TRUE(Resources::Load<Texture2D>("Texture/Skin/Skin_Extra"));
}

TEST_F(RoleModelsWithOtherData, AMissingOrBrokenTableRegistersNothing)
{
    // The missing table must stay first. The folder is shared by all passes and an empty string
    // writes nothing, so later in the list it would find the file of the pass before. The last
    // entry is a valid empty array of kMaxFileBytes + 2 bytes, so its size is the only ground for
    // refusing it.
    const std::pair<std::string, const char*> tables[] = {
        { std::string(), "did not load" },
        { "{\"not\": \"an array\"}", "is not a JSON array" },
        { std::string(100000, '['), "nested deeper than" },
        { "[" + std::string(SafeJson::kMaxFileBytes, ' ') + "]", "more than the limit" },
    };
    for (const auto& [json, reason] : tables) {
        SCOPED_TRACE(reason);
        UseTable(json);
        // A new capture for each table, so a message logged for an earlier one can't satisfy the
        // checks.
        LogCapture log;
        EXPECT_EQ(Content::RegisterRoleModels(), 0);
        EXPECT_EQ(Content::RegisterSkinPictures(), 0);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Data/Role"));
        EXPECT_TRUE(log.Contains(LogLevel::Error, reason));
        // The clips do not depend on the table.
        EXPECT_TRUE(Resources::Load<AnimationClip>("Role/Animation/Stand"));
    }
}
