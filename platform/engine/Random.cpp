/*
 * Draws from the running runtime's one generator, so a seed fixes the results as long as the same
 * calls follow in the same order.
 */
#include "platform/engine/Random.h"

#include "platform/engine/Runtime.h"
#include "platform/engine/detail/RuntimeAccess.h"

#include <cmath>

namespace Engine {
namespace {
std::mt19937& E()
{
    if (Runtime* rt = detail::RequireRuntime("Random"))
        return rt->random().engine();
    // Misuse: a fresh default sequence each time.
    static RandomState fallback;
    fallback = RandomState {};
    return fallback.engine();
}
} // namespace

void Random::InitState(uint32_t seed)
{
    E().seed(seed);
}

int Random::Range(int min, int max)
{
    if (max <= min)
        return min;
    return std::uniform_int_distribution<int>(min, max - 1)(E());
}

float Random::Range(float min, float max)
{
    if (max < min)
        std::swap(min, max);
    return min + (max - min) * value();
}

float Random::value()
{
    // The distribution excludes its upper bound, so the next float above 1 is passed to make 1
    // itself possible.
    return std::uniform_real_distribution<float>(0.0f, std::nextafter(1.0f, 2.0f))(E());
}

Vector2 Random::insideUnitCircle()
{
    float angle = Range(0.0f, 6.2831853f);
    // Area grows with the square of the radius, so the root spreads points evenly instead of
    // crowding the centre.
    float r = std::sqrt(value());
    return { r * std::cos(angle), r * std::sin(angle) };
}

Vector3 Random::onUnitSphere()
{
    float z = Range(-1.0f, 1.0f);
    float angle = Range(0.0f, 6.2831853f);
    float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return { r * std::cos(angle), r * std::sin(angle), z };
}

Vector3 Random::insideUnitSphere()
{
    // Volume grows with the cube of the radius, hence the cube root.
    return onUnitSphere() * std::cbrt(value());
}

std::mt19937& Random::Engine()
{
    return E();
}

} // namespace Engine
