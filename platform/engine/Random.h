// The one shared, seedable random generator of the engine.
#pragma once

#include "platform/math/Vector.h"

#include <cstdint>
#include <random>

namespace Engine {

class RandomState {
public:
    explicit RandomState(uint32_t seed = 5489u)
        : engine_(seed)
    {
    }
    void Seed(uint32_t seed) { engine_.seed(seed); }
    std::mt19937& engine() { return engine_; }

private:
    std::mt19937 engine_;
};

// Numbers from a generator that are the same on every platform for the same seed. The
// standard library's distributions are not: each implementation maps the generator's
// output its own way, so a seeded run would differ between the desktop and the web build.
namespace Uniform {
// [min, max], both included (max < min gives min).
int64_t Int(std::mt19937& generator, int64_t min, int64_t max);
// [0, 1), from 53 bits of two draws.
double Unit(std::mt19937& generator);
// [0, 1], both included, from one draw.
float UnitClosed(std::mt19937& generator);
// [min, max) for reals.
inline float Float(std::mt19937& generator, float min, float max)
{
    return min + (max - min) * static_cast<float>(Unit(generator));
}
} // namespace Uniform

class Random {
public:
    static void InitState(uint32_t seed);
    // [min, max) for integers (max <= min returns min); [min, max] for floats.
    static int Range(int min, int max);
    static float Range(float min, float max);
    static float value(); // [0, 1]
    static Vector2 insideUnitCircle();
    static Vector3 insideUnitSphere();
    static Vector3 onUnitSphere();
    static std::mt19937& Engine();
};

} // namespace Engine
