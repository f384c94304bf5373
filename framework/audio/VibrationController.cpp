// Throttled haptic impacts through the runtime's haptics service.
#include "framework/audio/VibrationController.h"

#include "platform/engine/Time.h"
#include "platform/sdk/Haptics.h"

namespace TernFramework::Core {

VibrationController::~VibrationController()
{
    if (instance == this)
        instance = nullptr;
}

void VibrationController::Awake()
{
    instance = this;
    vibrate = true;
    if (Engine::HapticsService* haptics = Engine::CurrentHaptics()) {
        haptics->Initialize();
        sessionOpen_ = true;
    }
}

void VibrationController::OnDestroy()
{
    if (!sessionOpen_)
        return;
    sessionOpen_ = false;
    if (Engine::HapticsService* haptics = Engine::CurrentHaptics())
        haptics->Release();
}

void VibrationController::Impact(HapticTypes _type)
{
    if (!vibrate)
        return;
    // Real time: a slowed or paused game must not change how often the phone buzzes.
    const float now = Engine::Time::realtimeSinceStartup();
    if (now - timestamp < delay)
        return;
    timestamp = now;
    if (Engine::HapticsService* haptics = Engine::CurrentHaptics())
        haptics->Play(_type);
}

} // namespace TernFramework::Core
