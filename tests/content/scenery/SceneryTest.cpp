// The scenery on the recording device: how much of it a track gets, that every painter
// draws in one call, and that the instances move while nothing calls the painters.
#include "content/scenery/Scenery.h"
#include "content/scenery/PainterSandbox.h"
#include "framework/rendering/GPUInstance.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/GraphicsBuffer.h"
#include "platform/graphics/SceneDrawer.h"
#include "platform/render/NullRenderDevice.h"
#include "tests/support/EngineTest.h"

using namespace Engine;
using namespace TernFramework::Core::Rendering;

namespace {

class SceneryTest : public TestSupport::EngineTest {
protected:
    void TearDown() override
    {
        SceneDrawer::Current().DetachDevice();
        EngineTest::TearDown();
    }
    void Frame()
    {
        Step();
        RenderFrame frame;
        SceneDrawer::Collect(*runtime, device, frame, 64, 64);
        device.Render(frame, 64, 64);
    }
    static GPUInstance_Painter* PainterOf(GameObject* scenery, const char* name)
    {
        Transform* child = scenery->transform()->Find(name);
        return child ? child->gameObject()->GetComponent<GPUInstance_Painter>() : nullptr;
    }
    NullRenderDevice device;
};

} // namespace

TEST_F(SceneryTest, ALongerTrackGetsMoreAndEveryPainterDrawsOnce)
{
    struct Case {
        float length;
        int spectators;
        int sparkles;
    };
    for (const Case c : { Case { 100, 600, 1600 }, Case { 250, 1500, 4000 }, Case { 0, 0, 0 } }) {
        Boot();
        GameObject* level = GameObject::Create("Level");
        Content::TrackExtent track;
        track.startZ = 20;
        track.endZ = 20 + c.length;
        GameObject* scenery = Content::BuildScenery(level->transform(), track);
        ASSERT_EQ(scenery->transform()->parent(), level->transform());
        EXPECT_EQ(PainterOf(scenery, "Spectators")->instanceCount, c.spectators) << c.length;
        EXPECT_EQ(PainterOf(scenery, "Sparkles")->instanceCount, c.sparkles) << c.length;
        // The crowns draw the tree mesh's second range, the trunks its first.
        EXPECT_EQ(PainterOf(scenery, "TreeCrowns")->subMeshIndex, 1);
        EXPECT_NE(PainterOf(scenery, "TreeCrowns")->args[2], 0u);
        EXPECT_EQ(PainterOf(scenery, "TreeTrunks")->args[2], 0u);

        auto* camera = GameObject::Create("Camera")->AddComponent<Camera>();
        camera->transform()->SetPosition({ 0, 8, 10 });
        Frame();
        size_t drawnInstances = 0;
        for (const auto& draw : device.LastFrameInstancedDraws())
            drawnInstances += draw.args[1];
        EXPECT_EQ(device.LastFrameInstancedDraws().size(), 5u) << c.length; // one per painter
        int total = 0;
        for (const char* name : { "Spectators", "TreeTrunks", "TreeCrowns", "Rocks", "Sparkles" })
            total += PainterOf(scenery, name)->instanceCount;
        EXPECT_EQ(drawnInstances, static_cast<size_t>(total));
        SceneDrawer::Current().DetachDevice();
    }
}

TEST_F(SceneryTest, InstancesMoveFromFrameToFrame)
{
    GameObject* scenery = Content::BuildScenery(GameObject::Create("Level")->transform(), {});
    GameObject::Create("Camera")->AddComponent<Camera>()->transform()->SetPosition({ 0, 8, -12 });
    auto* spectators = dynamic_cast<GPUInstance_Painter_Transform_Color*>(PainterOf(scenery, "Spectators"));
    auto* sparkles = dynamic_cast<GPUInstance_Painter_Position_Color*>(PainterOf(scenery, "Sparkles"));
    ASSERT_TRUE(spectators && sparkles);
    Frame();
    const std::vector<uint8_t> people = spectators->positionBuffer->data();
    const std::vector<uint8_t> glints = sparkles->colorBuffer->data();
    StepFrames(20);
    Frame();
    EXPECT_NE(spectators->positionBuffer->data(), people);
    EXPECT_NE(sparkles->colorBuffer->data(), glints);

    // The scenery follows its parent: rocks keep their place on a track that slides on.
    auto* rocks = dynamic_cast<GPUInstance_Painter_Transform_Color*>(PainterOf(scenery, "Rocks"));
    ASSERT_TRUE(rocks && !rocks->positions.empty());
    const Vector3 before = rocks->positions[0];
    scenery->transform()->parent()->SetPosition({ 0, 0, -50 });
    Frame();
    EXPECT_NEAR(rocks->positions[0].z, before.z - 50.0f, 1e-3f);
    EXPECT_NEAR(rocks->positions[0].x, before.x, 1e-4f);
}

TEST_F(SceneryTest, TheSandboxDrawsItsTenThousandSparklesInOneDraw)
{
    Content::RegisterPainterSandboxScene();
    runtime->scenes().LoadScene("PainterSandbox");
    Frame();
    Frame();
    size_t big = 0;
    for (const auto& draw : device.LastFrameInstancedDraws())
        big += draw.args[1] == static_cast<uint32_t>(Content::PainterSandboxSparkles) ? 1 : 0;
    EXPECT_EQ(big, 1u);
    EXPECT_EQ(device.LastFrameInstancedDraws().size(), 5u);
}
