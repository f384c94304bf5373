// Test fixture part for GL tests: a hidden, fixed-size window without vsync and a GL
// render device on its context.
#pragma once

#include "platform/render/GlRenderDevice.h"
#include "platform/render/GlWindow.h"

#include <memory>
#include <string>

namespace TestSupport {

class GlSurface {
public:
    GlSurface() = default;
    ~GlSurface() { Close(); }
    GlSurface(const GlSurface&) = delete;
    GlSurface& operator=(const GlSurface&) = delete;

    // False with the reason in `why` when this machine has no GL window (skip the test);
    // a window without a device is a test failure as well.
    //     if (!surface.Open("render test", 128, 128, why)) GTEST_SKIP() << why;
    bool Open(const char* title, int width, int height, std::string& why);
    // The device goes before its context.
    void Close();

    [[nodiscard]] Engine::GlWindow* window() const { return window_.get(); }
    [[nodiscard]] Engine::GlRenderDevice* device() const { return device_.get(); }

private:
    std::unique_ptr<Engine::GlWindow> window_;
    std::unique_ptr<Engine::GlRenderDevice> device_;
};

} // namespace TestSupport
