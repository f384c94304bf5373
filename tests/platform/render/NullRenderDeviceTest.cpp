// The null device: counting per camera and layer, id bookkeeping and input checks that
// match the GL device's.
#include "platform/render/NullRenderDevice.h"

#include "platform/engine/Log.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

// Three items with two on the default layer and one on layer 5 give 3 + 1 = 4 draws a frame, since
// the second camera's mask holds bit 5 alone. The same frame is rendered twice to tell figures of
// the latest frame from running totals.
TEST(NullRenderDeviceTest, CountsItemDrawsPerCameraThatSeesTheirLayer)
{
    NullRenderDevice device;
    RenderFrame frame;
    frame.cameras.resize(2);
    frame.cameras[1].cullingMask = 1u << 5;
    frame.items.resize(3);
    frame.items[2].layer = 5;
    frame.sprites.resize(4);
    device.Render(frame, 64, 32);
    device.Render(frame, 64, 32);
    const RenderStats stats = device.Stats();
    EXPECT_EQ(stats.frames, 2u);
    EXPECT_EQ(stats.drawItems, 4u); // 3 by the first camera, the layer-5 one again by the second
    EXPECT_EQ(stats.totalDrawItems, 8u);
    // Sprites stay at four after two frames with two cameras, so they are neither multiplied by
    // camera nor summed over frames.
    EXPECT_EQ(stats.sprites, 4u);
    EXPECT_EQ(device.LastWidth(), 64);
    EXPECT_TRUE(device.LastFrame().items.empty()) << "frames are kept only when asked";
    device.SetKeepLastFrame(true);
    device.Render(frame, 64, 32);
    EXPECT_EQ(device.LastFrame().items.size(), 3u);

    // The buffer starts with four bytes and the sizes at 1, so the emptiness check proves that a
    // failed read clears the buffer.
    std::vector<uint8_t> pixels(4);
    int w = 1;
    int h = 1;
    EXPECT_FALSE(device.ReadPixels(pixels, w, h));
    EXPECT_TRUE(pixels.empty());
}

TEST(NullRenderDeviceTest, LayersOutsideTheMaskRangeAreNeverSeen)
{
    // Bit 31 is the last one in a 32-bit mask. Shifting by 32 or by a negative count is undefined
    // in C++, so the layer's range has to be checked before any shift.
    EXPECT_TRUE(CameraSeesLayer(AllLayers, 31));
    EXPECT_FALSE(CameraSeesLayer(AllLayers, 32));
    EXPECT_FALSE(CameraSeesLayer(AllLayers, -1));
    EXPECT_FALSE(CameraSeesLayer(~(1u << 13), 13));
}

TEST(NullRenderDeviceTest, TexturesGetDistinctIdsAndBadInputIsRefused)
{
    NullRenderDevice device;
    const TextureId a = device.CreateTexture(4, 4, nullptr);
    const TextureId b = device.CreateTexture(1, 1, nullptr);
    EXPECT_NE(a, 0u);
    EXPECT_NE(a, b);
    EXPECT_EQ(device.CreateTexture(0, 4, nullptr), 0u);
    // The height is past the 16384 limit that the refusal message in the logging test quotes. Zero
    // doubles as the "no texture" id, so callers can test the result directly.
    EXPECT_EQ(device.CreateTexture(4, 100000, nullptr), 0u);
    EXPECT_EQ(device.Stats().textures, 2u);

    const std::vector<uint8_t> texels(2 * 2 * 4, 255);
    // The region ends at 2 + 2 = 4, exactly the texture's edge, and is accepted. Starting at x = 3
    // it would end at 5 and is refused.
    EXPECT_TRUE(device.UpdateTextureRegion(a, 2, 2, 2, 2, texels.data()));
    EXPECT_FALSE(device.UpdateTextureRegion(a, 3, 2, 2, 2, texels.data())) << "runs past the right edge";
    EXPECT_FALSE(device.UpdateTextureRegion(a, 0, 0, 2, 2, nullptr));
    // Null texels are allowed here and the size still changes: a region ending at 6 + 2 = 8 fits
    // afterwards, though it would not have fitted in 4 x 4.
    EXPECT_TRUE(device.UpdateTexture(a, 8, 8, nullptr));
    EXPECT_TRUE(device.UpdateTextureRegion(a, 6, 6, 2, 2, texels.data())) << "the new size applies";

    device.DestroyTexture(a);
    // Destroying an id twice, or id 0, must leave the count alone: it goes from 2 to 1, not lower.
    device.DestroyTexture(a);
    device.DestroyTexture(0);
    EXPECT_FALSE(device.HasTexture(a));
    EXPECT_FALSE(device.UpdateTexture(a, 1, 1, nullptr));
    EXPECT_EQ(device.Stats().textures, 1u);
}

// Refusals go through the engine log, both from the shared checks and from the device itself.
TEST(NullRenderDeviceTest, RefusedInputIsLoggedAsAWarning)
{
    NullRenderDevice device;
    // The capture has to exist before the refused calls, or their warnings would not be collected.
    // Exactly two lines for two calls means each refusal is reported once.
    LogCapture log;
    EXPECT_EQ(device.CreateTexture(0, 0, nullptr), 0u);
    EXPECT_FALSE(device.UpdateTexture(77, 1, 1, nullptr));
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
    EXPECT_EQ(log.Lines()[0].text, "CreateTexture: bad texture size 0x0 (1..16384)");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "UpdateTexture: unknown texture 77"));
}

TEST(NullRenderDeviceTest, MeshesMustBeValidToBeCreatedOrUpdated)
{
    NullRenderDevice device;
    const MeshId id = device.CreateMesh(MakeQuadMesh());
    ASSERT_NE(id, 0u);
    Mesh broken = MakeQuadMesh();
    broken.uvs.clear();
    EXPECT_EQ(device.CreateMesh(broken), 0u);
    EXPECT_EQ(device.CreateMesh(Mesh {}), 0u);
    // A refused update does not invalidate the id, as the valid update that follows still succeeds
    // on it.
    EXPECT_FALSE(device.UpdateMesh(id, broken));
    EXPECT_TRUE(device.UpdateMesh(id, MakeCubeMesh()));
    device.DestroyMesh(id);
    EXPECT_FALSE(device.HasMesh(id));
    EXPECT_FALSE(device.UpdateMesh(id, MakeCubeMesh()));
    EXPECT_EQ(device.Stats().meshes, 0u);
}

} // namespace
} // namespace Engine
