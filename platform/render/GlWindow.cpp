// SDL2 window and GL context. SDL's video subsystem is reference counted, so every
// window starts and stops its own share of it.
#include "platform/render/GlWindow.h"

#include "platform/engine/Log.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <fmt/format.h>

#include <string>
#include <vector>

namespace Engine {

namespace {

// What is asked of the driver; it may give a newer version of the kind.
const char* ContextName(GlContextKind kind)
{
    return kind == GlContextKind::Es ? "OpenGL ES 3.0" : "OpenGL 3.3 core";
}

// The current context as the driver made it, e.g. "OpenGL ES 3.2".
std::string CurrentContextName()
{
    const int version = epoxy_gl_version();
    return fmt::format("{} {}.{}", epoxy_is_desktop_gl() ? "OpenGL" : "OpenGL ES", version / 10, version % 10);
}

void SetContextAttributes(GlContextKind kind)
{
    SDL_GL_ResetAttributes();
    if (kind == GlContextKind::Es) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    } else {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    }
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
}

} // namespace

GlWindow::GlWindow(CreateKey) { }

std::unique_ptr<GlWindow> GlWindow::Create(const GlWindowOptions& options, std::string* error)
{
    auto window = std::make_unique<GlWindow>(CreateKey {});
    const auto fail = [&](const std::string& reason) -> std::unique_ptr<GlWindow> {
        Log::Error(fmt::format("GlWindow: {}", reason));
        if (error != nullptr) {
            *error = reason;
        }
        return nullptr;
    };
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return fail(std::string("SDL video init failed: ") + SDL_GetError());
    }
    window->videoStarted_ = true;
    window->paceOnFence_ = options.paceOnFence;

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) {
        flags |= SDL_WINDOW_RESIZABLE;
    }
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;

    // The attributes choose the window's visual and, on X11, GLX or EGL, so a context of
    // another kind needs a window of its own.
    std::vector<GlContextKind> kinds { options.context };
    if (options.context == GlContextKind::Desktop) {
        kinds.push_back(GlContextKind::Es);
    }
    std::string reasons;
    for (const GlContextKind kind : kinds) {
        SetContextAttributes(kind);
        window->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
            options.width, options.height, flags);
        if (window->window_ == nullptr) {
            return fail(std::string("window creation failed: ") + SDL_GetError());
        }
        window->context_ = SDL_GL_CreateContext(window->window_);
        if (window->context_ != nullptr) {
            window->contextKind_ = kind;
            break;
        }
        reasons += fmt::format(
            "{}{} context creation failed: {}", reasons.empty() ? "" : "; ", ContextName(kind), SDL_GetError());
        SDL_DestroyWindow(window->window_);
        window->window_ = nullptr;
    }
    if (window->context_ == nullptr) {
        return fail(reasons);
    }
    if (SDL_GL_MakeCurrent(window->window_, window->context_) != 0) {
        return fail(std::string("making the GL context current failed: ") + SDL_GetError());
    }
    if (window->contextKind_ != options.context) {
        Log::Warning(fmt::format("GlWindow: {}; using {}", reasons, CurrentContextName()));
    }
    // Offscreen surfaces may refuse a swap interval; frames then simply are not paced.
    if (SDL_GL_SetSwapInterval(options.vsync ? 1 : 0) != 0 && options.vsync) {
        Log::Info(fmt::format("GlWindow: vsync unavailable ({})", SDL_GetError()));
    }
    return window;
}

GlWindow::~GlWindow()
{
    if (context_ != nullptr) {
        if (fence_ != nullptr && MakeCurrent()) {
            glDeleteSync(static_cast<GLsync>(fence_));
        }
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    }
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
    }
    if (videoStarted_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

void GlWindow::Swap()
{
    if (!paceOnFence_) {
        SDL_GL_SwapWindow(window_);
        return;
    }
    // This frame's fence goes in after its drawing; before it is presented, the frame
    // before must be done. The CPU may prepare the next frame while the GPU draws this
    // one, but never more: a software rasteriser would otherwise queue every frame the
    // CPU can produce, and their memory with them.
    const GLsync drawn = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    if (fence_ != nullptr) {
        constexpr GLuint64 timeout = 1'000'000'000; // ns; a hung GPU must not hang the game
        const GLenum status = glClientWaitSync(static_cast<GLsync>(fence_), GL_SYNC_FLUSH_COMMANDS_BIT, timeout);
        if ((status == GL_TIMEOUT_EXPIRED || status == GL_WAIT_FAILED) && !fenceWarned_) {
            fenceWarned_ = true;
            Log::Warning("GlWindow: a frame took over a second on the GPU (or its fence failed)");
        }
        glDeleteSync(static_cast<GLsync>(fence_));
    }
    SDL_GL_SwapWindow(window_);
    fence_ = drawn;
}

bool GlWindow::MakeCurrent()
{
    return SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_)) == 0;
}

void GlWindow::DrawableSize(int& width, int& height) const
{
    SDL_GL_GetDrawableSize(window_, &width, &height);
}

} // namespace Engine
