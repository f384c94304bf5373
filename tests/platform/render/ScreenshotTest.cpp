// PNG output: the bottom-first rows GL reads must come out top-first in the file.
#include "platform/render/Screenshot.h"

#include "platform/render/NullRenderDevice.h"

#include <gtest/gtest.h>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif
#include <stb_image.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

#include <memory>
#include <string>

namespace Engine {
namespace {

// QB_TEST_BINARY_DIR must be defined by the build as a string, which keeps the written files out
// of the source tree's working paths.
std::string OutputPath(const char* name)
{
    return std::string(QB_TEST_BINARY_DIR) + "/" + name;
}

TEST(ScreenshotTest, FileIsTopRowFirstWithOpaqueAlpha)
{
    // 2 x 3, bottom row first: red bottom row, green middle, blue top, alpha 10.
    const int w = 2;
    const int h = 3;
    std::vector<uint8_t> rgba;
    // Rows are listed in the order GL hands them over, so index 0 is the bottom of the picture.
    const uint8_t rows[3][3] = { { 255, 0, 0 }, { 0, 255, 0 }, { 0, 0, 255 } };
    for (const auto& row : rows) {
        for (int x = 0; x < w; ++x) {
            // Alpha is 10 so that the 255 expected from the file cannot come from copying the
            // input through.
            rgba.insert(rgba.end(), { row[0], row[1], row[2], 10 });
        }
    }
    const std::string path = OutputPath("screenshot_rows.png");
    ASSERT_TRUE(WritePng(path, rgba, w, h));

    int fw = 0;
    int fh = 0;
    int channels = 0;
    // The last argument makes stb_image return four channels whatever the file stores, which is
    // why the row stride below is w * 4. The deleter frees the pixels even when an assertion
    // returns early.
    std::unique_ptr<uint8_t, void (*)(void*)> image(stbi_load(path.c_str(), &fw, &fh, &channels, 4), stbi_image_free);
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(fw, w);
    ASSERT_EQ(fh, h);
    const uint8_t* top = image.get();
    // Skips (3 - 1) * 2 * 4 = 16 bytes to reach the last row.
    const uint8_t* bottom = image.get() + (h - 1) * w * 4;
    EXPECT_EQ(top[2], 255); // blue first in the file
    EXPECT_EQ(bottom[0], 255); // red last
    EXPECT_EQ(top[3], 255);
}

TEST(ScreenshotTest, FlipRowsIsItsOwnInverseAndLeavesOddMiddleRow)
{
    // One pixel per row, so the rows begin with the values 0, 4 and 8. A flip puts 8 first and
    // leaves 4 in the middle.
    std::vector<uint8_t> rgba(1 * 3 * 4);
    for (size_t i = 0; i < rgba.size(); ++i) {
        rgba[i] = static_cast<uint8_t>(i);
    }
    const std::vector<uint8_t> original = rgba;
    FlipRows(rgba, 1, 3);
    EXPECT_EQ(rgba[0], 8);
    EXPECT_EQ(rgba[4], 4);
    FlipRows(rgba, 1, 3);
    EXPECT_EQ(rgba, original);
}

TEST(ScreenshotTest, RefusesShortBuffersUnwritablePathsAndDevicesWithoutPixels)
{
    // 63 bytes, one short of the 64 that 4 x 4 RGBA pixels need.
    const std::vector<uint8_t> small(4 * 4 * 4 - 1, 0);
    EXPECT_FALSE(WritePng(OutputPath("short.png"), small, 4, 4));
    const std::vector<uint8_t> enough(4 * 4 * 4, 0);
    EXPECT_FALSE(WritePng(OutputPath("no-such-dir/x.png"), enough, 4, 4));
    EXPECT_FALSE(WritePng(OutputPath("zero.png"), enough, 0, 4));
    // The null device's ReadPixels returns false, so there is nothing to save and the failure has
    // to reach the caller.
    NullRenderDevice device;
    EXPECT_FALSE(SaveScreenshot(device, OutputPath("null.png")));
}

} // namespace
} // namespace Engine
