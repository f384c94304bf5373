// PNG output of rendered pixels. Pixels come bottom row first, as GL reads them; the
// file is written top row first, as image viewers expect.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

class IRenderDevice;

// Reverses the row order in place (bottom-first <-> top-first).
void FlipRows(std::vector<uint8_t>& rgba, int width, int height);

// `opaque` writes alpha 255 everywhere: a framebuffer's alpha is not meant to be seen.
[[nodiscard]] bool WritePng(
    const std::string& path, const std::vector<uint8_t>& rgba, int width, int height, bool opaque = true);

// Reads the device's last frame and writes it; false on a device without pixels.
[[nodiscard]] bool SaveScreenshot(IRenderDevice& device, const std::string& path);

} // namespace Engine
