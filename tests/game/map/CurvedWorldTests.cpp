// The level's curved-world controller hands its bend to the renderer every frame, a
// tweened value in the frame that set it, and leaves the world flat when it goes.
#include "game/map/CurvedWorldController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/graphics/Camera.h"
#include "platform/tween/Tweens.h"
#include "tests/support/EngineTest.h"

#include <gtest/gtest.h>

namespace {

class CurvedWorldTest : public TestSupport::EngineTest { };

TEST_F(CurvedWorldTest, TheSceneBendFollowsTheControllerFrameByFrameAndGoesFlatWithIt)
{
    Engine::RenderSettings& settings = Engine::RenderSettings::Current();
    Engine::GameObject* go = Engine::GameObject::Create("Main Camera");
    auto* camera = go->AddComponent<Engine::Camera>();
    auto* bend = go->AddComponent<CurvedWorldController>();
    bend->bendHorizontalSize = 0.002f;
    bend->bendVerticalSize = 0.001f;
    bend->bendPivotDistance = 15.0f;
    Step();
    EXPECT_FLOAT_EQ(settings.worldBend.horizontal, 0.002f);
    EXPECT_FLOAT_EQ(settings.worldBend.vertical, 0.001f);
    EXPECT_FLOAT_EQ(settings.worldBend.pivotDistance, 15.0f);
    EXPECT_TRUE(Engine::IsBent(camera->worldBend()));

    // The end chunk's flattening, as it tweens it: every frame's value reaches the renderer.
    Engine::Ref<CurvedWorldController> keep(bend);
    Engine::Tweens::Float(bend->bendHorizontalSize, 0.0f, 1.0f, [keep](float v) {
        if (keep)
            keep->bendHorizontalSize = v;
    });
    for (int i = 0; i < 10; ++i) {
        Step();
        EXPECT_FLOAT_EQ(settings.worldBend.horizontal, bend->bendHorizontalSize) << "frame " << i;
    }
    EXPECT_GT(bend->bendHorizontalSize, 0.0f);
    StepSeconds(1.0);
    EXPECT_FLOAT_EQ(settings.worldBend.horizontal, 0.0f);

    Engine::Destroy(bend);
    Step();
    EXPECT_FLOAT_EQ(settings.worldBend.vertical, 0.0f);
    EXPECT_FALSE(Engine::IsBent(camera->worldBend()));
}

} // namespace
