// The cast as a person sees it: RolesScene drawn offscreen by the desktop host after a
// second of animation, written to <test binary dir>/roles_scene*.png for a look, and
// checked for what a picture of twelve distinct characters must have.
#include "content/roles/RoleModels.h"
#include "content/roles/RolesScene.h"
#include "platform/animation/AnimationClip.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/SceneDrawer.h"
#include "platform/host/Host.h"
#include "platform/math/Color.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/Screenshot.h"
#include "tests/support/EngineTest.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace Engine;

namespace {
struct Shot {
    std::vector<uint8_t> rgba; // bottom row first
    int width = 0;
    int height = 0;
    std::vector<Vector3> heads; // screen points of every character's face, bottom-left origin
    [[nodiscard]] Color At(int x, int y) const
    {
        const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
        return { rgba[i] / 255.0f, rgba[i + 1] / 255.0f, rgba[i + 2] / 255.0f };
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
    const Camera* camera = Camera::main();
    for (const auto& role : Content::ReadRoleTable()) {
        GameObject* model = GameObject::Find(role.model.substr(role.model.find_last_of('/') + 1));
        Transform* head = model ? FindPart(model->transform(), "mixamorig:Head") : nullptr;
        if (head && camera)
            shot.heads.push_back(camera->WorldToScreenPoint(head->TransformPoint({ 0, 0.36f, 0.2f })));
    }
    return host->renderDevice()->ReadPixels(shot.rgba, shot.width, shot.height);
}
bool IsBackdrop(const Color& c)
{
    const bool sky = c.b > 0.85f && c.g > 0.65f && c.r > 0.4f && c.r < 0.65f;
    const bool ground = c.g > c.r && c.g > c.b && c.r > 0.3f && c.b < 0.45f && c.g > 0.5f;
    return sky || ground;
}

// All twelve faces are inside the picture and drawn there (not sky, ground or hidden
// behind the steps).
void ExpectEveryFaceInView(const Shot& shot)
{
    ASSERT_EQ(shot.heads.size(), 12u);
    for (size_t i = 0; i < shot.heads.size(); ++i) {
        const Vector3& s = shot.heads[i];
        ASSERT_GT(s.z, 0.0f) << "role " << i << " is behind the camera";
        const int x = static_cast<int>(s.x), y = static_cast<int>(s.y);
        ASSERT_TRUE(x >= 0 && y >= 0 && x < shot.width && y < shot.height) << "role " << i << " at " << x << "," << y;
        EXPECT_FALSE(IsBackdrop(shot.At(x, y))) << "role " << i;
    }
}
} // namespace

TEST(RolesSceneShot, TheCastStandsInViewInBrightDistinctColours)
{
    const std::string dir = QB_TEST_BINARY_DIR;
    Shot shot;
    if (!RenderCast(1280, 720, 60, dir + "/roles_scene.png", shot))
        GTEST_SKIP() << "no GL window in this environment";
    ASSERT_EQ(shot.width, 1280);
    ExpectEveryFaceInView(shot);

    // Sky at the top, ground at the bottom corners: the camera looks at the cast, not past it.
    const Color sky = shot.At(shot.width / 2, shot.height - 3);
    EXPECT_GT(sky.b, sky.r);
    // Coarse colour buckets of everything that is neither sky nor ground: the steps and
    // their shading make a handful, twelve costumes in bright colours many more (69 now).
    std::set<int> buckets;
    int castPixels = 0;
    for (int y = 0; y < shot.height; y += 2)
        for (int x = 0; x < shot.width; x += 2) {
            const Color c = shot.At(x, y);
            if (IsBackdrop(c))
                continue;
            ++castPixels;
            buckets.insert(
                static_cast<int>(c.r * 4.99f) * 25 + static_cast<int>(c.g * 4.99f) * 5 + static_cast<int>(c.b * 4.99f));
        }
    EXPECT_GT(castPixels, shot.width * shot.height / 4 / 12);
    EXPECT_GE(buckets.size(), 40u);
}

TEST(RolesSceneShot, APhoneShapedScreenShowsTheCastInAGrid)
{
    const std::string dir = QB_TEST_BINARY_DIR;
    Shot shot;
    if (!RenderCast(540, 960, 45, dir + "/roles_scene_portrait.png", shot))
        GTEST_SKIP() << "no GL window in this environment";
    EXPECT_EQ(shot.height, 960);
    ExpectEveryFaceInView(shot);
}
