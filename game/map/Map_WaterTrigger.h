// The water under the track: a ripple wherever something falls in.
#pragma once

#include "platform/engine/Component.h"

class Map_WaterTrigger : public Engine::Behaviour {
public:
    void Awake() override;
};
