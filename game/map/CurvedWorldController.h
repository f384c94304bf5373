// The curved-world bend of the level: the track bends away with distance from the camera,
// by one value per axis that the end chunk tweens flat. The renderer reads it from here.
#pragma once

#include "platform/engine/Component.h"

class CurvedWorldController : public Engine::Behaviour {
public:
    // Bend per unit of distance squared, sideways and downwards.
    float bendHorizontalSize = 0.0f;
    float bendVerticalSize = 0.0f;
    // Distance from the camera where the bend begins.
    float bendPivotDistance = 0.0f;
};
