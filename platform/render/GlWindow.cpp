// SDL2 window and GL context. SDL's video subsystem is reference counted, so every
// window starts and stops its own share of it.
#include "platform/render/GlWindow.h"

#include "platform/engine/Log.h"

#include <SDL.h>
#include <fmt/format.h>

namespace Engine {

GlWindow::GlWindow(CreateKey) { }

std::unique_ptr<GlWindow> GlWindow::Create(const GlWindowOptions& options, std::string* error)
{
    auto window = std::make_unique<GlWindow>(CreateKey {});
    const auto fail = [&](const std::string& what) -> std::unique_ptr<GlWindow> {
        const std::string reason = what + ": " + SDL_GetError();
        Log::Error(fmt::format("GlWindow: {}", reason));
        if (error != nullptr) {
            *error = reason;
        }
        return nullptr;
    };
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return fail("SDL video init failed");
    }
    window->videoStarted_ = true;

    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) {
        flags |= SDL_WINDOW_RESIZABLE;
    }
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    window->window_ = SDL_CreateWindow(
        options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
    if (window->window_ == nullptr) {
        return fail("window creation failed");
    }
    window->context_ = SDL_GL_CreateContext(window->window_);
    if (window->context_ == nullptr) {
        return fail("OpenGL 3.3 core context creation failed");
    }
    if (SDL_GL_MakeCurrent(window->window_, window->context_) != 0) {
        return fail("making the GL context current failed");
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
    SDL_GL_SwapWindow(window_);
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
