// Haptics backends and the per-runtime haptics service.
#include "platform/sdk/Haptics.h"

#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <SDL.h>
#endif

#include <string>

namespace Engine {

std::string_view ToString(HapticTypes type)
{
    switch (type) {
    case HapticTypes::Selection:
        return "Selection";
    case HapticTypes::Success:
        return "Success";
    case HapticTypes::Warning:
        return "Warning";
    case HapticTypes::Failure:
        return "Failure";
    case HapticTypes::LightImpact:
        return "LightImpact";
    case HapticTypes::MediumImpact:
        return "MediumImpact";
    case HapticTypes::HeavyImpact:
        return "HeavyImpact";
    }
    return "Unknown";
}

// ---------------------------------------------------------------------------------
// SDL game controller

#ifdef __EMSCRIPTEN__
// In a browser the phone's own vibration motor, where the page may use it.
struct SdlHapticsDevice::State { };

SdlHapticsDevice::SdlHapticsDevice()
    : state_(std::make_unique<State>())
{
}

SdlHapticsDevice::~SdlHapticsDevice() = default;

void SdlHapticsDevice::Initialize() { }

void SdlHapticsDevice::Release() { }
#else
struct SdlHapticsDevice::State {
    bool started = false; // we hold a reference on the game-controller subsystem
    bool startFailed = false; // do not retry (and log) on every Play
    SDL_GameController* controller = nullptr;
};

SdlHapticsDevice::SdlHapticsDevice()
    : state_(std::make_unique<State>())
{
}

SdlHapticsDevice::~SdlHapticsDevice()
{
    Release();
}

void SdlHapticsDevice::Initialize()
{
    // Starting SDL here would cost every session a joystick scan even on machines that
    // never rumble; the first Play starts it instead.
    state_->startFailed = false;
}

void SdlHapticsDevice::Release()
{
    if (state_->controller) {
        SDL_GameControllerClose(state_->controller);
        state_->controller = nullptr;
    }
    if (state_->started) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        state_->started = false;
    }
}

#endif

SdlHapticsDevice::Rumble SdlHapticsDevice::RumbleFor(HapticTypes type)
{
    // Short, distinct buzzes: the kinds differ by strength and length, as a phone's
    // taptic patterns would on a single actuator.
    switch (type) {
    case HapticTypes::Selection:
        return { 0x0000, 0x3000, 20 };
    case HapticTypes::Success:
        return { 0x4000, 0x9000, 120 };
    case HapticTypes::Warning:
        return { 0x7000, 0x7000, 150 };
    case HapticTypes::Failure:
        return { 0xC000, 0x5000, 250 };
    case HapticTypes::LightImpact:
        return { 0x2000, 0x4000, 40 };
    case HapticTypes::MediumImpact:
        return { 0x5000, 0x8000, 60 };
    case HapticTypes::HeavyImpact:
        return { 0xC000, 0xC000, 90 };
    }
    return { 0, 0, 0 };
}

#ifdef __EMSCRIPTEN__
void SdlHapticsDevice::Play(HapticTypes type)
{
    const Rumble rumble = RumbleFor(type);
    if (rumble.milliseconds == 0)
        return;
    // clang-format off
    EM_ASM({
        if (navigator.vibrate && navigator.userActivation && navigator.userActivation.hasBeenActive)
            navigator.vibrate($0);
    }, rumble.milliseconds);
    // clang-format on
}
#else
void SdlHapticsDevice::Play(HapticTypes type)
{
    Rumble rumble = RumbleFor(type);
    if (rumble.milliseconds == 0)
        return;
    State& s = *state_;
    if (!s.started) {
        if (s.startFailed)
            return;
        // Joystick events must not wait for a window's event loop: a headless run has none.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
            s.startFailed = true;
            Log::Warning(std::string("Haptics: no game-controller support: ") + SDL_GetError());
            return;
        }
        s.started = true;
    }
    // Without an event loop nobody else notices controllers being plugged in or out.
    SDL_GameControllerUpdate();
    if (s.controller && !SDL_GameControllerGetAttached(s.controller)) {
        SDL_GameControllerClose(s.controller);
        s.controller = nullptr;
    }
    if (!s.controller) {
        for (int i = 0, n = SDL_NumJoysticks(); i < n && !s.controller; ++i)
            if (SDL_IsGameController(i))
                s.controller = SDL_GameControllerOpen(i);
        if (!s.controller)
            return;
    }
    // A controller without motors reports an error; that is not worth a log line per tap.
    (void)SDL_GameControllerRumble(s.controller, rumble.lowFrequency, rumble.highFrequency, rumble.milliseconds);
}
#endif

// ---------------------------------------------------------------------------------
// Service

HapticsService::HapticsService()
    : device_(std::make_unique<SdlHapticsDevice>())
{
}

HapticsService::~HapticsService()
{
    if (sessions_ > 0)
        device_->Release();
}

void HapticsService::SetDevice(std::unique_ptr<IHapticsDevice> device)
{
    if (!device)
        device = std::make_unique<NullHapticsDevice>();
    if (sessions_ > 0)
        device_->Release();
    device_ = std::move(device);
    if (sessions_ > 0)
        device_->Initialize();
}

void HapticsService::Initialize()
{
    if (sessions_++ == 0)
        device_->Initialize();
}

void HapticsService::Release()
{
    if (sessions_ == 0)
        return;
    if (--sessions_ == 0)
        device_->Release();
}

HapticsService* CurrentHaptics()
{
    Runtime* runtime = Runtime::Current();
    return runtime ? &runtime->Service<HapticsService>() : nullptr;
}

} // namespace Engine
