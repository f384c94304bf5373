// Fog distances of the current scene's render settings.
#include "framework/lerp/TernLerpFog.h"

#include "platform/graphics/Camera.h"

#include <algorithm>

namespace Tern::Lerp {

void TernLerpFog::_Lerp(float _per)
{
    const float p = std::clamp(_per, 0.0f, 1.0f);
    Engine::RenderSettings& settings = Engine::RenderSettings::Current();
    settings.fogStartDistance = start_left + p * (start_right - start_left);
    settings.fogEndDistance = end_left + p * (end_right - end_left);
}

} // namespace Tern::Lerp
