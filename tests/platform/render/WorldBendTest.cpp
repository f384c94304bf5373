// The curved-world bend: the sums on the CPU (where a point is drawn, undoing that, the
// bent normal and culling box), and the GL device drawing far things moved where those
// sums say, for plain items and instanced ones, on the desktop and on the ES context.
#include "platform/render/WorldBend.h"
#include "platform/render/CameraMath.h"
#include "platform/render/GlRenderDevice.h"
#include "platform/render/GlWindow.h"

#include <gtest/gtest.h>

#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include <functional>
#include <memory>
#include <string>

namespace Engine {
namespace {

// A positive angle turns the forward axis from +z towards +x, and so the right axis from +x
// towards -z.
glm::quat Yaw(float degrees)
{
    return glm::angleAxis(glm::radians(degrees), glm::vec3 { 0, 1, 0 });
}

// The expected shift is the bend setting times the square of the ground distance past the pivot.
// For "sideways" that is 0.002 * 50 * 50 = 5, for "past the pivot" 0.01 * (18 - 8)² = 1, and for
// "from the camera's place" 0.01 * (20 - 10)² = 1. Points behind the camera or nearer than the
// pivot do not move. A positive second setting lowers points: 0.001 * 30 * 30 = 0.9.
TEST(WorldBendTest, FarPointsMoveAcrossTheViewByTheDistanceSquared)
{
    struct Case {
        const char* what;
        WorldBendSettings settings;
        glm::vec3 camera;
        glm::quat rotation;
        glm::vec3 point;
        glm::vec3 drawn;
    };
    // The identity rotation, as glm's quaternion constructor takes w first. The camera then looks
    // along +z with +x to its right.
    const glm::quat ahead { 1, 0, 0, 0 };
    const Case cases[] = {
        { "off", { 0, 0, 0 }, { 0, 0, 0 }, ahead, { 1, 2, 50 }, { 1, 2, 50 } },
        { "sideways", { 0.002f, 0, 0 }, { 0, 0, 0 }, ahead, { 1, 2, 50 }, { 1 + 5, 2, 50 } },
        { "to the left", { -0.002f, 0, 0 }, { 0, 0, 0 }, ahead, { 1, 2, 50 }, { 1 - 5, 2, 50 } },
        { "down", { 0, 0.001f, 0 }, { 0, 0, 0 }, ahead, { 0, 0, 30 }, { 0, -0.9f, 30 } },
        { "from the camera's place", { 0.01f, 0, 0 }, { 3, 5, 10 }, ahead, { 0, 0, 20 }, { 1, 0, 20 } },
        { "behind the camera", { 0.01f, 0.01f, 0 }, { 0, 0, 0 }, ahead, { 0, 0, -20 }, { 0, 0, -20 } },
        { "nearer than the pivot", { 0.01f, 0, 8 }, { 0, 0, 0 }, ahead, { 0, 0, 6 }, { 0, 0, 6 } },
        { "past the pivot", { 0.01f, 0, 8 }, { 0, 0, 0 }, ahead, { 0, 0, 18 }, { 1, 0, 18 } },
        // Facing +x the camera's right is -z.
        { "turned", { 0.01f, 0, 0 }, { 0, 0, 0 }, Yaw(90), { 10, 0, 0 }, { 10, 0, -1 } },
        // Looking down 44 degrees the distance is still measured along the ground.
        { "looking down", { 0.01f, 0, 0 }, { 0, 17, 0 }, glm::angleAxis(glm::radians(44.0f), glm::vec3 { 1, 0, 0 }),
            { 0, 0, 10 }, { 1, 0, 10 } },
        { "straight down: along its up", { 0.01f, 0, 0 }, { 0, 20, 0 },
            glm::angleAxis(glm::radians(90.0f), glm::vec3 { 1, 0, 0 }), { 0, 0, 10 }, { 1, 0, 10 } },
    };
    for (const Case& c : cases) {
        const WorldBend bend = MakeWorldBend(c.settings, c.camera, c.rotation);
        const glm::vec3 drawn = BendPoint(bend, c.point);
        EXPECT_NEAR(glm::length(drawn - c.drawn), 0.0f, 1e-4f)
            << c.what << ": drawn at " << drawn.x << ", " << drawn.y << ", " << drawn.z;
        // In these cases the shift runs across the view and leaves the ground distance as it was,
        // so the drawn point alone is enough to work out the same shift and take it off again.
        const glm::vec3 back = UnbendPoint(bend, drawn);
        EXPECT_NEAR(glm::length(back - c.point), 0.0f, 1e-4f) << c.what;
    }
    EXPECT_FALSE(IsBent(MakeWorldBend({}, { 0, 0, 0 }, ahead)));
    EXPECT_TRUE(IsBent(MakeWorldBend({ 0.002f, 0, 0 }, { 0, 0, 0 }, ahead)));
}

// The normal is checked against the bent surface itself, measured through BendPoint, so the two
// functions have to agree: a change to the bend's formula in one needs the matching derivative in
// the other.
TEST(WorldBendTest, BentNormalsStayAcrossTheBentSurface)
{
    const WorldBend bend = MakeWorldBend({ 0.004f, 0.002f, 3 }, { 1, 6, -4 }, Yaw(25));
    // Two directions in a surface at a far point and its normal; the surface bent is
    // spanned by the bent differences, which the bent normal must stay across.
    const glm::vec3 at { 4, 0, 40 };
    const glm::vec3 u = glm::normalize(glm::vec3 { 1, 0.3f, 0.2f });
    const glm::vec3 v = glm::normalize(glm::vec3 { -0.1f, 0.2f, 1 });
    const glm::vec3 normal = glm::normalize(glm::cross(u, v));
    // Central differences are exact for a quadratic bend apart from rounding, so the step need not
    // be tiny. Floats near 40 are about 4e-6 apart, which over the 2h = 0.02 span gives an error
    // near 2e-4, inside the 1e-3 tolerance. A much smaller step would drown in rounding.
    const float h = 1e-2f;
    const glm::vec3 du = BendPoint(bend, at + u * h) - BendPoint(bend, at - u * h);
    const glm::vec3 dv = BendPoint(bend, at + v * h) - BendPoint(bend, at - v * h);
    // Normalized here so the check depends on the direction alone and not on the length BendNormal
    // returns.
    const glm::vec3 bent = glm::normalize(BendNormal(bend, at, normal));
    EXPECT_NEAR(glm::dot(bent, glm::normalize(du)), 0.0f, 1e-3f);
    EXPECT_NEAR(glm::dot(bent, glm::normalize(dv)), 0.0f, 1e-3f);
    EXPECT_GT(glm::dot(bent, normal), 0.5f); // the same side
    // Where nothing bends the normal is left alone.
    EXPECT_EQ(BendNormal(bend, { 1, 6, -10 }, normal), normal);
}

// The three boxes cover a box wholly past the pivot, one that reaches from behind the camera to
// beyond the pivot, and one wholly behind. The middle one matters because only part of it bends,
// so its corners follow different branches of the formula.
TEST(WorldBendTest, TheBentBoxHoldsEveryBentPointOfTheBox)
{
    const WorldBend bend = MakeWorldBend({ 0.003f, -0.002f, 5 }, { 0, 10, -10 }, Yaw(-30));
    struct Box {
        glm::vec3 center, size;
    };
    for (const Box& box : { Box { { 0, 0, 40 }, { 20, 4, 60 } }, Box { { 5, 0, -5 }, { 4, 4, 30 } },
             Box { { 0, 0, -60 }, { 2, 2, 2 } } }) {
        glm::vec3 center = box.center;
        glm::vec3 size = box.size;
        // BendBox rewrites both arguments, so it gets copies. The samples below must come from the
        // original box.
        BendBox(bend, center, size);
        for (int i = 0; i <= 6; ++i)
            for (int j = 0; j <= 6; ++j)
                for (int k = 0; k <= 6; ++k) {
                    // Maps 0..6 to -0.5..0.5, so the 7 x 7 x 7 samples include the corners, edges
                    // and faces as well as the inside.
                    const glm::vec3 f = glm::vec3(i, j, k) / 6.0f - 0.5f;
                    const glm::vec3 drawn = BendPoint(bend, box.center + f * box.size);
                    // How far the point lies beyond the box's half size on each axis. A negative
                    // value is inside, so the largest of the three decides.
                    const glm::vec3 away = glm::abs(drawn - center) - size * 0.5f;
                    EXPECT_LE(std::max({ away.x, away.y, away.z }), 1e-3f) << box.center.z;
                }
    }
    // Behind the camera nothing moves and the box stays as it was.
    glm::vec3 center { 0, 0, -60 };
    glm::vec3 size { 2, 2, 2 };
    BendBox(MakeWorldBend({ 0.01f, 0, 0 }, { 0, 0, 0 }, { 1, 0, 0, 0 }), center, size);
    EXPECT_EQ(center, glm::vec3(0, 0, -60));
    EXPECT_EQ(size, glm::vec3(2, 2, 2));
}

TEST(WorldBendTest, ProjectionShowsAPointWhereTheBentPassDrawsIt)
{
    RenderCamera camera = MakePerspectiveCamera({});
    const glm::vec3 far { 0, 0, 40 };
    const float straight = WorldToScreenPoint(camera, far, 100, 100).x;
    // The bend belongs to the camera, so projecting the same world point takes it into account
    // with no change at the call.
    camera.bend = MakeWorldBend({ 0.002f, 0, 0 }, { 0, 0, 0 }, { 1, 0, 0, 0 });
    const glm::vec3 bent = WorldToScreenPoint(camera, far, 100, 100);
    EXPECT_NEAR(straight, 50.0f, 1e-3f);
    // The shift is 0.002 * 40 * 40 = 3.2, so the bent camera must show the point where a straight
    // one shows a point at x = 3.2.
    EXPECT_NEAR(bent.x, WorldToScreenPoint(MakePerspectiveCamera({}), { 3.2f, 0, 40 }, 100, 100).x, 1e-3f);
    // The third value is the distance along the view, which a sideways bend must leave alone.
    EXPECT_NEAR(bent.z, 40.0f, 1e-4f);
}

// The GL device under a bend, on each context kind.
constexpr int Size = 128;

// Runs each test once per context kind. SetUp makes a hidden window and then the device on its
// context, and a machine that cannot give that kind skips the test instead of failing it.
class GlWorldBendTest : public testing::TestWithParam<GlContextKind> {
protected:
    void SetUp() override
    {
        GlWindowOptions options;
        options.title = "bend test";
        options.width = options.height = Size;
        options.hidden = true;
        options.resizable = false;
        options.vsync = false;
        options.context = GetParam();
        std::string error;
        window_ = GlWindow::Create(options, &error);
        // The kind is checked as well as the pointer, because window creation can fall back to
        // another context and the test would then run under the wrong name.
        if (window_ == nullptr || window_->Context() != GetParam())
            GTEST_SKIP() << "no GL window of this kind: " << error;
        device_ = GlRenderDevice::Create(&error);
        ASSERT_NE(device_, nullptr) << error;
        cube_ = device_->CreateMesh(MakeCubeMesh());
    }
    void TearDown() override
    {
        // The device goes first, while the window and the context its GL objects live in still
        // exist. After a skip both pointers may be null or only the window set, and reset handles
        // either.
        device_.reset();
        window_.reset();
    }

    // An instanced draw of one cube at `at`, its culling box tight around it.
    InstancedDrawItem OneInstance(glm::vec3 at, float size)
    {
        const float position[3] = { at.x, at.y, at.z };
        const float scale[3] = { size, size, size };
        // One element of 12 bytes: three tightly packed floats.
        const BufferId positions = device_->CreateBuffer(GpuBufferKind::Structured, 1, 12);
        const BufferId scales = device_->CreateBuffer(GpuBufferKind::Structured, 1, 12);
        EXPECT_TRUE(device_->UpdateBuffer(positions, position, sizeof(position)));
        EXPECT_TRUE(device_->UpdateBuffer(scales, scale, sizeof(scale)));
        InstancedDrawItem item;
        item.mesh = cube_;
        item.buffers = { { "positionBuffer", positions }, { "scaleBuffer", scales } };
        item.argsBuffer = device_->CreateBuffer(GpuBufferKind::IndirectArguments, 1, 20);
        // 36 indices (the cube's 12 triangles) and one instance, with the remaining values at
        // zero. These five values fill the 20 bytes of the arguments buffer.
        const DrawArguments args { 36, 1, 0, 0, 0 };
        EXPECT_TRUE(device_->UpdateBuffer(item.argsBuffer, args.data(), sizeof(args)));
        // The bounds are given where the box stands before bending. The device has to bend them
        // before culling, or a box that the bend brings into view would be dropped.
        item.boundsCenter = at;
        item.boundsSize = glm::vec3(size);
        // Lighting would change the colour, and the test finds the box again by colour thresholds.
        item.unlit = true;
        item.color = { 0, 1, 0, 1 };
        return item;
    }

    std::vector<uint8_t> Draw(const RenderFrame& frame)
    {
        // The target is Size x Size, which is the row length Centroid assumes when it indexes the
        // pixels.
        device_->Render(frame, Size, Size);
        std::vector<uint8_t> pixels;
        int w = 0, h = 0;
        EXPECT_TRUE(device_->ReadPixels(pixels, w, h));
        return pixels;
    }

    // Centre of the pixels `keep` picks, or (-1, -1) when there are none.
    static glm::vec2 Centroid(const std::vector<uint8_t>& pixels, const std::function<bool(const uint8_t*)>& keep)
    {
        glm::dvec2 sum { 0.0 };
        int count = 0;
        for (int y = 0; y < Size; ++y)
            for (int x = 0; x < Size; ++x)
                if (keep(&pixels[(static_cast<size_t>(y) * Size + static_cast<size_t>(x)) * 4])) {
                    // Half is added because a pixel's centre lies in the middle of its cell, which
                    // keeps the result comparable with the continuous positions of
                    // WorldToScreenPoint.
                    sum += glm::dvec2 { x + 0.5, y + 0.5 };
                    ++count;
                }
        // A real centroid is at least 0.5 on both axes, so -1 cannot be mistaken for one, and
        // callers can test x >= 0.
        return count == 0 ? glm::vec2 { -1, -1 } : glm::vec2(sum / static_cast<double>(count));
    }

    std::unique_ptr<GlWindow> window_;
    std::unique_ptr<GlRenderDevice> device_;
    MeshId cube_ = 0;
};

TEST_P(GlWorldBendTest, FarThingsAreDrawnWhereTheBendMovesThemAndNearOnesStay)
{
    // A red box far ahead, a blue one nearer than the pivot, and a green instanced box far
    // to the left, outside the view unless the bend brings it in.
    const glm::vec3 red { -4, 0, 40 };
    const glm::vec3 blue { 0, -1.5f, 6 };
    // At distance 40 a 60 degree view reaches 40 * tan(30°), about 23, to each side, so x = -30 is
    // outside. The sideways bend adds 0.0125 * (40 - 8)² = 12.8 and brings it to -17.2, inside.
    const glm::vec3 green { -30, 0, 40 };
    // The grey background has about 128 in every channel, so the upper limits of 60 on the other
    // two channels keep it out of all three filters.
    const auto isRed = [](const uint8_t* p) { return p[0] > 100 && p[1] < 60 && p[2] < 60; };
    const auto isBlue = [](const uint8_t* p) { return p[2] > 100 && p[0] < 60 && p[1] < 60; };
    const auto isGreen = [](const uint8_t* p) { return p[1] > 200 && p[0] < 60 && p[2] < 60; };
    struct Case {
        const char* what;
        WorldBendSettings settings;
        bool greenShows;
    };
    const Case cases[] = {
        { "flat", { 0, 0, 0 }, false },
        { "sideways", { 0.0125f, 0, 8 }, true },
        { "sideways and down", { 0.0125f, 0.004f, 8 }, true },
    };
    for (const bool storage : { true, false }) {
        // The call returns the path actually in use, so a result other than the one asked for
        // means this context lacks it. Both paths must draw the same picture.
        if (device_->UseStorageBuffers(storage) != storage)
            continue; // no storage-buffer path on this context
        for (const Case& c : cases) {
            PerspectiveCameraSettings settings;
            settings.fieldOfView = 60.0f;
            RenderFrame frame;
            frame.cameras.push_back(MakePerspectiveCamera(settings));
            RenderCamera& camera = frame.cameras[0];
            camera.clearColor = { 0.5f, 0.5f, 0.5f, 1 };
            // The bend is built from the same position and rotation as the camera. With different
            // ones the distances would be measured from somewhere other than the eye.
            camera.bend = MakeWorldBend(c.settings, settings.position, settings.rotation);
            for (const auto& [at, color] :
                { std::pair { red, glm::vec4 { 1, 0, 0, 1 } }, std::pair { blue, glm::vec4 { 0, 0, 1, 1 } } }) {
                DrawItem item;
                // The scale applies first and the translation after it, so the box keeps its
                // centre at the given point whatever its size.
                item.world = glm::scale(glm::translate(glm::mat4(1.0f), at), glm::vec3(at == red ? 3.0f : 1.0f));
                item.color = color;
                item.unlit = true;
                frame.items.push_back(item);
            }
            frame.instanced.push_back(OneInstance(green, 3.0f));
            const std::vector<uint8_t> pixels = Draw(frame);
            const std::string what = std::string(c.what) + (storage ? ", storage buffers" : ", attributes");

            // Each box shows where the camera's projection (bend included) puts it.
            const auto expect = [&](glm::vec3 at, glm::vec2 found, const char* name) {
                const glm::vec3 screen = WorldToScreenPoint(camera, at, Size, Size);
                // The centroid of a box's visible pixels is close to its projected centre but not
                // equal to it, because of perspective and whole pixels, hence the margin of 1.5.
                EXPECT_NEAR(found.x, screen.x, 1.5f) << name << ", " << what;
                EXPECT_NEAR(found.y, screen.y, 1.5f) << name << ", " << what;
            };
            expect(red, Centroid(pixels, isRed), "red");
            expect(blue, Centroid(pixels, isBlue), "blue");
            const glm::vec2 greenAt = Centroid(pixels, isGreen);
            // Checked in both directions: the flat case must show no green at all, and the bent
            // ones must not cull it.
            EXPECT_EQ(greenAt.x >= 0, c.greenShows) << what;
            if (c.greenShows)
                expect(green, greenAt, "green");
            // Comparing the picture with the projection would also pass if neither moved anything,
            // so this makes sure that the projection itself shifts the red box and leaves the blue
            // one at the middle column, 64.
            if (IsBent(camera.bend)) {
                // The far box well off to the right (about 35 pixels); the near one where it was.
                EXPECT_GT(WorldToScreenPoint(camera, red, Size, Size).x,
                    WorldToScreenPoint(MakePerspectiveCamera(settings), red, Size, Size).x + 15.0f);
                EXPECT_NEAR(WorldToScreenPoint(camera, blue, Size, Size).x, Size / 2.0f, 1e-3f);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Contexts, GlWorldBendTest, testing::Values(GlContextKind::Desktop, GlContextKind::Es),
    [](const testing::TestParamInfo<GlContextKind>& info) {
        // GoogleTest puts this into the test's name, so it must be unique for each parameter and
        // free of spaces and punctuation.
        return std::string(info.param == GlContextKind::Es ? "Es" : "Desktop");
    });

} // namespace
} // namespace Engine
