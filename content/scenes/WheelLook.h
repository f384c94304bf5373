// The screens' living parts: the lottery wheel's faces that stay upright as it turns, its
// pointer that flicks at each sector it passes, the winning sector lit up when it stops,
// and the slow turn of the rays behind a win or a prize.
#pragma once

#include "platform/engine/Component.h"

#include <array>

namespace Engine {
class Graphic;
class Image;
class Transform;
} // namespace Engine
class UIGameLototer_Rotate;

namespace Content {

// Holds its object level on screen whatever its parents' turn.
class KeepUpright : public Engine::Behaviour {
public:
    void LateUpdate() override;
};

// Flicks the pointer back at every sector edge passing under it, settling in a blink.
class PointerTicker : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Transform> wheel;
    float flick = 24.0f; // degrees at the passing edge

    void LateUpdate() override;

private:
    int edge_ = 0;
    bool started_ = false;
    float kick_ = 0;
};

// When the wheel stops: the winning sector's light and face pulse for a moment.
class WheelWinPulse : public Engine::Behaviour {
public:
    Engine::Ref<UIGameLototer_Rotate> rotate;
    Engine::Ref<Engine::Image> light; // a wedge over the wheel, turned to the sector
    std::array<Engine::Ref<Engine::Transform>, 6> faces;
    float length = 0.9f; // seconds

    void LateUpdate() override;

private:
    int lastStatus_ = 0;
    float left_ = 0;
    int sector_ = 0;
};

// Turns its object steadily about the screen's axis (a burst of rays behind a prize).
class SlowSpin : public Engine::Behaviour {
public:
    float degreesPerSecond = 15.0f;
    void LateUpdate() override;

private:
    float angle_ = 0;
};

// Grows its object in with a little overshoot each time it is shown.
class PopIn : public Engine::Behaviour {
public:
    float length = 0.45f; // seconds
    void OnEnable() override;
    void LateUpdate() override;

private:
    float time_ = 0;
};

// Shows its text only while another picture is shown (a prize line with its picture).
class FollowAlphaOf : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Graphic> source;
    void LateUpdate() override;
};

} // namespace Content
