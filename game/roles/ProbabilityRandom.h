// A weighted random index: weight w of index i puts i into w slots of a lookup table, and
// a draw reads a uniform slot among the filled ones.
#pragma once

#include <cstdint>
#include <vector>

class ProbabilityRandom {
public:
    std::vector<int32_t> ProbabilityData;
    int32_t len = 0;

    ProbabilityRandom(const std::vector<int32_t>& Probability, int32_t max);
    // Weights beyond the table are cut off with a log line; negative weights count as 0.
    void ChangeProbability(const std::vector<int32_t>& Probability);
    // 0 when no weight is set.
    [[nodiscard]] int32_t Random() const;
};
