// Haptic feedback devices: the seven feedback kinds a phone's haptics library offers,
// a device interface with a null, a recording and an SDL game-controller backend, and
// the per-runtime service through which the framework plays feedback. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace Engine {

// Values are fixed: saved data and scene settings store them as integers.
enum class HapticTypes : int32_t {
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
};

inline constexpr int kHapticTypesCount = 7;

[[nodiscard]] std::string_view ToString(HapticTypes type);

// A feedback backend. Initialize/Release bracket a session (the framework's haptics
// controller opens one when it is created and closes it when destroyed); Play outside
// a session is allowed and opens whatever the backend needs on demand.
class IHapticsDevice {
public:
    virtual ~IHapticsDevice() = default;
    [[nodiscard]] virtual std::string_view Name() const = 0;
    virtual void Initialize() = 0;
    virtual void Release() = 0;
    // Fire and forget: an unknown kind or a missing actuator does nothing.
    virtual void Play(HapticTypes type) = 0;
};

class NullHapticsDevice final : public IHapticsDevice {
public:
    [[nodiscard]] std::string_view Name() const override { return "null"; }
    void Initialize() override { }
    void Release() override { }
    void Play(HapticTypes) override { }
};

// Keeps every call for tests to inspect.
class RecordingHapticsDevice final : public IHapticsDevice {
public:
    [[nodiscard]] std::string_view Name() const override { return "recording"; }
    void Initialize() override { ++initializeCount; }
    void Release() override { ++releaseCount; }
    void Play(HapticTypes type) override { played.push_back(type); }

    std::vector<HapticTypes> played;
    int initializeCount = 0;
    int releaseCount = 0;
};

// Rumbles the first attached SDL game controller. The SDL game-controller subsystem is
// started on the first Play, not before, and needs no display; with no controller
// attached Play does nothing. A controller plugged in later is picked up on the next
// Play. If SDL cannot start the subsystem, the device stays silent (logged once).
class SdlHapticsDevice final : public IHapticsDevice {
public:
    SdlHapticsDevice();
    ~SdlHapticsDevice() override;
    SdlHapticsDevice(const SdlHapticsDevice&) = delete;
    SdlHapticsDevice& operator=(const SdlHapticsDevice&) = delete;

    [[nodiscard]] std::string_view Name() const override { return "sdl-gamecontroller"; }
    void Initialize() override;
    // Closes the controller and stops the subsystem; a later Play starts it again.
    void Release() override;
    void Play(HapticTypes type) override;

    // The rumble a kind maps to: motor strengths 0..65535 and duration.
    struct Rumble {
        uint16_t lowFrequency;
        uint16_t highFrequency;
        uint32_t milliseconds;
    };
    [[nodiscard]] static Rumble RumbleFor(HapticTypes type);

private:
    struct State;
    std::unique_ptr<State> state_;
};

// The haptics backend of one runtime: Runtime::Current()->Service<HapticsService>().
// Starts with the SDL game-controller device (silent without a controller); tests and
// hosts replace it with SetDevice.
class HapticsService {
public:
    HapticsService();
    ~HapticsService();
    HapticsService(const HapticsService&) = delete;
    HapticsService& operator=(const HapticsService&) = delete;

    // Replaces the device; an open session moves over (the old device is released, the
    // new one initialised). A null device is replaced by the null backend.
    void SetDevice(std::unique_ptr<IHapticsDevice> device);
    [[nodiscard]] IHapticsDevice& device() { return *device_; }

    // Sessions nest: the device is initialised by the first Initialize and released by
    // the matching last Release; unbalanced Releases are ignored.
    void Initialize();
    void Release();
    [[nodiscard]] bool initialized() const { return sessions_ > 0; }

    void Play(HapticTypes type) { device_->Play(type); }

private:
    std::unique_ptr<IHapticsDevice> device_;
    int sessions_ = 0;
};

// The service of the current runtime, or null when no runtime exists.
[[nodiscard]] HapticsService* CurrentHaptics();

} // namespace Engine
