// Left-handed camera conventions: +x right, +y up, +z forward; screen origin bottom-left.
#include "platform/render/CameraMath.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include <cmath>

namespace Engine {
namespace {

// Twice as wide as high, so that swapping the axes shows up: the screen centre is (100, 50).
constexpr int Width = 200;
constexpr int Height = 100;

// The default rotation is the identity, since glm's quaternion constructor takes w first. The
// casts keep the aspect a float division, which matters for sizes that do not divide evenly.
RenderCamera CameraAt(glm::vec3 position, glm::quat rotation = { 1, 0, 0, 0 })
{
    PerspectiveCameraSettings settings;
    settings.position = position;
    settings.rotation = rotation;
    settings.aspect = static_cast<float>(Width) / static_cast<float>(Height);
    return MakePerspectiveCamera(settings);
}

TEST(CameraMathTest, WorldAxesMapToScreenDirections)
{
    const RenderCamera camera = CameraAt({ 0, 0, 0 });
    const glm::vec3 ahead = WorldToScreenPoint(camera, { 0, 0, 5 }, Width, Height);
    EXPECT_NEAR(ahead.x, Width / 2.0f, 1e-3f);
    EXPECT_NEAR(ahead.y, Height / 2.0f, 1e-3f);
    // The z of a screen point is the distance ahead of the camera in world units, not a depth
    // between 0 and 1. It turns negative for points behind, as the last check shows, and that is
    // how a caller can tell them apart.
    EXPECT_NEAR(ahead.z, 5.0f, 1e-4f);
    EXPECT_GT(WorldToScreenPoint(camera, { 1, 0, 5 }, Width, Height).x, Width / 2.0f);
    EXPECT_GT(WorldToScreenPoint(camera, { 0, 1, 5 }, Width, Height).y, Height / 2.0f);
    EXPECT_LT(WorldToScreenPoint(camera, { 0, 0, -5 }, Width, Height).z, 0.0f);
}

TEST(CameraMathTest, RotationTurnsTheViewLikeATransform)
{
    // Yaw +90 degrees turns +z into +x, so a camera turned so looks along +x.
    const RenderCamera yawed = CameraAt({ 0, 0, 0 }, glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    const glm::vec3 p = WorldToScreenPoint(yawed, { 5, 0, 0 }, Width, Height);
    EXPECT_NEAR(p.x, Width / 2.0f, 1e-3f);
    EXPECT_NEAR(p.z, 5.0f, 1e-4f);
    // Pitch +90 degrees about x turns the view down (+z into -y).
    const RenderCamera pitched = CameraAt({ 0, 10, 0 }, glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0)));
    // The camera hangs 10 above the origin, so the origin is 10 ahead of it once the view points
    // down.
    EXPECT_NEAR(WorldToScreenPoint(pitched, { 0, 0, 0 }, Width, Height).z, 10.0f, 1e-4f);
    // Looking down with up = +z, a point further along +z is higher on screen.
    EXPECT_GT(WorldToScreenPoint(pitched, { 0, 0, 1 }, Width, Height).y, Height / 2.0f);
}

// Projects each target and casts a ray back through the resulting pixel. The yawed, shifted camera
// makes sure both directions apply position and rotation alike.
TEST(CameraMathTest, ScreenPointRayPassesThroughTheProjectedPoint)
{
    const RenderCamera camera = CameraAt({ 1, 2, -3 }, glm::angleAxis(glm::radians(20.0f), glm::vec3(0, 1, 0)));
    const glm::vec3 targets[] = { { 1, 2, 4 }, { 3, -1, 6 }, { -2, 4, 9 } };
    for (const glm::vec3& target : targets) {
        const glm::vec3 screen = WorldToScreenPoint(camera, target, Width, Height);
        const Ray ray = ScreenPointToRay(camera, { screen.x, screen.y }, Width, Height);
        EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
        const glm::vec3 toTarget = target - ray.origin;
        // The length of toTarget along the ray. Taking that part away leaves the perpendicular
        // offset, so the check holds wherever on the line the ray's origin lies, be it the eye or
        // the near plane.
        const float along = glm::dot(toTarget, ray.direction);
        EXPECT_GT(along, 0.0f);
        EXPECT_LT(glm::length(toTarget - ray.direction * along), 1e-3f);
    }
}

TEST(CameraMathTest, ViewportRectOffsetsScreenPoints)
{
    RenderCamera camera = CameraAt({ 0, 0, 0 });
    // The right half of the screen: x runs from 100 to 200, so its centre is 150, or Width * 0.75.
    // The ray through that pixel must take the offset off again to point straight ahead.
    camera.viewport = { 0.5f, 0.0f, 0.5f, 1.0f };
    const glm::vec3 centre = WorldToScreenPoint(camera, { 0, 0, 5 }, Width, Height);
    EXPECT_NEAR(centre.x, Width * 0.75f, 1e-3f);
    const Ray ray = ScreenPointToRay(camera, { Width * 0.75f, Height * 0.5f }, Width, Height);
    EXPECT_NEAR(ray.direction.z, 1.0f, 1e-5f);
}

TEST(CameraMathTest, DegenerateSettingsStillGiveFiniteMatrices)
{
    // Zero sizes and equal clip distances would divide by zero in the textbook formulas, and the
    // middle case has its range reversed.
    const glm::mat4 matrices[] = { MakePerspectiveProjection(0.0f, 0.0f, 0.0f, 0.0f),
        MakePerspectiveProjection(200.0f, -1.0f, 5.0f, 1.0f), MakeOrthographicProjection(0.0f, 0.0f, 1.0f, 1.0f) };
    for (const glm::mat4& m : matrices) {
        for (int c = 0; c < 4; ++c) {
            for (int r = 0; r < 4; ++r) {
                // Rejects infinities and NaN alike. glm indexes the column first, but every
                // element is visited, so the order does not matter here.
                EXPECT_TRUE(std::isfinite(m[c][r]));
            }
        }
    }
}

TEST(CameraMathTest, OrthographicKeepsSizeWithDistance)
{
    // Only the projection is set, so the expected values rely on the default view sitting at the
    // origin and looking along +z.
    RenderCamera camera;
    camera.projection = MakeOrthographicProjection(5.0f, 2.0f, 0.1f, 100.0f);
    // Half-height 5 maps the top edge to y = +5 at any depth.
    EXPECT_NEAR(WorldToScreenPoint(camera, { 0, 5, 1 }, Width, Height).y, Height, 1e-3f);
    // Half-height 5 times aspect 2 gives a half-width of 10, so x = 10 lands on the right edge, at
    // pixel 200. At a depth of 50 a perspective view would have drawn it near the centre.
    EXPECT_NEAR(WorldToScreenPoint(camera, { 10, 5, 50 }, Width, Height).x, Width, 1e-3f);
}

} // namespace
} // namespace Engine
