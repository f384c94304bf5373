// The level camera: set-up changes (at once, animated, paused), following with frozen
// axes, and a flight along a track.
#include "framework/core/FrameworkStatics.h"
#include "framework/core/NotifacitionManager.h"
#include "game/camera/CameraController.h"
#include "game/camera/CameraEvent.h"
#include "game/camera/CameraFraming.h"
#include "game/camera/CameraTrack.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/graphics/Camera.h"
#include "platform/math/Quaternion.h"
#include "tests/support/EngineTest.h"

#include <gtest/gtest.h>

namespace {
using namespace Engine;

// Runs the level camera frame by frame and compares its transform and lens with values worked out
// from the target and the chosen set-up. The fixture places a target at the origin and a camera
// whose controller has two set-ups; the followed position is the target's position plus the
// controller's distance. Tests change set-ups, freeze axes or add shakes and leans, then step time
// and measure. Plain cameras, tracks and the framing calculation are checked without relying on
// the follow.
class CameraTest : public TestSupport::EngineTest {
protected:
    void SetUp() override
    {
        // The framework statics are cleared before the new runtime starts, and the bus is created
        // before any component that might listen on it.
        TernFramework::Core::ResetFrameworkStatics();
        EngineTest::SetUp();
        TernFramework::Core::NotifacitionManager::getInstance();
        // Holds back Awake until SetUp ends, so the controller wakes with its camera, target and
        // set-ups already assigned.
        BuildScope scope;
        target = GameObject::Create("Target")->transform();
        GameObject* go = GameObject::Create("Main Camera");
        go->SetTag("MainCamera");
        go->transform()->SetPosition({ 0, 10, -10 });
        cam = go->AddComponent<Camera>();
        controller = go->AddComponent<CameraController>();
        controller->camera = cam;
        controller->target = target;
        // Each entry holds an offset from the target, Euler angles and a field of view. The camera
        // already stands at entry 0's offset from a target at the origin, so following starts
        // without a jump.
        controller->cameraDatas
            = { CameraData { { 0, 10, -10 }, { 30, 0, 0 }, 60 }, CameraData { { 0, 20, -5 }, { 60, 0, 0 }, 40 } };
    }
    void TearDown() override
    {
        // The runtime goes first, so components are torn down while the framework statics they may
        // use still exist.
        EngineTest::TearDown();
        TernFramework::Core::ResetFrameworkStatics();
    }
    Transform* target = nullptr;
    Camera* cam = nullptr;
    CameraController* controller = nullptr;
};

TEST_F(CameraTest, ChangingToTheCurrentSetUpOnlyCallsBack)
{
    Step();
    int calls = 0;
    controller->ChangeTo(0, true, 1.0f, [&] { ++calls; });
    // The callback has run before any further frame, so a change to the current set-up completes
    // inside the call, even when animation is asked for.
    EXPECT_EQ(calls, 1);
    StepSeconds(0.5);
    EXPECT_EQ(controller->distance, Vector3(0, 10, -10));
    EXPECT_FLOAT_EQ(cam->fieldOfView, 60.0f);
}

TEST_F(CameraTest, AnAnimatedChangeFinishesOffsetAndLensWhilePausedButTheTurnWaits)
{
    Step();
    Time::SetTimeScale(0.0f);
    int calls = 0;
    controller->ChangeTo(1, true, 0.5f, [&] { ++calls; });
    // 0.7 s of stepping outlasts the 0.5 s change, so the offset and lens must have finished on
    // time that ignores the zero scale.
    StepSeconds(0.7);
    EXPECT_NEAR(glm::length(controller->distance - Vector3(0, 20, -5)), 0.0f, 1e-4f);
    EXPECT_NEAR(cam->fieldOfView, 40.0f, 1e-3f);
    EXPECT_NEAR(controller->transform()->position().y, 20.0f, 1e-3f);
    EXPECT_EQ(calls, 0) << "the rotation follows game time";
    Time::SetTimeScale(1.0f);
    // With game time running again the turn gets its own 0.5 s. The callback waits for this last
    // part and still fires only once.
    StepSeconds(0.7);
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(controller->transform()->localEulerAngles().x, 60.0f, 0.01f);
}

TEST_F(CameraTest, FrozenAxesKeepTheCameraCoordinate)
{
    Step();
    // A 1 lets the axis follow and a 0 holds it. The goal is (3, 50, 4) + (0, 10, -10) = (3, 60,
    // -6), but the camera keeps its height of 10.
    controller->freezon = { 1, 0, 1 };
    target->SetPosition({ 3, 50, 4 });
    Step();
    EXPECT_EQ(controller->transform()->position(), Vector3(3, 10, -6)) << "height kept, x and z follow";
    // A goal of exactly 0 on an axis also keeps the camera's own coordinate there.
    controller->freezon = { 1, 1, 1 };
    controller->distance = { 0, 10, -10 };
    target->SetPosition({ 0, 0, 0 });
    Step();
    // The goal is (0, 10, -10). Its x is exactly 0, so the camera stays at x = 3 although that
    // axis is set to follow.
    EXPECT_EQ(controller->transform()->position(), Vector3(3, 10, -10));
}

// The feel on top of following: a shake asked for on the bus and a lean in both move the
// camera around where the follow puts it, the follow goes on underneath, and both leave it
// exactly where the follow wants it.
TEST_F(CameraTest, AShakeAndALeanInRideOnTopOfTheFollowAndLeaveNoTrace)
{
    using TernFramework::Core::NotifacitionManager;
    using TernFramework::Core::NotifySender;
    using TernFramework::Core::NotifyType;
    controller->gameObject()->AddComponent<Tern::Game::CameraEvent>();
    controller->distance = { 0, 10, -10 };
    controller->Begin();
    Step();
    // Worked out afresh on every call, so it keeps up with the moving target.
    const auto goal = [&] { return target->position() + controller->distance; };
    ASSERT_EQ(controller->transform()->position(), goal());

    NotifacitionManager::Post(NotifyType::Msg_Camera, NotifySender(), "Shake", 0, 0.3f);
    float largest = 0;
    for (int i = 0; i < 20; ++i) {
        target->SetPosition(target->position() + Vector3(0, 0, 0.1f)); // the player runs on
        Step();
        const Vector3 off = controller->transform()->position() - goal();
        // Whatever separates the camera from its follow position must be the reported feel offset
        // alone; a lagging follow or a shake that piles up would show here.
        EXPECT_LT(glm::length(off - controller->feelOffset()), 1e-4f);
        largest = std::max(largest, glm::length(off));
    }
    EXPECT_GT(largest, 0.05f);
    // The bound is 0.54, which leaves room for offsets on several axes to add up beyond the
    // strength of 0.3.
    EXPECT_LT(largest, 0.3f * 1.8f); // about the strength asked for
    StepSeconds(0.5);
    EXPECT_LT(glm::length(controller->transform()->position() - goal()), 1e-4f);

    controller->PushIn(1.0f, 0.8f);
    // Half of the 0.8 s lean has passed, where it should be close to its full distance of 1.
    StepSeconds(0.4);
    const Vector3 lean = controller->transform()->position() - goal();
    EXPECT_NEAR(glm::length(lean), 1.0f, 0.15f);
    // Both vectors have unit length, so a dot product above 0.99 means the lean points within
    // about 8 degrees of the view direction.
    EXPECT_GT(glm::dot(glm::normalize(lean), controller->transform()->forward()), 0.99f);
    // This makes 1.0 s in all, past the lean's 0.8 s, so no offset may remain.
    StepSeconds(0.6);
    EXPECT_LT(glm::length(controller->transform()->position() - goal()), 1e-4f);
}

// With no controller on the camera (a plain scene camera) the shake moves the camera itself.
TEST_F(CameraTest, AShakeOfAPlainCameraReturnsItToItsPlace)
{
    GameObject* go = GameObject::Create("Plain Camera");
    go->transform()->SetPosition({ 1, 2, 3 });
    auto* lens = go->AddComponent<Camera>();
    auto* shaker = go->AddComponent<Tern::Game::CameraEvent>();
    shaker->camera = Ref<Camera>(lens);
    TernFramework::Core::NotifacitionManager::Post(TernFramework::Core::NotifyType::Msg_Camera, "Shake");
    bool moved = false;
    for (int i = 0; i < 10; ++i) {
        Step();
        // Collected over ten frames, because the shake may pass close to the resting place on any
        // single one.
        moved = moved || go->transform()->position() != Vector3(1, 2, 3);
    }
    EXPECT_TRUE(moved);
    StepSeconds(0.6);
    EXPECT_LT(glm::length(go->transform()->position() - Vector3(1, 2, 3)), 1e-4f);
}

TEST_F(CameraTest, ATrackWithReturnFliesItsPointsAndEndsWhereItStarted)
{
    GameObject* go = nullptr;
    CameraTrack* track = nullptr;
    {
        BuildScope scope;
        go = GameObject::Create("Flyer");
        go->transform()->SetPosition({ 1, 2, 3 });
        track = go->AddComponent<CameraTrack>();
        // Keeps the flight from starting by itself, so the end callback is in place before Begin.
        track->autoBegin = false;
        track->time = 2.0f;
        track->trackData = { { 10, 2, 3 }, { 10, 2, 13 }, { 1, 2, 13 } };
    }
    Step();
    int ended = 0;
    track->endEvent = [&] { ++ended; };
    track->Begin();
    // Begin adds the starting position behind the three given points, which closes the loop.
    EXPECT_EQ(track->trackData.size(), 4u);
    StepSeconds(1.0);
    // The legs are 9, 10, 9 and 10 long, 38 in all. Half of the 2 s covers 19, which is the corner
    // (10, 2, 13).
    EXPECT_NEAR(go->transform()->position().x, 10.0f, 0.2f); // half-way round the square
    StepSeconds(1.1);
    EXPECT_EQ(ended, 1);
    EXPECT_NEAR(glm::length(go->transform()->position() - Vector3(1, 2, 3)), 0.0f, 1e-3f);
}

// The framing of the answer phase: for each screen shape, a camera set where Fit says
// draws every point inside the free part of the screen, and as near as it can (a point
// touches the part's edge), through the engine's own projection.
TEST_F(CameraTest, FitDrawsEveryPointInsideTheAreaAsNearAsItCan)
{
    // Four corners of a flat rectangle and one raised point nearer the camera, so the fit cannot
    // be found from the corners alone.
    std::vector<Vector3> points;
    for (float x : { -7.0f, 7.0f })
        for (float z : { 5.0f, 11.5f })
            points.emplace_back(x, 0.25f, z);
    points.emplace_back(0.0f, 2.8f, -1.5f);
    // In fractions of the screen: x runs from 0.03 to 0.97 and y from 0.22 to 0.72.
    const Rect area { 0.03f, 0.22f, 0.94f, 0.5f };
    for (const auto& [w, h] : { std::pair { 540, 960 }, { 540, 1170 }, { 540, 1200 }, { 768, 1024 } }) {
        // The size is set before projecting, because the screen points below are in pixels and are
        // divided by this same width and height.
        runtime->app().screenWidth = w;
        runtime->app().screenHeight = h;
        const Quaternion turn = QuaternionFromEuler({ 44, 0, 0 });
        const Vector3 at = CameraFraming::Fit(points, turn, 50.0f, float(w) / float(h), area);
        cam->transform()->SetPosition(at);
        cam->transform()->SetRotation(turn);
        cam->fieldOfView = 50.0f;
        // Ends up as the smallest gap between any point and any edge of the area. It starts at 1,
        // wider than any gap possible inside the area.
        float slack = 1.0f;
        for (const Vector3& p : points) {
            const Vector3 s = cam->WorldToScreenPoint(p);
            const float u = s.x / float(w), v = s.y / float(h);
            EXPECT_GT(s.z, 0.0f);
            EXPECT_GE(u, area.x - 1e-3f) << w << "x" << h;
            EXPECT_LE(u, area.x + area.width + 1e-3f) << w << "x" << h;
            EXPECT_GE(v, area.y - 1e-3f) << w << "x" << h;
            EXPECT_LE(v, area.y + area.height + 1e-3f) << w << "x" << h;
            slack = std::min({ slack, u - area.x, area.x + area.width - u, v - area.y, area.y + area.height - v });
            // The framing code's own projection must agree with the engine's, with its results
            // already in screen fractions.
            const Vector3 mine = CameraFraming::Project(p, at, turn, 50.0f, float(w) / float(h));
            EXPECT_NEAR(mine.x, u, 1e-3f);
            EXPECT_NEAR(mine.y, v, 1e-3f);
        }
        // Staying inside would also hold for a camera placed too far away; a gap near 0 shows that
        // some point touches an edge.
        EXPECT_LT(slack, 2e-3f) << "not as near as it could be at " << w << "x" << h;
    }
}

} // namespace
