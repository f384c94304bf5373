/*
 * Turns raw 32-bit draws of a std::mt19937 into ranges, unit values and points. The Random calls
 * share the engine that E() takes from the current Runtime, so each draw shifts the later results,
 * and a seeded run repeats only while the number and order of draws stay the same.
 */
#include "platform/engine/Random.h"

#include "platform/engine/Runtime.h"
#include "platform/engine/detail/RuntimeAccess.h"

#include <cmath>

namespace Engine {

int64_t Uniform::Int(std::mt19937& g, int64_t min, int64_t max)
{
    if (max <= min)
        return min;
    // Unsigned arithmetic avoids signed overflow; the full int64 range wraps to a span of 0. For 1
    // to 6 the span is 6, and a draw of 2^31 gives offset 3, so 4.
    const uint64_t span = static_cast<uint64_t>(max) - static_cast<uint64_t>(min) + 1;
    uint64_t offset = 0;
    if (span != 0 && span <= (uint64_t { 1 } << 32)) {
        // Scaled, not taken modulo: one draw, and the same mapping everywhere.
        offset = (static_cast<uint64_t>(g()) * span) >> 32;
    } else {
        const uint64_t wide = (static_cast<uint64_t>(g()) << 32) | static_cast<uint64_t>(g());
        offset = span == 0 ? wide : wide % span;
    }
    return static_cast<int64_t>(static_cast<uint64_t>(min) + offset);
}

double Uniform::Unit(std::mt19937& g)
{
    // Together they form a 53-bit integer, which a double holds exactly, so the result stays below
    // 1.
    const uint64_t high = g() >> 5; // 27 bits
    const uint64_t low = g() >> 6; // 26 bits
    return static_cast<double>((high << 26) | low) * (1.0 / 9007199254740992.0);
}

float Uniform::UnitClosed(std::mt19937& g)
{
    return static_cast<float>(static_cast<double>(g()) / 4294967295.0);
}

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
    return static_cast<int>(Uniform::Int(E(), min, static_cast<int64_t>(max) - 1));
}

float Random::Range(float min, float max)
{
    if (max < min)
        std::swap(min, max);
    return min + (max - min) * value();
}

float Random::value()
{
    return Uniform::UnitClosed(E());
}

Vector2 Random::insideUnitCircle()
{
    float angle = Range(0.0f, 6.2831853f);
    // Area grows with the square of the radius; without the root, points would crowd the centre.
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
    return onUnitSphere() * std::cbrt(value());
}

std::mt19937& Random::Engine()
{
    return E();
}

} // namespace Engine
