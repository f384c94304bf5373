// A driver without an OpenGL 3.3 core context (Mesa told to offer 3.0 at most, in a
// process of its own so no other test sees it): the window falls back to OpenGL ES (3.0
// or newer), says so in the log with the version it got, and the device draws on it.
#include "platform/engine/Log.h"
#include "platform/render/GlRenderDevice.h"
#include "platform/render/GlWindow.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace Engine {
namespace {

TEST(GlContextFallback, NoDesktopContextMeansEs)
{
    setenv("MESA_GL_VERSION_OVERRIDE", "3.0", 1);
    LogCapture log;
    GlWindowOptions options;
    options.width = options.height = 32;
    options.hidden = true;
    options.vsync = false;
    std::string error;
    auto window = GlWindow::Create(options, &error);
    if (!window)
        GTEST_SKIP() << "no GL window of any kind: " << error;
    if (window->Context() == GlContextKind::Desktop)
        GTEST_SKIP() << "this driver ignores MESA_GL_VERSION_OVERRIDE";
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "OpenGL 3.3 core context creation failed"));
    auto device = GlRenderDevice::Create(&error);
    ASSERT_NE(device, nullptr) << error;
    EXPECT_TRUE(device->Features().es);
    // The warning names the version the driver gave, which may be newer than the 3.0 asked for.
    const int version = device->Features().version;
    const std::string given = "using OpenGL ES " + std::to_string(version / 10) + "." + std::to_string(version % 10);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, given)) << given;
    RenderFrame frame;
    device->Render(frame, 32, 32);
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    EXPECT_TRUE(device->ReadPixels(rgba, w, h));
}

} // namespace
} // namespace Engine
