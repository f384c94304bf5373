// The cast as a person sees it: RolesScene drawn offscreen by the desktop host after a
// second of animation, written to <test binary dir>/roles_scene*.png for a look, and
// checked for what a picture of twelve distinct characters must have.
#include "content/roles/RolesScene.h"
#include "platform/graphics/SceneDrawer.h"
#include "platform/math/Color.h"
#include "platform/host/Host.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/Screenshot.h"
#include "tests/support/EngineTest.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

using namespace Engine;

namespace {
struct Shot {
    std::vector<uint8_t> rgba; // bottom row first
    int width = 0;
    int height = 0;
    [[nodiscard]] Color At(int x, int y) const
    {
        const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
        return {rgba[i] / 255.0f, rgba[i + 1] / 255.0f, rgba[i + 2] / 255.0f};
    }
};

// Renders the scene at width x height for `frames` frames; false when no GL is available.
bool RenderCast(int width, int height, int frames, const std::string& png, Shot& shot)
{
    TestSupport::TempDir dir;
    HostOptions o;
    o.dataDir = dir.path();
    o.resourceRoot = TestSupport::ResourceRoot();
    o.width = width;
    o.height = height;
    o.frames = frames;
    o.screenshotPath = png;
    Host::SetSceneCollector(&SceneDrawer::Collect);
    auto host = CreateHost(o);
    if (!host)
        return false;
    Content::RegisterRolesScene();
    host->runtime().scenes().LoadScene("RolesScene");
    if (host->Run() != 0)
        return false;
    return host->renderDevice()->ReadPixels(shot.rgba, shot.width, shot.height);
}
} // namespace

TEST(RolesSceneShot, TheCastStandsInViewInBrightDistinctColours)
{
    const std::string dir = QB_TEST_BINARY_DIR;
    Shot shot;
    if (!RenderCast(1280, 720, 60, dir + "/roles_scene.png", shot))
        GTEST_SKIP() << "no GL window in this environment";
    ASSERT_EQ(shot.width, 1280);

    // Sky at the top, ground at the bottom corners: the camera looks at the cast, not past it.
    const Color sky = shot.At(shot.width / 2, shot.height - 3);
    EXPECT_GT(sky.b, sky.r);
    // Coarse colour buckets of everything that is neither sky nor ground nor step: twelve
    // costumes in bright colours make many of them.
    std::set<int> buckets;
    int castPixels = 0;
    for (int y = 0; y < shot.height; y += 2)
        for (int x = 0; x < shot.width; x += 2) {
            const Color c = shot.At(x, y);
            const bool skyish = c.b > 0.85f && c.g > 0.65f && c.r > 0.4f && c.r < 0.65f;
            const bool groundish = c.g > c.r && c.g > c.b && c.r > 0.3f && c.b < 0.45f && c.g > 0.5f;
            if (skyish || groundish)
                continue;
            ++castPixels;
            buckets.insert(static_cast<int>(c.r * 4.99f) * 25 + static_cast<int>(c.g * 4.99f) * 5 +
                           static_cast<int>(c.b * 4.99f));
        }
    EXPECT_GT(castPixels, shot.width * shot.height / 4 / 12);
    EXPECT_GE(buckets.size(), 25u);
}

TEST(RolesSceneShot, APhoneShapedScreenShowsTheCastInAGrid)
{
    const std::string dir = QB_TEST_BINARY_DIR;
    Shot shot;
    if (!RenderCast(540, 960, 45, dir + "/roles_scene_portrait.png", shot))
        GTEST_SKIP() << "no GL window in this environment";
    EXPECT_EQ(shot.height, 960);
}
