/*
 * Creates a hidden GL window and then a render device, releasing the window again if the device
 * fails, so a false return needs no clean-up by the caller.
 */
#include "tests/support/GlSurface.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace TestSupport {

bool GlSurface::Open(const char* title, int width, int height, std::string& why)
{
    Engine::GlWindowOptions options;
    options.title = title;
    options.width = width;
    options.height = height;
    options.hidden = true;
    options.resizable = false;
    options.vsync = false;
    std::string error;
    window_ = Engine::GlWindow::Create(options, &error);
    if (!window_) {
        const char* driver = std::getenv("SDL_VIDEODRIVER");
        why = "no GL window (SDL_VIDEODRIVER=" + std::string(driver ? driver : "unset") + "): " + error;
        return false;
    }
    device_ = Engine::GlRenderDevice::Create(&error);
    if (!device_) {
        // ADD_FAILURE records the failure without leaving the function, so the window is still
        // released and the caller still gets `why`.
        ADD_FAILURE() << "a GL window but no GL device: " << error;
        why = error;
        window_.reset();
        return false;
    }
    return true;
}

void GlSurface::Close()
{
    device_.reset();
    window_.reset();
}

} // namespace TestSupport
