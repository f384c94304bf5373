// The desktop host: an SDL2 window with an OpenGL 3.3 core context (or OpenGL ES 3.0 with
// --gles, or when the desktop context cannot be had). Fingers and the mouse become
// pointers (PointerRouter), keys map onto KeyCode, focus changes pause and resume the
// app, the frame time is read from the real clock, and each swap waits for the frame
// before it on a fence so the driver cannot pile frames up.
#include "platform/host/Host.h"

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/engine/Log.h"
#include "platform/host/PointerRouter.h"
#include "platform/render/GlRenderDevice.h"
#include "platform/render/GlWindow.h"

#include <SDL.h>
#include <chrono>
#include <thread>

namespace Engine {
namespace {

KeyCode MapKey(SDL_Keycode key)
{
    // SDL key codes for letters and digits are their ASCII values, and the cast is right as long
    // as KeyCode uses the same ones.
    if ((key >= SDLK_a && key <= SDLK_z) || (key >= SDLK_0 && key <= SDLK_9))
        return static_cast<KeyCode>(key);
    switch (key) {
    case SDLK_BACKSPACE:
        return KeyCode::Backspace;
    case SDLK_TAB:
        return KeyCode::Tab;
    case SDLK_RETURN:
        return KeyCode::Return;
    case SDLK_ESCAPE:
        return KeyCode::Escape;
    case SDLK_SPACE:
        return KeyCode::Space;
    case SDLK_DELETE:
        return KeyCode::Delete;
    case SDLK_UP:
        return KeyCode::UpArrow;
    case SDLK_DOWN:
        return KeyCode::DownArrow;
    case SDLK_RIGHT:
        return KeyCode::RightArrow;
    case SDLK_LEFT:
        return KeyCode::LeftArrow;
    case SDLK_LSHIFT:
        return KeyCode::LeftShift;
    case SDLK_RSHIFT:
        return KeyCode::RightShift;
    case SDLK_LCTRL:
        return KeyCode::LeftControl;
    case SDLK_RCTRL:
        return KeyCode::RightControl;
    case SDLK_LALT:
        return KeyCode::LeftAlt;
    case SDLK_RALT:
        return KeyCode::RightAlt;
    default:
        break;
    }
    // SDL numbers F1 to F12 consecutively, so SDLK_F3 is offset 2 and becomes KeyCode::F1 + 2;
    // KeyCode must keep its function keys consecutive too.
    if (key >= SDLK_F1 && key <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    return KeyCode::None;
}

class DesktopHost final : public Host {
public:
    DesktopHost(HostOptions options, std::unique_ptr<GlWindow> window, std::unique_ptr<GlRenderDevice> device)
        : Host(std::move(options))
        , window_(std::move(window))
    {
        render_ = std::move(device);
        audio_ = CreateAudioDevice(options_.realAudio);
        if (!audio_)
            audio_ = std::make_unique<NullAudioDevice>();
        AudioService::Of(*runtime_).SetDevice(audio_.get());
        UpdateSize();
        last_ = std::chrono::steady_clock::now();
        // A window runs at the machine's speed: budgets within a frame measure real work.
        runtime_->time().workClock
            = [] { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); };
    }

    // The runtime goes first because its components and the audio service may still use the
    // devices. audio_ belongs to the base class and is destroyed after this body.
    ~DesktopHost() override
    {
        runtime_.reset();
        render_.reset(); // GL objects go while the context still exists
        window_.reset();
    }

protected:
    void PumpEvents() override
    {
        InputState& in = runtime_->input();
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (pointers_.Handle(e, in))
                continue;
            switch (e.type) {
            case SDL_QUIT:
                Quit();
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                    // The release may go to another window once focus is lost, so held pointers
                    // are lifted here or they could stay down. Losing focus and being minimised
                    // can both be reported; ReportPause ignores the repeat.
                    pointers_.ReleaseAll(in);
                    ReportPause(true);
                } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || e.window.event == SDL_WINDOWEVENT_RESTORED)
                    ReportPause(false);
                else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                    UpdateSize();
                break;
            case SDL_KEYDOWN:
                // A held key sends repeated down events; passing on the first alone makes one
                // press one KeyDown.
                if (!e.key.repeat)
                    in.KeyDown(MapKey(e.key.keysym.sym));
                break;
            case SDL_KEYUP:
                in.KeyUp(MapKey(e.key.keysym.sym));
                break;
            case SDL_TEXTINPUT:
                in.TextInput(e.text.text);
                break;
            default:
                break;
            }
        }
    }

    void Present() override
    {
        window_->Swap();
        // Without vsync (Xvfb, some drivers) hold the frame to the target rate instead
        // of spinning the CPU.
        int fps = runtime_->app().targetFrameRate > 0 ? runtime_->app().targetFrameRate : 60;
        // The budget runs from the end of the previous Present, so it covers the whole frame: at
        // 60 frames a second it is about 16.7 ms, and a frame that took 10 ms sleeps for the other
        // 6.7.
        auto frameEnd = frameStart_
            + std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(1.0 / fps));
        if (std::chrono::steady_clock::now() < frameEnd)
            std::this_thread::sleep_until(frameEnd);
        // Restarting from the present moment means a late frame is not made up for by shorter ones
        // after it.
        frameStart_ = std::chrono::steady_clock::now();
    }

    double FrameDelta() override
    {
        auto now = std::chrono::steady_clock::now();
        double dt = std::chrono::duration<double>(now - last_).count();
        // Stored before the substitution below, so a stall is dropped and not counted again in the
        // next frame. After 0.3 s the result is options_.frameTime, while 0.2 s is returned
        // unchanged.
        last_ = now;
        // The first frame and frames after a stall count as one ordinary frame.
        if (framesRun_ == 0 || dt > 0.25)
            dt = options_.frameTime;
        return dt;
    }

private:
    void UpdateSize()
    {
        window_->DrawableSize(drawWidth_, drawHeight_);
        int windowWidth = 0, windowHeight = 0;
        SDL_GetWindowSize(window_->Handle(), &windowWidth, &windowHeight);
        // Mouse events come in window units and drawing is in pixels, which can differ on
        // high-density displays, so the router needs both sizes.
        pointers_.SetScreen(windowWidth, windowHeight, drawWidth_, drawHeight_);
        runtime_->app().screenWidth = drawWidth_;
        runtime_->app().screenHeight = drawHeight_;
    }

    std::unique_ptr<GlWindow> window_;
    std::chrono::steady_clock::time_point last_;
    std::chrono::steady_clock::time_point frameStart_ = std::chrono::steady_clock::now();
    PointerRouter pointers_;
};

} // namespace

std::unique_ptr<Host> CreateHost(HostOptions options)
{
    if (options.headless)
        return std::make_unique<HeadlessHost>(std::move(options));
    GlWindowOptions windowOptions;
    windowOptions.width = options.width;
    windowOptions.height = options.height;
    windowOptions.context = options.gles ? GlContextKind::Es : GlContextKind::Desktop;
    std::string error;
    auto window = GlWindow::Create(windowOptions, &error);
    if (!window) {
        Log::Error("Cannot open the game window: " + error);
        return nullptr;
    }
    // OpenGL calls need a current context, so the window comes first. If this step fails, the
    // window is released by its owner on return.
    auto device = GlRenderDevice::Create(&error);
    if (!device) {
        Log::Error("Cannot start OpenGL rendering: " + error);
        return nullptr;
    }
    return std::make_unique<DesktopHost>(std::move(options), std::move(window), std::move(device));
}

} // namespace Engine
