// The water under the track: a ripple wherever something falls in, and a splash sound
// (one per frame however many fall in together).
#pragma once

#include "platform/engine/Component.h"

#include <cstdint>

class Map_WaterTrigger : public Engine::Behaviour {
public:
    void Awake() override;

private:
    int64_t splashFrame_ = -1;
};
