// The web host: the page's canvas with a WebGL 2 context (OpenGL ES 3.0, the render
// device's ES path), sized to the canvas's box at the device pixel ratio. Touches and the
// mouse become pointers through the same PointerRouter as on the desktop (the first
// contact is pointer 0); the page going hidden pauses the app and its coming back resumes
// it; the frame time is read from the page's clock; the page's frame loop drives frames.
// Browsers refuse to start sound before the player touches the page, so the first touch
// (or click or key) resumes the audio context.
#ifdef __EMSCRIPTEN__

#include "platform/host/Host.h"

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/engine/Log.h"
#include "platform/host/PointerRouter.h"
#include "platform/render/GlRenderDevice.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>

namespace Engine {
namespace {

constexpr const char* kCanvas = "#canvas";

// With fixed steps: how long the game may step in one of the page's frames, and how
// often a stepped frame is drawn.
constexpr double kStepBudgetMs = 25.0;
constexpr double kDrawEveryMs = 100.0;
double stepBudgetMs = 0; // 0: one game frame per page frame

// The page's events, queued between frames and handed to the input layer at the start of
// the next one, as the desktop host pumps SDL's queue.
struct PageEvent {
    enum Kind { MouseDown, MouseUp, MouseMove, FingerDown, FingerUp, FingerMove, Hidden, Shown, Resized } kind;
    int64_t finger = 0;
    float x = 0; // mouse: CSS pixels from the canvas's top-left; finger: 0..1 of the canvas
    float y = 0;
};

class WebHost final : public Host {
public:
    WebHost(HostOptions options, EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context, std::unique_ptr<GlRenderDevice> device)
        : Host(std::move(options))
        , context_(context)
    {
        render_ = std::move(device);
        audio_ = CreateAudioDevice(options_.realAudio);
        if (!audio_)
            audio_ = std::make_unique<NullAudioDevice>();
        AudioService::Of(*runtime_).SetDevice(audio_.get());
        if (options_.fixedSteps) {
            stepBudgetMs = kStepBudgetMs;
            deterministicLoads_ = true;
        }
        UpdateSize();
        Listen();
        last_ = emscripten_get_now();
    }

    ~WebHost() override
    {
        emscripten_set_touchstart_callback(kCanvas, nullptr, false, nullptr);
        emscripten_set_touchend_callback(kCanvas, nullptr, false, nullptr);
        emscripten_set_touchmove_callback(kCanvas, nullptr, false, nullptr);
        emscripten_set_touchcancel_callback(kCanvas, nullptr, false, nullptr);
        emscripten_set_mousedown_callback(kCanvas, nullptr, false, nullptr);
        emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, false, nullptr);
        emscripten_set_mousemove_callback(kCanvas, nullptr, false, nullptr);
        emscripten_set_visibilitychange_callback(nullptr, false, nullptr);
        emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, false, nullptr);
        runtime_.reset();
        render_.reset();
        emscripten_webgl_destroy_context(context_);
    }

protected:
    void PumpEvents() override
    {
        InputState& in = runtime_->input();
        while (!events_.empty()) {
            const PageEvent e = events_.front();
            events_.pop_front();
            switch (e.kind) {
            case PageEvent::MouseDown:
            case PageEvent::MouseUp:
                pointers_.MouseButton(e.kind == PageEvent::MouseDown, static_cast<int>(std::lround(e.x)),
                    static_cast<int>(std::lround(e.y)), in);
                break;
            case PageEvent::MouseMove:
                pointers_.MouseMotion(static_cast<int>(std::lround(e.x)), static_cast<int>(std::lround(e.y)), in);
                break;
            case PageEvent::FingerDown:
                pointers_.FingerDown(e.finger, e.x, e.y, in);
                break;
            case PageEvent::FingerUp:
                pointers_.FingerUp(e.finger, e.x, e.y, in);
                break;
            case PageEvent::FingerMove:
                pointers_.FingerMotion(e.finger, e.x, e.y, in);
                break;
            case PageEvent::Hidden:
                pointers_.ReleaseAll(in);
                ReportPause(true);
                break;
            case PageEvent::Shown:
                ReportPause(false);
                break;
            case PageEvent::Resized:
                UpdateSize();
                break;
            }
        }
    }

    void Present() override
    {
        // The page swaps on its own when the frame callback returns; it is only told
        // once that the game has drawn, to lift its loading cover.
        if (framesRun_ == 1) {
            // clang-format off
            EM_ASM({ if (Module.onFirstFrame) Module.onFirstFrame(); });
            // clang-format on
        }
    }

    void Draw() override
    {
        if (!options_.fixedSteps) {
            Host::Draw();
            return;
        }
        // Every frame is collected, as on the headless host; only some are drawn.
        const double now = emscripten_get_now();
        if (now - lastDraw_ >= kDrawEveryMs || framesRun_ == 0) {
            lastDraw_ = now;
            Host::Draw();
        } else {
            CollectOnly();
        }
    }

    double FrameDelta() override
    {
        if (options_.fixedSteps)
            return options_.frameTime;
        const double now = emscripten_get_now();
        double dt = (now - last_) / 1000.0;
        last_ = now;
        // The first frame, and frames after the page was in the background, count as one
        // ordinary frame.
        if (framesRun_ == 0 || dt > 0.25 || dt <= 0)
            dt = options_.frameTime;
        return dt;
    }

private:
    void UpdateSize()
    {
        double cssWidth = 0, cssHeight = 0;
        emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
        const double ratio = std::max(emscripten_get_device_pixel_ratio(), 1.0);
        cssWidth_ = std::max(cssWidth, 1.0);
        cssHeight_ = std::max(cssHeight, 1.0);
        drawWidth_ = std::max(1, static_cast<int>(std::lround(cssWidth_ * ratio)));
        drawHeight_ = std::max(1, static_cast<int>(std::lround(cssHeight_ * ratio)));
        if (options_.fixedSteps) {
            drawWidth_ = options_.width;
            drawHeight_ = options_.height;
        }
        emscripten_set_canvas_element_size(kCanvas, drawWidth_, drawHeight_);
        pointers_.SetScreen(static_cast<int>(std::lround(cssWidth_)), static_cast<int>(std::lround(cssHeight_)),
            drawWidth_, drawHeight_);
        runtime_->app().screenWidth = drawWidth_;
        runtime_->app().screenHeight = drawHeight_;
        Log::Info("Web host: canvas " + std::to_string(drawWidth_) + "x" + std::to_string(drawHeight_) + " pixels ("
            + std::to_string(static_cast<int>(cssWidth_)) + "x" + std::to_string(static_cast<int>(cssHeight_))
            + " CSS pixels at " + std::to_string(ratio) + ")");
    }

    void Listen()
    {
        emscripten_set_touchstart_callback(kCanvas, this, false, &WebHost::OnTouch);
        emscripten_set_touchend_callback(kCanvas, this, false, &WebHost::OnTouch);
        emscripten_set_touchmove_callback(kCanvas, this, false, &WebHost::OnTouch);
        emscripten_set_touchcancel_callback(kCanvas, this, false, &WebHost::OnTouch);
        emscripten_set_mousedown_callback(kCanvas, this, false, &WebHost::OnMouse);
        // A button let go outside the canvas still ends the press.
        emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, false, &WebHost::OnMouse);
        emscripten_set_mousemove_callback(kCanvas, this, false, &WebHost::OnMouse);
        emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, false, &WebHost::OnKey);
        emscripten_set_visibilitychange_callback(this, false, &WebHost::OnVisibility);
        emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, false, &WebHost::OnResize);
    }

    // Browsers start an audio context only from the player's own gesture.
    static void StartSound()
    {
        // clang-format off
        EM_ASM({
            if (typeof AL !== 'undefined' && AL.currentCtx && AL.currentCtx.audioCtx
                && AL.currentCtx.audioCtx.state !== 'running')
                AL.currentCtx.audioCtx.resume();
        });
        // clang-format on
    }

    static EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* user)
    {
        auto* host = static_cast<WebHost*>(user);
        StartSound();
        for (int i = 0; i < e->numTouches; ++i) {
            const EmscriptenTouchPoint& t = e->touches[i];
            if (!t.isChanged)
                continue;
            PageEvent event {};
            event.kind = type == EMSCRIPTEN_EVENT_TOUCHSTART ? PageEvent::FingerDown
                : type == EMSCRIPTEN_EVENT_TOUCHMOVE         ? PageEvent::FingerMove
                                                             : PageEvent::FingerUp;
            event.finger = t.identifier;
            event.x = static_cast<float>(t.targetX / host->cssWidth_);
            event.y = static_cast<float>(t.targetY / host->cssHeight_);
            host->events_.push_back(event);
        }
        // Handled: the browser makes no mouse events of its own from these touches, and
        // does not scroll or zoom the page under the game.
        return EM_TRUE;
    }

    static EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* user)
    {
        auto* host = static_cast<WebHost*>(user);
        if (type != EMSCRIPTEN_EVENT_MOUSEMOVE && e->button != 0)
            return EM_FALSE; // only the left button is a pointer
        if (type == EMSCRIPTEN_EVENT_MOUSEDOWN)
            StartSound();
        PageEvent event {};
        event.kind = type == EMSCRIPTEN_EVENT_MOUSEDOWN ? PageEvent::MouseDown
            : type == EMSCRIPTEN_EVENT_MOUSEUP          ? PageEvent::MouseUp
                                                        : PageEvent::MouseMove;
        event.x = static_cast<float>(e->targetX);
        event.y = static_cast<float>(e->targetY);
        host->events_.push_back(event);
        return EM_TRUE;
    }

    static EM_BOOL OnKey(int, const EmscriptenKeyboardEvent*, void*)
    {
        StartSound();
        return EM_FALSE;
    }

    static EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* user)
    {
        auto* host = static_cast<WebHost*>(user);
        host->events_.push_back({ e->hidden ? PageEvent::Hidden : PageEvent::Shown });
        return EM_FALSE;
    }

    static EM_BOOL OnResize(int, const EmscriptenUiEvent*, void* user)
    {
        static_cast<WebHost*>(user)->events_.push_back({ PageEvent::Resized });
        return EM_FALSE;
    }

    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_;
    double lastDraw_ = 0;
    std::deque<PageEvent> events_;
    PointerRouter pointers_;
    double last_ = 0;
    double cssWidth_ = 1;
    double cssHeight_ = 1;
};

struct PageLoop {
    std::function<bool()> frame;
    std::function<int()> finished;
};

void RunPageFrame(void* user)
{
    auto* loop = static_cast<PageLoop*>(user);
    const double start = emscripten_get_now();
    bool more = loop->frame();
    while (more && stepBudgetMs > 0 && emscripten_get_now() - start < stepBudgetMs)
        more = loop->frame();
    if (more)
        return;
    emscripten_cancel_main_loop();
    const int code = loop->finished();
    std::fflush(stdout);
    std::fflush(stderr);
    // clang-format off
    EM_ASM({
        console.log('quiz-bridge exited with status ' + $0);
        if (Module.onGameExit)
            Module.onGameExit($0);
    }, code);
    // clang-format on
}

} // namespace

int Host::Loop(std::function<bool()> frame, std::function<int()> finished)
{
    // Lives as long as the page: the frame loop outlasts every caller's stack.
    auto* loop = new PageLoop { std::move(frame), std::move(finished) };
    // Not "simulating an infinite loop": that unwinds the caller's stack by a throw, and
    // with WebAssembly exceptions the caller's destructors would run on the way.
    emscripten_set_main_loop_arg(&RunPageFrame, loop, 0, false);
    return 0;
}

std::unique_ptr<Host> CreateHost(HostOptions options)
{
    if (options.headless)
        return std::make_unique<HeadlessHost>(std::move(options));
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = false;
    attributes.depth = true;
    attributes.stencil = true;
    // As the desktop window: no multisampling. The drawing buffer is not kept after the
    // page shows it (cheaper); screenshots read it within the frame, before that.
    attributes.antialias = false;
    attributes.preserveDrawingBuffer = false;
    attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(kCanvas, &attributes);
    if (context <= 0) {
        Log::Error("Cannot start WebGL 2 on the page's canvas (error " + std::to_string(context) + ")");
        return nullptr;
    }
    emscripten_webgl_make_context_current(context);
    std::string error;
    auto device = GlRenderDevice::Create(&error);
    if (!device) {
        Log::Error("Cannot start WebGL 2 rendering: " + error);
        emscripten_webgl_destroy_context(context);
        return nullptr;
    }
    return std::make_unique<WebHost>(std::move(options), context, std::move(device));
}

} // namespace Engine

#endif
