// The same engine state drawn on a chosen GL context: a hidden window and device are made
// for one picture and go again, so one test can draw on the desktop context and on the ES
// context in turn and compare the two.
#pragma once

#include "platform/engine/Runtime.h"
#include "platform/graphics/SceneDrawer.h"
#include "platform/render/GlRenderDevice.h"
#include "platform/render/GlWindow.h"
#include "platform/render/RenderFrame.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace TestSupport {

struct GlShot {
    std::vector<uint8_t> rgba; // bottom row first
    int width = 0;
    int height = 0;
    std::string description; // the device's features line
};

// Draws the runtime's scenes once. False with `reason` when the context cannot be had
// (the caller skips) or nothing could be read back.
inline bool DrawOnContext(
    Engine::Runtime& runtime, Engine::GlContextKind kind, int width, int height, GlShot& shot, std::string& reason)
{
    Engine::GlWindowOptions options;
    options.title = "context test";
    options.width = width;
    options.height = height;
    options.hidden = true;
    options.resizable = false;
    options.vsync = false;
    options.context = kind;
    auto window = Engine::GlWindow::Create(options, &reason);
    if (!window) {
        const char* driver = std::getenv("SDL_VIDEODRIVER");
        reason = "no GL window (SDL_VIDEODRIVER=" + std::string(driver ? driver : "unset") + "): " + reason;
        return false;
    }
    if (window->Context() != kind) {
        reason = "the driver has no context of the kind asked for";
        return false;
    }
    auto device = Engine::GlRenderDevice::Create(&reason);
    if (!device)
        return false;
    Engine::RenderFrame frame;
    Engine::SceneDrawer::Collect(runtime, *device, frame, width, height);
    device->Render(frame, width, height);
    const bool read = device->ReadPixels(shot.rgba, shot.width, shot.height);
    shot.description = device->Summary();
    // Uploads belong to this device; the next one makes its own.
    Engine::SceneDrawer::Current().DetachDevice();
    device.reset();
    if (!read)
        reason = "the frame could not be read back";
    return read;
}

struct ShotDifference {
    int largest = 0; // the largest difference of one channel
    double share = 0.0; // share of pixels with a channel more than `tolerance` apart
    double mean = 0.0; // mean absolute channel difference (colour only)
};

inline ShotDifference Compare(const GlShot& a, const GlShot& b, int tolerance)
{
    ShotDifference d;
    const size_t pixels = static_cast<size_t>(a.width) * static_cast<size_t>(a.height);
    if (a.width != b.width || a.height != b.height || a.rgba.size() < pixels * 4 || b.rgba.size() < pixels * 4) {
        d.largest = 255;
        d.share = 1.0;
        d.mean = 255.0;
        return d;
    }
    size_t off = 0;
    double sum = 0.0;
    for (size_t p = 0; p < pixels; ++p) {
        int worst = 0;
        for (size_t c = 0; c < 3; ++c) {
            const int diff = std::abs(int(a.rgba[p * 4 + c]) - int(b.rgba[p * 4 + c]));
            worst = std::max(worst, diff);
            sum += diff;
        }
        d.largest = std::max(d.largest, worst);
        off += worst > tolerance ? 1 : 0;
    }
    d.share = pixels ? static_cast<double>(off) / static_cast<double>(pixels) : 0.0;
    d.mean = pixels ? sum / static_cast<double>(pixels * 3) : 0.0;
    return d;
}

} // namespace TestSupport
