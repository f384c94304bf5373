// Scene drawing data: material instances, greyed materials, blend shapes, and the frame
// the drawer builds from the scene.
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/Renderer.h"
#include "platform/graphics/SceneDrawer.h"
#include "platform/graphics/SkinnedMeshRenderer.h"
#include "platform/render/NullRenderDevice.h"
#include "tests/support/EngineTest.h"

using namespace Engine;

namespace {
using GraphicsTest = TestSupport::EngineTest;

// Each call builds a new frame for a 100 x 200 screen and returns it by value, so a test can hold
// two frames and compare them.
RenderFrame Collect(Runtime& rt, NullRenderDevice& device)
{
    RenderFrame frame;
    SceneDrawer::Collect(rt, device, frame, 100, 200);
    return frame;
}

// The device of a test dies before the runtime's drawer.
struct TestDevice {
    // Held by value: the destructor body below runs before this member is destroyed, so the drawer
    // lets go of a device that still exists.
    NullRenderDevice device;
    // The drawer is reached through the running engine, so a TestDevice must go out of scope while
    // the runtime is still up. As a local of the test body it does, because the fixture takes the
    // runtime down later.
    ~TestDevice() { SceneDrawer::Current().DetachDevice(); }
    operator NullRenderDevice&() { return device; }
    RenderStats Stats() const { return device.Stats(); }
};
} // namespace

TEST_F(GraphicsTest, MaterialInstanceLeavesTheSharedMaterialAlone)
{
    auto shared = std::make_shared<Material>(Color { 1, 0, 0, 1 });
    auto* a = CreatePrimitive(PrimitiveType::Cube, Color::white, "A")->GetComponent<MeshRenderer>();
    auto* b = CreatePrimitive(PrimitiveType::Cube, Color::white, "B")->GetComponent<MeshRenderer>();
    a->SetSharedMaterial(shared);
    b->SetSharedMaterial(shared);
    // Asking for material() gives this renderer its own copy and makes that its shared material,
    // so the grey flag lands on the copy. The checks below see both sides: B still holds the
    // original pointer, and the original still reads 0.
    a->material()->SetFloat("_IsGrey", 1);
    EXPECT_EQ(b->sharedMaterial(), shared);
    EXPECT_EQ(shared->GetFloat("_IsGrey"), 0.0f);
    EXPECT_NE(a->sharedMaterial(), shared);
    EXPECT_EQ(a->material(), a->material()); // made once

    TestDevice device;
    RenderFrame frame = Collect(*runtime, device);
    // Items come out in creation order here: index 0 is A with the greyed copy, index 1 is B with
    // the untouched red (1, 0, 0).
    ASSERT_EQ(frame.items.size(), 2u);
    // The greyed one keeps its brightness but loses its hue.
    EXPECT_FLOAT_EQ(frame.items[0].color.r, frame.items[0].color.g);
    EXPECT_FLOAT_EQ(frame.items[1].color.r, 1.0f);
    EXPECT_FLOAT_EQ(frame.items[1].color.g, 0.0f);
}

TEST_F(GraphicsTest, DrawerSkipsInactiveAndSortsCamerasByDepth)
{
    auto* hidden = CreatePrimitive(PrimitiveType::Sphere, Color::white, "Hidden");
    hidden->SetActive(false);
    // The position has a different number on each axis, so a mixed-up axis would show in the
    // matrix check below.
    CreatePrimitive(PrimitiveType::Cube, Color::white, "Shown")->transform()->SetPosition({ 1, 2, 3 });
    auto* back = GameObject::Create("Back")->AddComponent<Camera>();
    back->depth = 5;
    back->backgroundColor = Color::red;
    auto* front = GameObject::Create("Front")->AddComponent<Camera>();
    front->depth = -1;
    front->gameObject()->SetTag("MainCamera");
    TestDevice device;
    RenderFrame frame = Collect(*runtime, device);
    ASSERT_EQ(frame.items.size(), 1u);
    // The matrix is column-major: column 3 holds the translation and row 2 of it is z, so this
    // reads the 3 of (1, 2, 3).
    EXPECT_FLOAT_EQ(frame.items[0].world[3][2], 3.0f);
    ASSERT_EQ(frame.cameras.size(), 2u);
    // Lower depth comes first: Front at -1 is index 0 and Back at 5 is index 1, although Back was
    // created first. The red clear colour tells which camera landed at index 1.
    EXPECT_FLOAT_EQ(frame.cameras[1].clearColor.r, 1.0f);
    // The main camera is found by its tag; depth and creation order play no part, as Back was made
    // first and has the higher depth.
    EXPECT_EQ(Camera::main(), front);
}

// The drawer keeps its own lists of what can be drawn: they must follow every way a
// component stops or starts being drawn between two frames.
TEST_F(GraphicsTest, DrawerListsFollowDestroyDisableAndParentState)
{
    auto* parent = GameObject::Create("Parent");
    auto* child = CreatePrimitive(PrimitiveType::Cube, Color::white, "Child");
    child->transform()->SetParent(parent->transform(), false);
    auto* gone = CreatePrimitive(PrimitiveType::Cube, Color::white, "Gone");
    auto* off = CreatePrimitive(PrimitiveType::Cube, Color::white, "Off")->GetComponent<MeshRenderer>();
    auto* dim = GameObject::Create("Dim")->AddComponent<Light>();
    dim->intensity = 0.25f;
    auto* bright = GameObject::Create("Bright")->AddComponent<Light>();
    bright->intensity = 0.75f;
    TestDevice device;
    // This first collection matters: the three cubes are already in the drawer's lists when the
    // changes below take them out again.
    EXPECT_EQ(Collect(*runtime, device).items.size(), 3u);

    // Each cube leaves in its own way: one destroyed, one with its renderer disabled, one through
    // an inactive parent while its own flag stays on. With Dim disabled too, the frame's light has
    // to be Bright at 0.75, not 0.25.
    DestroyImmediate(gone);
    off->SetEnabled(false);
    parent->SetActive(false);
    dim->SetEnabled(false);
    RenderFrame frame = Collect(*runtime, device);
    EXPECT_TRUE(frame.items.empty());
    EXPECT_FLOAT_EQ(frame.light.intensity, 0.75f);

    parent->SetActive(true);
    off->SetEnabled(true);
    parent->transform()->SetPosition({ 0, 4, 0 }); // the child's cached matrix follows
    // Dim is still disabled, so switching off Bright's whole object leaves no light at all, and
    // the frame must report its light as not enabled.
    bright->gameObject()->SetActive(false);
    frame = Collect(*runtime, device);
    ASSERT_EQ(frame.items.size(), 2u);
    // The child never moved itself: its y is the parent's 4 plus its own 0. A matrix kept from the
    // first frame would still give 0.
    EXPECT_FLOAT_EQ(frame.items[0].world[3][1], 4.0f);
    EXPECT_FALSE(frame.light.enabled);
}

TEST_F(GraphicsTest, TexturesUploadOnceAndAgainWhenChanged)
{
    auto texture = std::make_shared<Texture2D>(4, 4);
    auto* r = CreatePrimitive(PrimitiveType::Quad, Color::white, "Q")->GetComponent<MeshRenderer>();
    r->material()->mainTexture = texture;
    TestDevice device;
    RenderFrame first = Collect(*runtime, device);
    RenderFrame second = Collect(*runtime, device);
    // Texture id 0 stands for no texture, so this must hold before the equality below means
    // anything; two zeros would be equal as well.
    EXPECT_NE(first.items[0].texture, 0u);
    EXPECT_EQ(first.items[0].texture, second.items[0].texture);
    EXPECT_EQ(device.Stats().textures, 1u);
}

TEST_F(GraphicsTest, BlendShapeWeightsDeformTheDrawnMesh)
{
    auto base = std::make_shared<Mesh>(MakeQuadMesh());
    // A shape needs one offset per vertex of the base mesh. This one is sized from the mesh, while
    // the next has a single offset for a quad and so does not fit.
    BlendShape up { "Up", std::vector<Vector3>(base->positions.size(), Vector3(0, 1, 0)) };
    BlendShape bad { "Bad", { Vector3(1) } };
    auto* go = GameObject::Create("Face");
    auto* skin = go->AddComponent<SkinnedMeshRenderer>();
    skin->SetSharedMesh(base, { up, bad });
    EXPECT_EQ(skin->blendShapeCount(), 1); // the mismatched shape was dropped
    EXPECT_EQ(skin->GetBlendShapeIndex("Up"), 0);
    // Weights are percentages: 50 applies half of the (0, 1, 0) offset, which is the 0.5 added to
    // y below.
    skin->SetBlendShapeWeight(0, 50);
    skin->SetBlendShapeWeight(3, 50); // ignored
    // The deformed mesh is read only after a full engine frame has run with the new weights.
    Step();
    ASSERT_TRUE(skin->mesh);
    EXPECT_NEAR(skin->mesh->positions[0].y, base->positions[0].y + 0.5f, 1e-6);
    // An index past the last shape reads as 0, which also shows that the earlier write to index 3
    // stored nothing.
    EXPECT_EQ(skin->GetBlendShapeWeight(3), 0.0f);
}

// The scene's render settings belong to the running engine: with none, the call is logged
// as misuse and what it writes is gone with the call.
TEST_F(GraphicsTest, RenderSettingsWithNoEngineAreFreshDefaultsEachCall)
{
    // Everything after this runs without an engine. The build type decides what misuse does: with
    // NDEBUG it is logged and the call returns defaults, otherwise the process dies.
    runtime.reset();
#ifdef NDEBUG
    LogCapture log;
    // Writing the opposite of the default makes a leftover visible whichever value the default
    // has.
    RenderSettings::Current().fog = !RenderSettings {}.fog;
    EXPECT_EQ(RenderSettings::Current().fog, RenderSettings {}.fog);
    EXPECT_GE(log.Count("Engine misuse: RenderSettings::Current called with no running engine"), 1u);
#else
    // The death check runs the call in a child process, so the test program itself carries on.
    EXPECT_DEATH(RenderSettings::Current(), "Engine misuse");
#endif
}
