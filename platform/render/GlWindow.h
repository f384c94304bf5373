// An SDL2 window with an OpenGL 3.3 core or an OpenGL ES 3.0 context, for the desktop
// host and GL tests. Under SDL_VIDEODRIVER=offscreen the context comes from EGL and no
// display is needed.
#pragma once

#include <memory>
#include <string>

struct SDL_Window;

namespace Engine {

enum class GlContextKind {
    Desktop, // OpenGL 3.3 core; falls back to ES 3.0 when the driver has no such context
    Es, // OpenGL ES 3.0 only, as on phones
};

struct GlWindowOptions {
    std::string title = "Quiz Bridge";
    int width = 540;
    int height = 960;
    bool resizable = true;
    bool hidden = false;
    bool vsync = true;
    GlContextKind context = GlContextKind::Desktop;
    // Swap waits for the GPU to finish the frame before (a fence), so the driver cannot
    // queue frames up and their memory with them.
    bool paceOnFence = true;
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

    // Presents the frame; with paceOnFence, first waits until the frame before is drawn.
    void Swap();
    bool MakeCurrent();
    // The size in pixels to render at (differs from the window size on high-DPI screens).
    void DrawableSize(int& width, int& height) const;
    [[nodiscard]] SDL_Window* Handle() const { return window_; }
    // The kind of context made (ES when the desktop one fell back).
    [[nodiscard]] GlContextKind Context() const { return contextKind_; }

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr; // SDL_GLContext
    void* fence_ = nullptr; // GLsync of the previous frame
    GlContextKind contextKind_ = GlContextKind::Desktop;
    bool paceOnFence_ = true;
    bool fenceWarned_ = false;
    bool videoStarted_ = false;
};

} // namespace Engine
