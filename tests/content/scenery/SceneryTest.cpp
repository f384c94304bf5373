// The scenery on the recording device: how much of it a track gets, that every painter
// draws in one call, that the instances move while nothing calls the painters, and that
// they are drawn where a sliding track is in the same frame.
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
#include "platform/tween/TransformTweens.h"
#include "tests/support/EngineTest.h"

#include <cstring>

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

TEST_F(SceneryTest, InstancesAreUploadedWhereTheirTweenedParentIsInThatSameFrame)
{
    // The track slides and turns by tweens, which run after every Update, as the level's
    // track does between rounds; the painters must not show the previous frame's place.
    GameObject* track = GameObject::Create("Track");
    GameObject* scenery = Content::BuildScenery(track->transform(), {});
    GameObject::Create("Camera")->AddComponent<Camera>()->transform()->SetPosition({ 0, 8, -12 });
    auto* rocks = dynamic_cast<GPUInstance_Painter_Transform_Color*>(PainterOf(scenery, "Rocks"));
    auto* trunks = dynamic_cast<GPUInstance_Painter_Transform_Color*>(PainterOf(scenery, "TreeTrunks"));
    ASSERT_TRUE(rocks && trunks && !rocks->positions.empty() && !trunks->positions.empty());
    Frame();
    // With the track at rest at the origin the world values are the scenery's own.
    const Vector3 rock = rocks->positions[0];
    const Vector4 r = rocks->rotations[0];
    const Quaternion rockTurn(r.w, r.x, r.y, r.z);
    const Vector3 tree = trunks->positions[0];

    Tweens::TweenMove(track->transform(), { 3, 0, -60 }, 0.5f);
    Tweens::TweenLocalRotate(track->transform(), { 0, 20, 0 }, 0.5f);
    for (int i = 0; i < 40; ++i) { // two thirds of a second
        Frame();
        const Transform* t = track->transform();
        const Vector3 expected = t->TransformPoint(rock);
        ASSERT_NEAR(glm::length(rocks->positions[0] - expected), 0.0f, 1e-3f) << "frame " << i;
        const Vector4 q = rocks->rotations[0];
        ASSERT_NEAR(std::abs(glm::dot(Quaternion(q.w, q.x, q.y, q.z), t->rotation() * rockTurn)), 1.0f, 1e-4f)
            << "frame " << i;
        // A swaying tree stays planted at its place on the track.
        ASSERT_NEAR(glm::length(trunks->positions[0] - t->TransformPoint(tree)), 0.0f, 1e-3f) << "frame " << i;
        // The uploaded buffer holds the same values as the painter's copy.
        float uploaded[3];
        std::memcpy(uploaded, rocks->positionBuffer->data().data(), sizeof(uploaded));
        ASSERT_EQ(Vector3(uploaded[0], uploaded[1], uploaded[2]), rocks->positions[0]) << "frame " << i;
    }
    EXPECT_NEAR(track->transform()->position().z, -60.0f, 1e-3f); // the tween ran its course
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
