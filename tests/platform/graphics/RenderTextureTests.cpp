// Cameras that draw into textures: the pass the drawer builds, culling masks, the
// texture's own size, a release that leaves nothing of the old picture, and no world bend.
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/RenderTexture.h"
#include "platform/graphics/Renderer.h"
#include "platform/graphics/SceneDrawer.h"
#include "platform/render/NullRenderDevice.h"
#include "tests/support/EngineTest.h"

using namespace Engine;

namespace {

class RenderTextureTest : public TestSupport::EngineTest {
protected:
    // The drawer is detached first, while the runtime it belongs to is still running and the
    // device member still exists; the base class then tears the engine down.
    void TearDown() override
    {
        SceneDrawer::Current().DetachDevice();
        EngineTest::TearDown();
    }
    RenderFrame Collect()
    {
        RenderFrame frame;
        SceneDrawer::Collect(*runtime, device, frame, 540, 960);
        // Collecting only describes the frame. Rendering it as well is what the draw counts and
        // the contents checks of the tests depend on.
        device.Render(frame, 540, 960);
        return frame;
    }
    static void AddCube(const char* name, int layer)
    {
        // The object has a renderer and a layer but no camera, so whether it is drawn rests on the
        // culling masks of the cameras in the test.
        GameObject* o = GameObject::Create(name);
        o->AddComponent<MeshRenderer>();
        o->SetLayer(layer);
    }
    NullRenderDevice device;
};

TEST_F(RenderTextureTest, AStageCameraFilmsOnlyItsLayerIntoItsTexture)
{
    constexpr int kStage = 28;
    AddCube("World", 0);
    AddCube("Other", 5);
    AddCube("Model", kStage);
    auto* main = GameObject::Create("Main")->AddComponent<Camera>();
    // All bits but 28 are set, so this camera takes layers 0 and 5 and leaves out the model; the
    // stage camera's mask is the exact complement.
    main->cullingMask = ~(1u << kStage);
    auto* stage = GameObject::Create("Stage")->AddComponent<Camera>();
    stage->cullingMask = 1u << kStage;
    stage->targetTexture = std::make_shared<RenderTexture>(256, 512);
    // The aspect comes from the texture, 256 / 512 = 0.5, where the 540 x 960 screen would give
    // 0.5625.
    EXPECT_FLOAT_EQ(stage->aspect(), 0.5f);

    RenderFrame frame = Collect();
    ASSERT_EQ(frame.cameras.size(), 1u) << "the stage camera does not draw on the screen";
    ASSERT_EQ(frame.targets.size(), 1u);
    const RenderTargetPass& pass = frame.targets[0];
    EXPECT_NE(pass.target, 0u);
    // The pass names its target by device id, and the device must know that id as a live texture.
    EXPECT_TRUE(device.HasTexture(pass.target));
    EXPECT_EQ(pass.camera.cullingMask, 1u << kStage);
    // Perspective at the texture's aspect, not the screen's.
    EXPECT_NEAR(pass.camera.projection[1][1] / pass.camera.projection[0][0], 0.5f, 1e-5f);
    EXPECT_EQ(device.Stats().drawItems, 3u) << "the stage sees the model, the main camera the other two";
    EXPECT_TRUE(stage->targetTexture->IsCreated());
    EXPECT_TRUE(stage->targetTexture->hasContents());

    // The same device texture from frame to frame.
    EXPECT_EQ(Collect().targets.at(0).target, pass.target);
}

TEST_F(RenderTextureTest, AReleasedTextureComesBackBlankUnderANewDeviceTexture)
{
    AddCube("Model", 28);
    auto* stage = GameObject::Create("Stage")->AddComponent<Camera>();
    stage->cullingMask = 1u << 28;
    auto texture = std::make_shared<RenderTexture>(64, 64);
    stage->targetTexture = texture;
    // The first collection creates the device texture and draws into it, so there is an old
    // picture for the release to drop.
    const TextureId before = Collect().targets.at(0).target;

    // Release takes effect on the texture object at once, before another frame; the device id is
    // replaced when the camera next draws into it.
    texture->Release();
    EXPECT_FALSE(texture->IsCreated());
    EXPECT_FALSE(texture->hasContents());
    const TextureId after = Collect().targets.at(0).target;
    // A new id is how the test knows that the texture was made again and not merely reused with
    // its old picture.
    EXPECT_NE(after, before);
    EXPECT_FALSE(device.HasTexture(before)) << "the old picture is gone from the device";
    EXPECT_TRUE(texture->IsCreated()) << "drawing into it restored it";

    // Released with no camera on it: it stays released and nothing draws into it.
    stage->SetEnabled(false);
    // The camera has to be disabled before this release. Left enabled, the next collection would
    // restore the texture, as it did above.
    texture->Release();
    RenderFrame frame = Collect();
    EXPECT_TRUE(frame.targets.empty());
    EXPECT_FALSE(texture->IsCreated());
    EXPECT_FALSE(texture->hasContents());
    // The pixels can still be read while the texture is released, and every byte is 0, alpha
    // included.
    for (const uint8_t byte : texture->pixels())
        ASSERT_EQ(byte, 0) << "what a raw image shows of it is transparent";
}

TEST_F(RenderTextureTest, WorldToScreenOfATargetCameraIsInTexturePixels)
{
    auto* stage = GameObject::Create("Stage")->AddComponent<Camera>();
    stage->targetTexture = std::make_shared<RenderTexture>(200, 100);
    // From z = -10 the camera looks along +z straight at the origin. The point therefore lands in
    // the middle of the 200 x 100 texture, at (100, 50), with its distance of 10 in z.
    stage->transform()->SetPosition({ 0, 0, -10 });
    const Vector3 p = stage->WorldToScreenPoint({ 0, 0, 0 });
    EXPECT_NEAR(p.x, 100.0f, 1e-3f);
    EXPECT_NEAR(p.y, 50.0f, 1e-3f);
    EXPECT_NEAR(p.z, 10.0f, 1e-3f);
}

TEST_F(RenderTextureTest, TheSceneBendReachesScreenCamerasOnlyAndFollowsTheirPlace)
{
    auto* main = GameObject::Create("Main")->AddComponent<Camera>();
    main->transform()->SetPosition({ 0, 10, -20 });
    auto* stage = GameObject::Create("Stage")->AddComponent<Camera>();
    stage->targetTexture = std::make_shared<RenderTexture>(64, 64);
    // With the default settings there is no bend, which gives the baseline for the same scene
    // below.
    RenderFrame flat = Collect();
    ASSERT_EQ(flat.cameras.size(), 1u);
    EXPECT_FALSE(IsBent(flat.cameras[0].bend));

    // The sideways shift grows with the square of the distance ahead: a point at z = 30 is 50 in
    // front of the camera at z = -20, and 0.002 * 50 * 50 = 5.
    RenderSettings::Current().worldBend = { 0.002f, 0.0f, 0.0f };
    RenderFrame frame = Collect();
    ASSERT_EQ(frame.cameras.size(), 1u);
    ASSERT_EQ(frame.targets.size(), 1u);
    EXPECT_FALSE(IsBent(frame.targets[0].camera.bend)) << "the stage shows its model head on";
    EXPECT_FALSE(IsBent(stage->worldBend()));
    // 50 ahead of the main camera: 5 to its right, on screen and in its projection.
    const WorldBend& bend = frame.cameras[0].bend;
    const Vector3 far { 0, 0, 30 };
    EXPECT_NEAR(BendPoint(bend, far).x, 5.0f, 1e-4f);
    // Taken while the bend is still set. The settings are cleared on the next line, so the later
    // projections of the same camera are straight ones to compare with.
    const Vector3 screen = main->WorldToScreenPoint(far);
    RenderSettings::Current().worldBend = {};
    // Bent, the point shows more than 20 pixels further right than it does straight.
    EXPECT_GT(screen.x, main->WorldToScreenPoint(far).x + 20.0f);
    // Bending and then projecting must agree with projecting a point that really stands 5 to the
    // right, so screen positions match what is drawn.
    EXPECT_NEAR(screen.x, main->WorldToScreenPoint({ 5, 0, 30 }).x, 1e-2f);
}

} // namespace
