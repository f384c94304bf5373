// Shakes the main camera on the bus command "Shake".
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace Engine {
class Camera;
}

namespace Tern::Game {

class CameraEvent : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Camera> camera;

    void Awake() override;
    void OnDestroy() override;

private:
    bool observing_ = false;
};

} // namespace Tern::Game
