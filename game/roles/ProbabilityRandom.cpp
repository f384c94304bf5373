/*
 * Fills the weighted index table and draws from it; slots from len onward hold stale values that a
 * draw does not reach.
 */
#include "game/roles/ProbabilityRandom.h"

#include "platform/engine/Log.h"
#include "platform/engine/Random.h"

#include <algorithm>

ProbabilityRandom::ProbabilityRandom(const std::vector<int32_t>& Probability, int32_t max)
    : ProbabilityData(static_cast<size_t>(std::max(0, max)), 0)
{
    ChangeProbability(Probability);
}

void ProbabilityRandom::ChangeProbability(const std::vector<int32_t>& Probability)
{
    len = 0;
    const auto size = static_cast<int32_t>(ProbabilityData.size());
    for (size_t i = 0; i < Probability.size(); ++i) {
        for (int32_t k = 0; k < Probability[i]; ++k) {
            if (len >= size) {
                Engine::Log::Error(
                    "ProbabilityRandom: the weights add up to more than the table of " + std::to_string(size));
                return;
            }
            // Weights { 90, 10 } put 0 into slots 0 to 89 and 1 into slots 90 to 99, leaving len
            // at 100.
            ProbabilityData[static_cast<size_t>(len++)] = static_cast<int32_t>(i);
        }
    }
}

int32_t ProbabilityRandom::Random() const
{
    if (len <= 0)
        return 0;
    return ProbabilityData[static_cast<size_t>(Engine::Random::Range(0, len))];
}
