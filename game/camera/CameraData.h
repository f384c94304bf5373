// One camera set-up: offset from the follow target, rotation and field of view.
#pragma once

#include "platform/math/Vector.h"

class CameraData {
public:
    Engine::Vector3 position { 0.0f }; // offset from the follow target
    Engine::Vector3 rotation { 0.0f }; // local Euler angles, degrees
    float fieldOfView = 60.0f;
};
