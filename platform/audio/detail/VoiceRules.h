// Value rules every backend applies the same way, so a headless run and a real one agree.
#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"

#include <algorithm>
#include <cmath>

namespace Engine::detail {

inline float ClampVolume(float v)
{
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
}
inline float ClampPitch(float p)
{
    return std::isfinite(p) ? std::clamp(p, 0.0f, IAudioDevice::kMaxPitch) : 1.0f;
}
inline float ClampGain(float g)
{
    return std::isfinite(g) ? std::max(g, 0.0f) : 0.0f;
}

// A start time inside the clip: at least 0, and before its last sample.
inline double ClampStartTime(const AudioClip& clip, float t)
{
    if (!std::isfinite(t) || t <= 0)
        return 0;
    const double last = static_cast<double>(clip.frameCount() - 1) / clip.sampleRate();
    return std::min(static_cast<double>(t), std::max(last, 0.0));
}

} // namespace Engine::detail
