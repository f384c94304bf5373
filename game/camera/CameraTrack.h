// Flies its object through a fixed list of world points, and back to the start if asked.
#pragma once

#include "platform/engine/Component.h"
#include "platform/math/Vector.h"

#include <functional>
#include <vector>

class CameraTrack : public Engine::Behaviour {
public:
    bool autoBegin = true;
    bool isBack = true;
    float time = 1.0f;
    std::function<void()> startEvent;
    std::function<void()> endEvent;
    std::vector<Engine::Vector3> trackData;
    Engine::Vector3 offset { 0.0f };

    void Start() override;
    void Begin() { Begin(nullptr); }
    void Begin(std::function<void()> _callback);
};
