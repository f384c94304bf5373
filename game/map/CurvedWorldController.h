// The curved-world bend of the level: the track bends away with distance from the camera,
// by one value per axis that the end chunk tweens flat. Every frame the controller hands
// its values to the renderer as the scene's world bend (Engine::RenderSettings), which
// every camera drawing to the screen applies in its world shaders.
#pragma once

#include "platform/engine/Component.h"

class CurvedWorldController : public Engine::Behaviour {
public:
    // Bend per unit of distance squared, sideways (to the camera's right) and downwards.
    float bendHorizontalSize = 0.0f;
    float bendVerticalSize = 0.0f;
    // Distance from the camera where the bend begins.
    float bendPivotDistance = 0.0f;

    // After the frame's tweens, so a tweened value shows in the frame that set it.
    void LateUpdate() override;
    // A controller that goes leaves the world flat.
    void OnDisable() override;
};
