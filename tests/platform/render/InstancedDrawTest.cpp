// The null device's buffers and instanced draws: what it refuses, and that it draws what
// passes the checks once per camera that sees it.
#include "platform/render/InstancedDraw.h"
#include "platform/render/NullRenderDevice.h"
#include "platform/render/WorldBend.h"

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <functional>

using namespace Engine;

namespace {

// Sets up a null device with one instanced draw that passes its checks, so that a test can change
// one thing and see whether the draw survives. Members initialise in declaration order, which
// creates the device before the mesh and buffers made from it; the constructor then fills the
// frame and uploads the arguments. SetArgs writes both 20-byte argument records at once and zeroes
// the one not chosen, so offset must be 0 or 20. Draws renders the frame and returns how many
// instanced draws were recorded.
struct Fixture {
    NullRenderDevice device;
    MeshId mesh = device.CreateMesh(MakeCubeMesh()); // 24 vertices, 36 indices
    BufferId positions = device.CreateBuffer(GpuBufferKind::Structured, 4, 12);
    BufferId colors = device.CreateBuffer(GpuBufferKind::Structured, 4, 16);
    BufferId args = device.CreateBuffer(GpuBufferKind::IndirectArguments, 2, 20);
    RenderFrame frame;

    Fixture()
    {
        RenderCamera camera; // at the origin looking along +z (the identity view)
        // glm::perspective looks along -z, so flipping z makes this camera look along +z. Its
        // range is 0.1 to 100, and it sees tan(0.5) = 0.546 units to each side per unit of depth.
        camera.projection = glm::perspective(1.0f, 1.0f, 0.1f, 100.0f) * glm::scale(glm::mat4(1.0f), { 1, 1, -1 });
        frame.cameras.push_back(camera);
        InstancedDrawItem item;
        item.mesh = mesh;
        item.argsBuffer = args;
        item.buffers = { { "positionBuffer", positions }, { "colorBuffer", colors } };
        item.boundsCenter = { 0, 0, 10 };
        item.boundsSize = { 2, 2, 2 };
        frame.instanced.push_back(item);
        SetArgs({ 36, 4, 0, 0, 0 });
    }
    void SetArgs(const DrawArguments& values, size_t offset = 0)
    {
        DrawArguments both[2] = {};
        both[offset / 20] = values;
        ASSERT_TRUE(device.UpdateBuffer(args, both, sizeof(both)));
    }
    size_t Draws()
    {
        device.Render(frame, 8, 8);
        return device.LastFrameInstancedDraws().size();
    }
};

} // namespace

TEST(InstancedDraw, AValidDrawIsRecordedWithItsArgumentsAndUploads)
{
    Fixture f;
    EXPECT_EQ(f.Draws(), 1u);
    const auto& draw = f.device.LastFrameInstancedDraws()[0];
    // The inner parentheses keep the macro from splitting the braced list at its commas.
    EXPECT_EQ(draw.args, (DrawArguments { 36, 4, 0, 0, 0 }));
    EXPECT_EQ(draw.mesh, f.mesh);
    ASSERT_EQ(f.device.LastFrameUploads().size(), 1u);
    // The constructor's SetArgs uploads two records of 20 bytes; the two streams are created but
    // never written.
    EXPECT_EQ(f.device.LastFrameUploads()[0].bytes, 40u);
    EXPECT_EQ(f.device.Stats().instances, 4u);
    EXPECT_EQ(f.device.Stats().buffers, 3u);
    // Uploads are reported with the frame they went into, once.
    EXPECT_EQ(f.Draws(), 1u);
    EXPECT_TRUE(f.device.LastFrameUploads().empty());
}

TEST(InstancedDraw, DrawsThatWouldReadOutsideTheirBuffersAreSkipped)
{
    struct Case {
        const char* what;
        std::function<void(Fixture&)> spoil;
    };
    // Each case breaks one rule. An offset of 2 is not a multiple of 4, and 24 + 20 = 44 runs past
    // the 40-byte arguments buffer. The colour buffer has a stride of 16 where positions need 12.
    const Case cases[] = {
        { "index range past the mesh",
            [](Fixture& f) {
                // Starting at index 3, 36 indices would end at 39, past the mesh's 36.
                f.SetArgs({ 36, 4, 3, 0, 0 });
            } },
        { "base vertex past the mesh",
            [](Fixture& f) {
                // Base vertex 24 is added to every index, so even index 0 lands past the last
                // vertex, 23.
                f.SetArgs({ 36, 4, 0, 24, 0 });
            } },
        { "more instances than a stream holds",
            [](Fixture& f) {
                f.SetArgs({ 36, 5, 0, 0, 0 });
            } },
        { "start instance past a stream",
            [](Fixture& f) {
                // The count alone would fit, but instance 4 is past the last element, 3.
                f.SetArgs({ 36, 1, 0, 0, 4 });
            } },
        { "arguments offset not aligned", [](Fixture& f) { f.frame.instanced[0].argsOffset = 2; } },
        { "arguments offset past the buffer", [](Fixture& f) { f.frame.instanced[0].argsOffset = 24; } },
        { "a stream of the wrong stride", [](Fixture& f) { f.frame.instanced[0].buffers[0].buffer = f.colors; } },
        { "a name no shader reads", [](Fixture& f) { f.frame.instanced[0].buffers[0].name = "positions"; } },
        { "an arguments buffer as a stream", [](Fixture& f) { f.frame.instanced[0].buffers[0].buffer = f.args; } },
        { "a destroyed stream", [](Fixture& f) { f.device.DestroyBuffer(f.positions); } },
        { "an unknown mesh", [](Fixture& f) { f.device.DestroyMesh(f.mesh); } },
    };
    for (const Case& c : cases) {
        Fixture f;
        c.spoil(f);
        EXPECT_EQ(f.Draws(), 0u) << c.what;
    }
    Fixture second; // the second draw of the buffer is fine
    second.frame.instanced[0].argsOffset = 20;
    // The first record is now zero, so the draw can come only from bytes 20 to 39.
    second.SetArgs({ 36, 4, 0, 0, 0 }, 20);
    EXPECT_EQ(second.Draws(), 1u);
}

TEST(InstancedDraw, BadBufferShapesAndUploadsAreRefused)
{
    NullRenderDevice device;
    EXPECT_EQ(device.CreateBuffer(GpuBufferKind::Structured, 0, 12), 0u);
    EXPECT_EQ(device.CreateBuffer(GpuBufferKind::Structured, 4, 10), 0u);
    EXPECT_EQ(device.CreateBuffer(GpuBufferKind::IndirectArguments, 1, 16), 0u);
    // The elements would take 2^44 bytes. size_t { 1 } makes the shift happen in the wide type, as
    // an int would overflow.
    EXPECT_EQ(device.CreateBuffer(GpuBufferKind::Structured, size_t { 1 } << 40, 16), 0u);
    const BufferId id = device.CreateBuffer(GpuBufferKind::Structured, 2, 12);
    const float values[7] = {};
    // Seven floats are 28 bytes, 4 more than the buffer's 2 * 12 = 24.
    EXPECT_FALSE(device.UpdateBuffer(id, values, sizeof(values)));
    EXPECT_FALSE(device.UpdateBuffer(id + 100, values, 4));
    EXPECT_TRUE(device.UpdateBuffer(id, values, 24));
}

TEST(InstancedDraw, CamerasSeeWhatTheirViewAndLayersHold)
{
    Fixture f;
    f.frame.cameras.push_back(f.frame.cameras[0]);
    f.frame.cameras[1].cullingMask = ~1u; // not layer 0
    EXPECT_EQ(f.Draws(), 1u);
    // One is behind the camera, one is at x = 50 where the view at depth 10 ends near 5.5, and one
    // is beyond the far plane at 100.
    const glm::vec3 hidden[] = { { 0, 0, -10 }, { 50, 0, 10 }, { 0, 0, 200 } };
    for (const glm::vec3& at : hidden) {
        f.frame.instanced[0].boundsCenter = at;
        EXPECT_EQ(f.Draws(), 0u) << at.x << "," << at.z;
        // The second camera's mask already excludes the item, and that is not counted as culled.
        EXPECT_EQ(f.device.LastFrameCulled(), 1u);
    }
    f.frame.instanced[0].boundsCenter = { 0, 0, -10 };
    // The box now spans z from -25 to 5, so culling has to test its extent and not just its
    // centre.
    f.frame.instanced[0].boundsSize = { 30, 30, 30 }; // reaches in front of the camera
    EXPECT_EQ(f.Draws(), 1u);
}

TEST(InstancedDraw, ABentCameraKeepsWhatTheBendMovesIntoItsViewAndDropsWhatItMovesOut)
{
    Fixture f;
    // The fixture's camera sees about 0.55 units across per unit ahead: 22 at 40.
    struct Case {
        glm::vec3 at;
        float horizontal;
        size_t draws;
    };
    // The shift is the bend times the depth squared: 0.0125 * 40 * 40 = 20 moves the box from -30
    // to -10, inside the limit of 22, while 0.02 gives 32 and moves a centred box out.
    const Case cases[] = {
        { { -30, 0, 40 }, 0.0f, 0 }, // off the left edge
        { { -30, 0, 40 }, 0.0125f, 1 }, // bent 20 to the right: in view
        { { 0, 0, 40 }, 0.0f, 1 }, { { 0, 0, 40 }, 0.02f, 0 }, // bent 32 to the right: out of view
        { { 0, 0, 40 }, -0.004f, 1 }, // 6.4 to the left: still in view
    };
    for (const Case& c : cases) {
        f.frame.cameras[0].bend = MakeWorldBend({ c.horizontal, 0, 0 }, { 0, 0, 0 }, { 1, 0, 0, 0 });
        f.frame.instanced[0].boundsCenter = c.at;
        EXPECT_EQ(f.Draws(), c.draws) << c.at.x << " bent by " << c.horizontal;
        // With one camera and one item, whatever is not drawn must be counted as culled.
        EXPECT_EQ(f.device.LastFrameCulled(), 1 - c.draws);
    }
}
