// Path geometry and waypoint reports, look-ahead turning, shakes and jumps.
#include "TweenFixture.h"

#include "platform/math/Quaternion.h"

#include <cmath>
#include <random>
#include <vector>

using namespace Engine;
using TweenTest::TweenFixture;

namespace {

// Checks measured path geometry on its own, then runs path, shake and jump tweens that move one
// shared position. Get and Set give the tweens closures over the fixture, so position is both
// where a tween starts and where its result appears, and trail keeps each write in order. Tests
// set position before creating a tween, step time with Run and read position between steps. Most
// of them ask for a linear ease, so that expected places follow directly from elapsed time.
class PathShakeJump : public TweenFixture {
protected:
    PathTween::Getter Get()
    {
        // The member is read when the tween calls this, so it sees the position of that moment and
        // not the one at creation.
        return [this] { return position; };
    }
    PathTween::Setter Set()
    {
        return [this](Vector3 v) {
            position = v;
            trail.push_back(v);
        };
    }

    Vector3 position { 0.0f };
    std::vector<Vector3> trail;
};

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

} // namespace

TEST(TweenPath, LinearPathIsMeasuredByArcLength)
{
    // The legs are 3 and 4 long, 7 in all. Percent counts distance and not points, so 0.5 is 3.5
    // units along, which is 0.5 into the second leg.
    const TweenPath path({ { 0, 0, 0 }, { 0, 0, 3 }, { 4, 0, 3 } }, PathType::Linear, false, 10);
    EXPECT_FLOAT_EQ(path.Length(), 7.0f);
    ExpectNear(path.PointAt(0.5f), { 0.5f, 0, 3 });
    EXPECT_FLOAT_EQ(path.PointPercent(1), 3.0f / 7.0f);
    // Point 1 lies at 3/7, about 0.4286. The index is that of the last point reached, so 0.42
    // still gives 0 and 0.43 gives 1.
    EXPECT_EQ(path.PointIndexAt(0.42f), 0);
    EXPECT_EQ(path.PointIndexAt(0.43f), 1);
    EXPECT_EQ(path.PointIndexAt(1.0f), 2);
    EXPECT_EQ(path.PointAt(-1.0f), (Vector3 { 0, 0, 0 }));
    EXPECT_EQ(path.PointAt(2.0f), (Vector3 { 4, 0, 3 }));
}

TEST(TweenPath, CatmullRomPassesThroughEveryPointAtAnEvenSpeed)
{
    const std::vector<Vector3> points { { 0, 0, 0 }, { 2, 1, 2 }, { 0, 2, 4 }, { 3, 0, 6 } };
    const TweenPath path(points, PathType::CatmullRom, false, 20);
    float chord = 0.0f;
    for (size_t i = 1; i < points.size(); ++i)
        chord += glm::length(points[i] - points[i - 1]);
    // The curve bends between its points, so it must be longer than the straight lines joining
    // them.
    EXPECT_GT(path.Length(), chord);
    for (int i = 0; i < path.PointCount(); ++i)
        ExpectNear(path.PointAt(path.PointPercent(i)), points[static_cast<size_t>(i)], 1e-3f);
    // Equal steps of percent cover (nearly) equal distances.
    const int steps = 50;
    // Following a spline by its raw parameter would speed up and slow down between points, so this
    // fails if percent is not converted to distance.
    const float expected = path.Length() / steps;
    for (int i = 0; i < steps; ++i) {
        const float d = glm::length(path.PointAt((i + 1) / float(steps)) - path.PointAt(i / float(steps)));
        EXPECT_NEAR(d, expected, expected * 0.05f) << "step " << i;
    }
}

TEST(TweenPath, AClosedPathReturnsToItsStartAndDegeneratePathsStayPut)
{
    const TweenPath closed({ { 0, 0, 0 }, { 2, 0, 0 }, { 2, 0, 2 } }, PathType::CatmullRom, true, 10);
    // Closing the path adds the start again as a last point, so three points become four.
    EXPECT_EQ(closed.PointCount(), 4);
    ExpectNear(closed.PointAt(1.0f), { 0, 0, 0 });
    // With a length of zero there is nothing to divide by, yet the result must be the single
    // point, or the origin for an empty path.
    const TweenPath single({ { 1, 2, 3 } }, PathType::CatmullRom, true, 10);
    EXPECT_EQ(single.Length(), 0.0f);
    EXPECT_EQ(single.PointAt(0.5f), (Vector3 { 1, 2, 3 }));
    EXPECT_EQ(TweenPath().PointAt(0.5f), (Vector3 { 0.0f }));
}

TEST_F(PathShakeJump, PathTweenStartsFromTheCurrentValueAndReportsWaypointsInOrder)
{
    position = { 0, 0, -2 };
    std::vector<std::pair<int, float>> reports; // waypoint, z at the report
    // The current position becomes point 0, so the given points are 1, 2 and 3. The path runs from
    // z = -2 to 6, 8 units in 2 s, which puts it at -1 after 0.25 s and at 0 after 0.5 s.
    auto path = Tweens::Path(Get(), Set(), { { 0, 0, 0 }, { 0, 0, 4 }, { 0, 0, 6 } }, 2.0f)
                    ->SetEase(Ease::Linear)
                    ->OnWaypointChange([&](int index) { reports.emplace_back(index, position.z); });
    Run(1, 0.25f);
    EXPECT_FLOAT_EQ(position.z, -1.0f);
    EXPECT_TRUE(reports.empty()); // starting on point 0 is not a change
    Run(1, 0.25f);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], (std::pair<int, float> { 1, 0.0f }));
    Run(1, 1.25f); // 1.75 s: passes z = 4 on the way
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[1].first, 2);
    Run(1, 0.25f);
    ASSERT_EQ(reports.size(), 3u);
    // The reported z is already 6, so the setter has run before the waypoint callback.
    EXPECT_EQ(reports[2], (std::pair<int, float> { 3, 6.0f }));
    EXPECT_EQ(position, (Vector3 { 0, 0, 6 }));
    EXPECT_FALSE(path->IsActive());
}

TEST_F(PathShakeJump, RelativeClosedPathAndLookAhead)
{
    position = { 5, 0, 5 };
    Quaternion rotation = QuaternionIdentity();
    std::vector<int> reports;
    // Relative points are offset by the start, giving (5, 0, 9) and (9, 0, 9), and the closing leg
    // leads back to (5, 0, 5). The legs are 4, 4 and sqrt(32) long, about 13.66 in all over 3 s.
    Tweens::Path(Get(), Set(), { { 0, 0, 4 }, { 4, 0, 4 } }, 3.0f, PathType::Linear, PathMode::TopDown2D)
        ->SetRelative()
        ->SetClosed()
        ->SetEase(Ease::Linear)
        ->SetLookAt([&](Quaternion q) { rotation = q; })
        ->OnWaypointChange([&](int index) { reports.push_back(index); });
    Run(1, 0.5f); // on the first leg, heading +z
    ExpectNear(position, { 5, 0, 5 + (8.0f + std::sqrt(32.0f)) / 6.0f }); // a sixth of the loop
    ExpectNear(rotation * Vector3 { 0, 0, 1 }, { 0, 0, 1 });
    Run(1, 1.0f); // on the second leg, heading +x
    ExpectNear(rotation * Vector3 { 0, 0, 1 }, { 1, 0, 0 });
    Run(1, 1.5f);
    ExpectNear(position, { 5, 0, 5 });
    // Arriving back at the start is reported as point 0, not as point 3.
    EXPECT_EQ(reports, (std::vector<int> { 1, 2, 0 }));
}

TEST_F(PathShakeJump, ShakeStaysWithinItsStrengthFadesAndReturnsHome)
{
    position = { 1, 2, 3 };
    std::mt19937 random(7);
    auto shake = Tweens::Shake(Get(), Set(), 1.0f, Vector3 { 0.5f, 1.0f, 0.0f }, random, 20, 90.0f);
    const std::vector<Vector3> swings = shake->Swings();
    ASSERT_EQ(swings.size(), 21u);
    std::mt19937 again(7);
    auto twin = Tweens::Shake(Get(), Set(), 1.0f, Vector3 { 0.5f, 1.0f, 0.0f }, again, 20, 90.0f);
    EXPECT_EQ(twin->Swings(), swings); // same seed, same shake
    // The twin shares Get and Set with the first shake, so left alive it would write to the same
    // position and trail.
    twin->Kill();

    Run(40, 0.025f);
    EXPECT_EQ(position, (Vector3 { 1, 2, 3 }));
    float early = 0.0f;
    float late = 0.0f;
    for (const Vector3& v : trail) {
        const Vector3 d = v - Vector3 { 1, 2, 3 };
        EXPECT_LE(std::abs(d.x), 0.5f + 1e-5f);
        EXPECT_LE(std::abs(d.y), 1.0f + 1e-5f);
        // An axis with zero strength must not move at all, hence the exact comparison.
        EXPECT_EQ(d.z, 0.0f);
    }
    // Five swings near the start are weighed against five near the end, and must add up to more
    // than twice as much.
    for (size_t i = 1; i < 6; ++i)
        early += glm::length(swings[i]);
    for (size_t i = 15; i < 20; ++i)
        late += glm::length(swings[i]);
    EXPECT_GT(early, 2.0f * late);
}

TEST_F(PathShakeJump, JumpHopsAboveTheGroundTrackAndLandsExactly)
{
    position = { 0, 1, 0 };
    // Two hops in 1 s take 0.5 s each, so the first peaks at 0.25 s, 1.5 above the ground line at
    // y = 1.
    Tweens::Jump(Get(), Set(), { 4, 1, 0 }, 1.5f, 2, 1.0f)->SetEase(Ease::Linear);
    Run(1, 0.25f); // top of the first hop
    ExpectNear(position, { 1, 2.5f, 0 });
    Run(1, 0.25f); // between hops
    ExpectNear(position, { 2, 1, 0 });
    // At 0.625 s the second hop is a quarter done. A parabola is then at 4 * 0.25 * 0.75 = 0.75 of
    // its height.
    Run(1, 0.125f);
    ExpectNear(position, { 2.5f, 1 + 1.5f * 0.75f, 0 });
    Run(1, 0.375f);
    EXPECT_EQ(position, (Vector3 { 4, 1, 0 }));
}

TEST_F(PathShakeJump, JumpHopTimingIgnoresTheEase)
{
    position = { 0, 0, 0 };
    // InQuad at half time gives 0.25, so z is 1 of 4, while the height follows plain time and is
    // at its peak of 2.
    Tweens::Jump(Get(), Set(), { 0, 0, 4 }, 2.0f, 1, 1.0f)->SetEase(Ease::InQuad);
    Run(1, 0.5f);
    ExpectNear(position, { 0, 2.0f, 1.0f });
}
