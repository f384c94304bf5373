// Poisson-disc sampling of a rectangle (grid-accelerated dart throwing from active points):
// lays out stand points that keep a minimum distance from each other.
#pragma once

#include "platform/math/Vector.h"

#include <cstdint>
#include <vector>

namespace Tern::Lerp {

class FastPoissonTools {
public:
    FastPoissonTools() = delete;

    // Points in [0, width) x [0, height), pairwise at least r apart, in the order they were
    // accepted; k candidates are tried around each active point before it retires. The
    // engine's shared random generator is reseeded with seed first, so one seed always gives
    // one list, and every later draw elsewhere follows from that seed too. Non-positive or
    // non-finite sizes or r give an empty list (with a log line).
    [[nodiscard]] static std::vector<Engine::Vector2> Sample2D(
        int32_t seed, float width, float height, float r, int32_t k);
    // Same, seeded with the wall clock's tick count truncated to 32 bits.
    [[nodiscard]] static std::vector<Engine::Vector2> Sample2D(float width, float height, float r, int32_t k);
};

} // namespace Tern::Lerp
