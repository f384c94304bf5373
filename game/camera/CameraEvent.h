// Shakes the main camera on the bus command "Shake" (channel Msg_Camera) for Duration
// seconds; the event's ParamsFloat, when above 0, is the strength in world units, else
// DefaultStrength.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace Engine {
class Camera;
}

namespace Tern::Game {

class CameraEvent : public Engine::Behaviour {
public:
    static constexpr float Duration = 0.5f;
    static constexpr float DefaultStrength = 1.0f;

    Engine::Ref<Engine::Camera> camera;

    void Awake() override;
    void OnDestroy() override;

private:
    bool observing_ = false;
};

} // namespace Tern::Game
