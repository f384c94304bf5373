// Shake swings: each swing heads roughly away from the previous one, turned off the opposite
// direction by up to `randomness` degrees, so the motion jitters instead of drifting.
#include "platform/tween/ShakeTween.h"

#include "platform/engine/Random.h"
#include "platform/math/Quaternion.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// Drawing the height h evenly along the axis, rather than a polar angle, spreads directions evenly
// over the sphere: h = 0.6 gives a circle of radius 0.8.
Vector3 RandomUnitVector(std::mt19937& random)
{
    const float h = Uniform::Float(random, -1.0f, 1.0f);
    const float a = Uniform::Float(random, 0.0f, 6.2831853f);
    const float r = std::sqrt(std::max(0.0f, 1.0f - h * h));
    return Vector3 { r * std::cos(a), r * std::sin(a), h };
}

// `base` turned by an angle drawn from 0..maxDegrees about a random axis across it.
Vector3 Deviate(const Vector3& base, float maxDegrees, std::mt19937& random)
{
    if (maxDegrees <= 0.0f)
        return base;
    Vector3 axis = glm::cross(base, RandomUnitVector(random));
    // The cross product vanishes when the random vector is nearly parallel to `base`. The fallback
    // takes a coordinate axis well away from `base`, so normalize never divides by zero.
    if (glm::dot(axis, axis) < 1e-8f)
        axis = glm::cross(base, std::abs(base.x) < 0.9f ? Vector3 { 1, 0, 0 } : Vector3 { 0, 1, 0 });
    const float degrees = Uniform::Float(random, 0.0f, std::min(maxDegrees, 180.0f));
    return AngleAxis(degrees, glm::normalize(axis)) * base;
}

} // namespace

ShakeTween::ShakeTween(
    Getter getter, Setter setter, float duration, const ShakeSettings& settings, std::mt19937& random)
    : TweenSetters(duration)
    , getter_(std::move(getter))
    , setter_(std::move(setter))
{
    SetDefaultEase(Ease::Linear);
    // Number of segments, not points: vibrato 10 over 0.5 s gives 5 segments and 6 points. At
    // least 2 leaves one real swing between the two zero ends.
    const int count
        = std::max(2, static_cast<int>(std::lround(std::max(0, settings.vibrato) * std::max(0.0f, duration))));
    swings_.reserve(static_cast<size_t>(count + 1));
    swings_.push_back(Vector3 { 0.0f });
    Vector3 direction = RandomUnitVector(random);
    for (int i = 1; i < count; ++i) {
        direction = glm::normalize(Deviate(-direction, settings.randomness, random));
        // With count 5 the amplitudes run 0.8, 0.6, 0.4, 0.2, then the closing zero.
        const float amplitude = settings.fadeOut ? static_cast<float>(count - i) / count : 1.0f;
        Vector3 offset = direction * settings.strength * amplitude;
        if (settings.snapping)
            offset = glm::round(offset);
        swings_.push_back(offset);
    }
    swings_.push_back(Vector3 { 0.0f });
}

void ShakeTween::Startup()
{
    // Read once here, so every later step offsets from the same origin instead of accumulating.
    origin_ = getter_();
}

void ShakeTween::Apply(float, float eased, int, bool)
{
    const int segments = static_cast<int>(swings_.size()) - 1;
    const float at = std::clamp(eased, 0.0f, 1.0f) * segments;
    // Capping the index keeps index + 1 valid at the end: with 5 segments, eased 1 gives index 4
    // and within 1, which lands on the final zero offset.
    const int index = std::min(static_cast<int>(at), segments - 1);
    const float within = at - static_cast<float>(index);
    const Vector3& a = swings_[static_cast<size_t>(index)];
    const Vector3& b = swings_[static_cast<size_t>(index + 1)];
    setter_(origin_ + a * (1.0f - within) + b * within);
}

void ShakeTween::ReleaseClosures()
{
    Tweener::ReleaseClosures();
    getter_ = nullptr;
    setter_ = nullptr;
}

} // namespace Engine
