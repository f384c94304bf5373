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
