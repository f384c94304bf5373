// Poisson-disc sampling: spacing, bounds, determinism per seed, refusal of bad sizes.
#include "framework/lerp/FastPoissonTools.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "tests/support/EngineTest.h"

#include <gtest/gtest.h>

using namespace Tern::Lerp;
using Engine::Vector2;

namespace {

// The sampler draws from the engine's generator, which belongs to the running runtime.
class FastPoissonToolsTest : public TestSupport::EngineTest { };

struct SampleCase {
    int32_t seed;
    float width, height, r;
    int32_t k;
};

void ExpectPoissonLayout(const std::vector<Vector2>& points, const SampleCase& c)
{
    ASSERT_FALSE(points.empty());
    for (std::size_t i = 0; i < points.size(); ++i) {
        ASSERT_GE(points[i].x, 0.0f);
        ASSERT_LT(points[i].x, c.width);
        ASSERT_GE(points[i].y, 0.0f);
        ASSERT_LT(points[i].y, c.height);
        for (std::size_t j = 0; j < i; ++j) {
            ASSERT_GE(glm::distance(points[i], points[j]), c.r) << "points " << j << " and " << i;
        }
    }
}

} // namespace

TEST_F(FastPoissonToolsTest, PointsKeepTheirDistanceInsideTheRectangle)
{
    const SampleCase cases[] = {
        { 1, 10, 10, 2, 30 },
        { 2, 10, 10, 2, 30 },
        { 99, 40, 12, 3, 30 },
        { -7, 3, 50, 1, 5 },
        { 5, 1, 1, 5, 30 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "seed " << c.seed << " " << c.width << "x" << c.height << " r=" << c.r);
        ExpectPoissonLayout(FastPoissonTools::Sample2D(c.seed, c.width, c.height, c.r, c.k), c);
    }
}

TEST_F(FastPoissonToolsTest, FillsTheAreaDensely)
{
    // With k = 30 the sampler leaves no gap wider than 2r, so a 10 x 10 square at r = 2 takes
    // well over a dozen points (a square grid at spacing 2 would hold 25).
    const auto points = FastPoissonTools::Sample2D(3, 10, 10, 2, 30);
    EXPECT_GE(points.size(), 13u);
    // Larger r means fewer points.
    EXPECT_LT(FastPoissonTools::Sample2D(3, 10, 10, 4, 30).size(), points.size());
}

TEST_F(FastPoissonToolsTest, SameSeedGivesTheSameListAndReseedsTheSharedGenerator)
{
    const auto first = FastPoissonTools::Sample2D(1234, 10, 10, 2, 30);
    const float drawAfterFirst = Engine::Random::value();
    Engine::Random::InitState(77); // unrelated draws in between must not matter
    (void)Engine::Random::value();
    const auto second = FastPoissonTools::Sample2D(1234, 10, 10, 2, 30);
    const float drawAfterSecond = Engine::Random::value();
    EXPECT_EQ(first, second);
    EXPECT_EQ(drawAfterFirst, drawAfterSecond);
    EXPECT_NE(FastPoissonTools::Sample2D(4321, 10, 10, 2, 30), first);
}

TEST_F(FastPoissonToolsTest, NoTriesLeavesTheFirstPointAlone)
{
    EXPECT_EQ(FastPoissonTools::Sample2D(1, 10, 10, 2, 0).size(), 1u);
}

TEST_F(FastPoissonToolsTest, ClockSeededSamplingKeepsTheLayoutRules)
{
    ExpectPoissonLayout(FastPoissonTools::Sample2D(10, 10, 2, 30), SampleCase { 0, 10, 10, 2, 30 });
}

TEST_F(FastPoissonToolsTest, BadSizesGiveAnEmptyListAndALogLine)
{
    const SampleCase bad[]
        = { { 1, 0, 10, 2, 30 }, { 1, 10, -1, 2, 30 }, { 1, 10, 10, 0, 30 }, { 1, 1e9f, 1e9f, 0.001f, 30 } };
    for (const auto& c : bad) {
        Engine::LogCapture capture;
        EXPECT_TRUE(FastPoissonTools::Sample2D(c.seed, c.width, c.height, c.r, c.k).empty());
        EXPECT_TRUE(capture.Contains(Engine::LogLevel::Warning, "Sample2D"));
    }
}
