// The water under the track: a ripple and a splash wherever something falls in, on the
// surface (the top of the trigger volume on this object), and a splash sound (one per frame
// however many fall in together).
#pragma once

#include "platform/engine/Component.h"

#include <cstdint>

class Map_WaterTrigger : public Engine::Behaviour {
public:
    // Sent to whatever has fallen in.
    static constexpr const char* FellInMessage = "OnFellInWater";

    void Awake() override;
    // The top of this object's box trigger in the world; `fallback` without one.
    [[nodiscard]] float SurfaceHeight(float fallback) const;

private:
    int64_t splashFrame_ = -1;
};
