// Fog target: the scene fog's start and end distances, each between two values.
#pragma once

#include "framework/lerp/TernLerpBase.h"

namespace Tern::Lerp {

class TernLerpFog : public TernLerpBase {
public:
    float start_left = 0.0f; // start distance at progress 0
    float start_right = 0.0f; // start distance at progress 1
    float end_left = 0.0f;
    float end_right = 0.0f;

    // Progress clamped to 0..1; writes the current runtime's render settings.
    void _Lerp(float _per) override;
};

} // namespace Tern::Lerp
