// Short haptic feedback for the game, throttled so that bursts of events (several rivals
// arriving in one frame) give one buzz, and switched off by the player's shake setting.
#pragma once

#include "framework/audio/HapticTypes.h"
#include "platform/engine/Component.h"

namespace TernFramework::Core {

// The game expects exactly one, reached through `instance`. It plays through the
// current runtime's haptics service (Engine::HapticsService), whose device it opens in
// Awake and releases in OnDestroy.
class VibrationController : public Engine::Behaviour {
public:
    // Set in Awake; cleared when this controller goes.
    static inline VibrationController* instance = nullptr;

    // The shake setting (haptics on). The game loads and saves it as "ShakeSetting".
    bool vibrate = true;
    // Minimum real time between two impacts, in seconds.
    float delay = 0.15f;
    // Real time of the last impact played, in seconds.
    float timestamp = -10.0f;

    ~VibrationController() override;

    void Awake() override;
    void OnDestroy() override;

    // Plays `_type` unless haptics are off or the last impact was less than `delay` real
    // seconds ago; a throttled request is dropped, not queued.
    void Impact(HapticTypes _type = HapticTypes::LightImpact);

private:
    bool sessionOpen_ = false;
};

} // namespace TernFramework::Core
