// PNG screenshots through stb_image_write. The implementation is compiled here with
// static linkage, so another library that also builds stb cannot clash with it.
#include "platform/render/Screenshot.h"

#include "platform/engine/Log.h"
#include "platform/render/RenderDevice.h"

#include <fmt/format.h>

#include <algorithm>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#endif
#include <stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace Engine {

// Turns bottom-first RGBA pixels into a PNG file. SaveScreenshot reads the device's last frame and
// hands it to WritePng, which checks the size, flips a private copy with FlipRows and encodes it.
// Failures are logged and returned as false, except in FlipRows, which leaves a buffer it cannot
// flip unchanged.
void FlipRows(std::vector<uint8_t>& rgba, int width, int height)
{
    const size_t stride = static_cast<size_t>(width) * 4;
    // A negative width makes stride wrap to a huge value, but the width test returns before stride
    // is used.
    if (width <= 0 || height <= 1 || rgba.size() < stride * static_cast<size_t>(height)) {
        return;
    }
    // Swaps rows pairwise from the outside in; with height 5, rows 0 and 4 then 1 and 3 swap, and
    // row 2 stays.
    for (size_t top = 0, bottom = static_cast<size_t>(height) - 1; top < bottom; ++top, --bottom) {
        std::swap_ranges(rgba.begin() + static_cast<std::ptrdiff_t>(top * stride),
            rgba.begin() + static_cast<std::ptrdiff_t>((top + 1) * stride),
            rgba.begin() + static_cast<std::ptrdiff_t>(bottom * stride));
    }
}

bool WritePng(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height, bool opaque)
{
    // Negative sizes are clamped to 0 before the cast, so the warning reports 0 bytes needed, not
    // a wrapped count.
    const size_t expected = static_cast<size_t>(std::max(width, 0)) * static_cast<size_t>(std::max(height, 0)) * 4;
    if (width <= 0 || height <= 0 || rgba.size() < expected) {
        Log::Warning(fmt::format("WritePng: {}x{} needs {} bytes, got {}", width, height, expected, rgba.size()));
        return false;
    }
    // The copy keeps the caller's pixels unflipped and drops bytes past the picture.
    std::vector<uint8_t> image(rgba.begin(), rgba.begin() + static_cast<std::ptrdiff_t>(expected));
    FlipRows(image, width, height);
    if (opaque) {
        // Alpha is the fourth byte of each pixel: indices 3, 7, 11 and so on.
        for (size_t i = 3; i < image.size(); i += 4) {
            image[i] = 255;
        }
    }
    if (stbi_write_png(path.c_str(), width, height, 4, image.data(), width * 4) == 0) {
        Log::Warning(fmt::format("WritePng: could not write {}", path));
        return false;
    }
    return true;
}

bool SaveScreenshot(IRenderDevice& device, const std::string& path)
{
    std::vector<uint8_t> rgba;
    int width = 0;
    int height = 0;
    if (!device.ReadPixels(rgba, width, height)) {
        Log::Warning("SaveScreenshot: the device has no pixels to read");
        return false;
    }
    // Leaves `opaque` at its default, so the saved alpha is 255 throughout.
    return WritePng(path, rgba, width, height);
}

} // namespace Engine
