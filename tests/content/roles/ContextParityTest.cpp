// The sandbox scenes drawn from one engine state on the desktop context and on the
// OpenGL ES 3.0 context a phone has: the pictures must agree within a small tolerance,
// so a shader or state that only one context accepts, or draws otherwise, shows here.
// Both pictures go to <test binary dir>/parity_<scene>_{desktop,es}.png for a look.
#include "content/roles/RolesScene.h"
#include "content/scenes/TestScene.h"
#include "platform/render/Screenshot.h"
#include "tests/support/EngineTest.h"
#include "tests/support/GlShot.h"

#include <gtest/gtest.h>

#include <string>

using namespace Engine;

namespace {

struct SceneCase {
    const char* scene;
    void (*registerScene)();
    int frames; // of animation before the picture
};

class ContextParity : public TestSupport::EngineTest, public testing::WithParamInterface<SceneCase> {
protected:
    void TearDown() override
    {
        SceneDrawer::Current().DetachDevice();
        EngineTest::TearDown();
    }
};

TEST_P(ContextParity, DesktopAndEsPicturesAgree)
{
    constexpr int width = 540, height = 960;
    const SceneCase& c = GetParam();
    runtime->app().screenWidth = width;
    runtime->app().screenHeight = height;
    c.registerScene();
    runtime->scenes().LoadScene(c.scene);
    StepFrames(c.frames);

    TestSupport::GlShot desktop, es;
    std::string reason;
    if (!TestSupport::DrawOnContext(*runtime, GlContextKind::Desktop, width, height, desktop, reason))
        GTEST_SKIP() << reason;
    ASSERT_TRUE(TestSupport::DrawOnContext(*runtime, GlContextKind::Es, width, height, es, reason)) << reason;
    const std::string base = std::string(QB_TEST_BINARY_DIR) + "/parity_" + c.scene;
    EXPECT_TRUE(WritePng(base + "_desktop.png", desktop.rgba, desktop.width, desktop.height));
    EXPECT_TRUE(WritePng(base + "_es.png", es.rgba, es.width, es.height));

    const TestSupport::ShotDifference d = TestSupport::Compare(desktop, es, 8);
    EXPECT_LE(d.share, 0.002) << "pixels more than 8 apart (largest " << d.largest << ")\n"
                              << desktop.description << "\n"
                              << es.description;
    EXPECT_LT(d.mean, 0.5);
}

INSTANTIATE_TEST_SUITE_P(Scenes, ContextParity,
    testing::Values(SceneCase { "TestScene", &Content::RegisterTestScene, 3 },
        SceneCase { "RolesScene", &Content::RegisterRolesScene, 60 }),
    [](const testing::TestParamInfo<SceneCase>& info) { return std::string(info.param.scene); });

} // namespace
