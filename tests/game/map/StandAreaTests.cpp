// Stand areas: positions kept from the piece or generated, and random draws that never
// repeat within a level.
#include "tests/game/map/MapFixture.h"

#include "framework/lerp/FastPoissonTools.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <tuple>

namespace WorldTests {
namespace {

// NewArea places an area away from the origin, with fixed positions or with none. One test draws
// from fixed positions until they run out; the other has EnsurePositions generate them and repeats
// the sampling with the same seed to compare the two sets. PersonPos is local to the area, while
// RandomWorldPos and GetWorldPosArray return world positions.
class StandAreaTest : public WorldTest {
protected:
    Chunk_StandArea* NewArea(std::vector<Engine::Vector3> fixed = {})
    {
        auto* go = Create("Area");
        go->transform()->SetPosition({ 10, 1, 20 });
        auto* area = go->AddComponent<Chunk_StandArea>();
        area->PersonPos = std::move(fixed);
        return area;
    }
};

TEST_F(StandAreaTest, EightDrawsOfEightPositionsGiveEachOnceAndThenTheAreaIsExhausted)
{
    std::vector<Engine::Vector3> fixed;
    for (int i = 0; i < 8; ++i)
        fixed.emplace_back(static_cast<float>(i), 0, 0);
    for (uint32_t seed : { 1u, 5u, 42u }) {
        Engine::Random::InitState(seed);
        // A new area for each seed, so every round begins with nothing drawn.
        Chunk_StandArea* area = NewArea(fixed);
        std::set<float> seen;
        for (int i = 0; i < 8; ++i) {
            const Engine::Vector3 p = area->RandomWorldPos();
            EXPECT_FLOAT_EQ(p.y, 1.0f);
            // Taking off the area's x of 10 gives back the local x from 0 to 7. The set drops
            // repeats, so a size of 8 proves that all draws differed.
            seen.insert(p.x - 10.0f);
        }
        EXPECT_EQ(seen.size(), 8u);
        EXPECT_EQ(area->PersonPos, fixed) << "positions from the piece are kept";
        Engine::LogCapture capture;
        const Engine::Vector3 extra = area->RandomPos();
        EXPECT_TRUE(capture.Contains(Engine::LogLevel::Error, "every position has been drawn"));
        EXPECT_NE(std::find(fixed.begin(), fixed.end(), extra), fixed.end());
    }
}

TEST_F(StandAreaTest, GeneratedPositionsFillTheRectangleApartAndNearestFirst)
{
    Engine::Random::InitState(9);
    Chunk_StandArea* area = NewArea();
    // Width and Height are half extents: x runs from -5 to 5 and z from -3 to 3, which is why the
    // sampling below covers 10 by 6.
    area->Width = 5;
    area->Height = 3;
    area->R = 1.5f;
    area->EnsurePositions();
    const auto& pos = area->PersonPos;
    ASSERT_GE(pos.size(), 8u);
    for (size_t i = 0; i < pos.size(); ++i) {
        EXPECT_LE(std::abs(pos[i].x), 5.0f);
        EXPECT_LE(std::abs(pos[i].z), 3.0f);
        EXPECT_EQ(pos[i].y, 0.0f);
        for (size_t j = i + 1; j < pos.size(); ++j)
            EXPECT_GE(glm::length(pos[i] - pos[j]), 1.5f - 1e-4f);
        // Order is by distance from the area's centre, with 0.01 of slack for near ties.
        if (i > 0) {
            EXPECT_GE(glm::length(pos[i]) + 0.01f, glm::length(pos[i - 1]));
        }
    }
    EXPECT_EQ(area->randomLen, static_cast<int32_t>(pos.size()));
    EXPECT_EQ(area->GetWorldPosArray().front(), area->transform()->TransformPoint(pos.front()));

    // Sorting keeps every sampled point and adds none (an optimised build once lost the
    // first one to the sort's buffer).
    Engine::Random::InitState(9);
    // Repeats the draw that EnsurePositions makes for its sampling seed. This works only while
    // that is the first random number taken after InitState.
    const auto seed = static_cast<int32_t>(Engine::Random::Range(0, 0x7fffffff));
    std::vector<std::tuple<float, float>> sampled, kept;
    // Samples are measured from a corner, so they are shifted by half the size: (0, 0) becomes
    // (-5, -3).
    for (const auto& p : Tern::Lerp::FastPoissonTools::Sample2D(seed, 10, 6, 1.5f, 30))
        sampled.emplace_back(p.x - 5, p.y - 3);
    for (const auto& p : pos)
        kept.emplace_back(p.x, p.z);
    // The area orders its points by distance and the sampler does not, so both lists are sorted
    // alike before the exact comparison.
    std::sort(sampled.begin(), sampled.end());
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, sampled);
}

} // namespace
} // namespace WorldTests
