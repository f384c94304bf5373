// An SDL2 window with an OpenGL 3.3 core context, for the desktop host and GL tests.
// Under SDL_VIDEODRIVER=offscreen the context comes from EGL and no display is needed.
#pragma once

#include <memory>
#include <string>

struct SDL_Window;

namespace Engine {

struct GlWindowOptions {
    std::string title = "Quiz Bridge";
    int width = 540;
    int height = 960;
    bool resizable = true;
    bool hidden = false;
    bool vsync = true;
};

class GlWindow {
    struct CreateKey {
        explicit CreateKey() = default;
    };

public:
    // Null (with a log line and `error` set) when SDL video or the GL context fails.
    // The context is current on the calling thread when this returns.
    [[nodiscard]] static std::unique_ptr<GlWindow> Create(const GlWindowOptions& options, std::string* error = nullptr);
    explicit GlWindow(CreateKey);
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    void Swap();
    bool MakeCurrent();
    // The size in pixels to render at (differs from the window size on high-DPI screens).
    void DrawableSize(int& width, int& height) const;
    [[nodiscard]] SDL_Window* Handle() const { return window_; }

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr; // SDL_GLContext
    bool videoStarted_ = false;
};

} // namespace Engine
