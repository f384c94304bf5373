// The clip sandbox as a person sees it: drawn offscreen by the desktop host until the
// first clip plays, written to <test binary dir>/video_sandbox.png for a look, and
// checked for the clip's picture on the quad (sky above, grass below) inside its frame.
#include "content/video/VideoSandbox.h"
#include "platform/engine/GameObject.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/SceneDrawer.h"
#include "platform/host/Host.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/Screenshot.h"
#include "platform/video/VideoClip.h"
#include "platform/video/VideoPlayer.h"
#include "tests/support/EngineTest.h"

#include <gtest/gtest.h>

using namespace Engine;

TEST(VideoSandboxShot, TheFirstClipPlaysOnTheQuad)
{
    TestSupport::TempDir dir;
    HostOptions o;
    o.dataDir = dir.path();
    o.resourceRoot = TestSupport::ResourceRoot();
    o.width = 540;
    o.height = 960;
    o.realAudio = false;
    Host::SetSceneCollector(&SceneDrawer::Collect);
    auto host = CreateHost(o);
    if (!host)
        GTEST_SKIP() << "no GL window in this environment";
    Content::RegisterVideoSandbox();
    host->runtime().scenes().LoadScene("VideoSandbox");
    host->StepFrame();
    GameObject* screen = GameObject::Find("Screen");
    ASSERT_TRUE(screen);
    auto* player = screen->GetComponent<VideoPlayer>();
    ASSERT_TRUE(player);
    // The clip is prepared on the decoder thread first; a loaded machine may take a while.
    for (int i = 0; i < 1200 && !(player->isPlaying() && player->time() > 0.5); ++i)
        host->StepFrame();
    ASSERT_TRUE(player->isPlaying());
    EXPECT_TRUE(player->decodesFrames());
    EXPECT_EQ(player->clip()->name, "Level/Video/Clip_Animals");
    EXPECT_TRUE(host->SaveScreenshot(std::string(QB_TEST_BINARY_DIR) + "/video_sandbox.png"));

    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
    ASSERT_TRUE(host->renderDevice()->ReadPixels(rgba, width, height));
    auto at = [&](const Vector3& world) {
        const Vector3 s = Camera::main()->WorldToScreenPoint(world);
        const size_t i = (static_cast<size_t>(s.y) * static_cast<size_t>(width) + static_cast<size_t>(s.x)) * 4;
        return Color { rgba[i] / 255.0f, rgba[i + 1] / 255.0f, rgba[i + 2] / 255.0f };
    };
    // The quad spans y 0.35 +- 3.2 in the world; its texture is the clip's picture.
    const Color sky = at({ 0, 3.4f, 0 });
    EXPECT_GT(sky.b, 0.9f);
    EXPECT_GT(sky.b, sky.r + 0.3f);
    const Color grass = at({ 0, -2.7f, 0 });
    EXPECT_GT(grass.g, grass.r + 0.2f);
    EXPECT_GT(grass.g, grass.b + 0.2f);
    const Color border = at({ 0, 3.75f, 0 });
    EXPECT_LT(border.g, 0.35f) << "the dark frame around the picture";
}
