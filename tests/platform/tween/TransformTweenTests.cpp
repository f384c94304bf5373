// Transform shortcuts inside a running engine: ticked by the frame loop, killed by
// target, silent once the transform is gone.
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/tween/TransformTweens.h"
#include "tests/support/EngineTest.h"

using namespace Engine;

namespace {
using TransformTweenTest = TestSupport::EngineTest;
}

// Runs transform tweens through the engine's frame loop with StepSeconds instead of updating a
// manager by hand. Time therefore passes in whole frames, so values caught in mid-flight are
// compared with a tolerance and end values much more closely. The transform itself is the target
// by which a tween is found and killed.
TEST_F(TransformTweenTest, MoveRunsInTheFrameLoopAndEndsOnTime)
{
    auto* go = GameObject::Create("Mover");
    bool done = false;
    Tweens::TweenMove(go->transform(), { 0, 0, 10 }, 1.0f)->SetEase(Ease::Linear)->OnComplete([&] { done = true; });
    StepSeconds(0.5);
    // At 10 units a second, the tolerance of 0.2 allows for 0.02 s of frame timing.
    EXPECT_NEAR(go->transform()->position().z, 5.0f, 0.2f);
    StepSeconds(0.5);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(go->transform()->position().z, 10.0f);
}

TEST_F(TransformTweenTest, UnscaledTweensRunWhileTheGameIsPaused)
{
    auto* go = GameObject::Create("Panel");
    // SetUpdate(true) puts this tween on unscaled time. The move below lacks it, so with a time
    // scale of 0 it never leaves y = 0.
    Tweens::TweenScale(go->transform(), 2.0f, 0.5f)->SetUpdate(true);
    Tweens::TweenLocalMoveY(go->transform(), 3.0f, 0.5f);
    Time::SetTimeScale(0);
    StepSeconds(0.6);
    EXPECT_FLOAT_EQ(go->transform()->localScale().x, 2.0f);
    EXPECT_FLOAT_EQ(go->transform()->localPosition().y, 0.0f);
}

TEST_F(TransformTweenTest, KillByTargetAndDestroyedTargetsStopSilently)
{
    auto* a = GameObject::Create("A");
    auto* b = GameObject::Create("B");
    int completes = 0;
    Tweens::TweenMove(a->transform(), { 5, 0, 0 }, 1.0f)->OnComplete([&] { ++completes; });
    Tweens::TweenRotate(b->transform(), { 0, 90, 0 }, 1.0f)->OnComplete([&] { ++completes; });
    StepSeconds(0.2);
    // Only the move is counted, as the rotation has the other transform as its target.
    EXPECT_EQ(Tweens::Kill(a->transform()), 1);
    // The rotation is still under way here, and the steps that follow run past its end, so a
    // completion for the destroyed object would be counted.
    Destroy(b);
    StepSeconds(1.5);
    EXPECT_EQ(completes, 0);
    EXPECT_LT(a->transform()->position().x, 5.0f);
    EXPECT_FALSE(Tweens::IsTweening(a->transform()));
}

TEST_F(TransformTweenTest, JumpLandsOnItsEnd)
{
    auto* go = GameObject::Create("Jumper");
    float highest = 0;
    // The peak at 0.5 s can fall between two frames, so the highest value seen is collected and
    // compared loosely.
    Tweens::TweenJump(go->transform(), { 0, 0, 4 }, 2.0f, 1, 1.0f)->OnUpdate([&] {
        highest = std::max(highest, go->transform()->position().y);
    });
    StepSeconds(1.1);
    EXPECT_NEAR(highest, 2.0f, 0.1f);
    EXPECT_FLOAT_EQ(go->transform()->position().z, 4.0f);
    EXPECT_NEAR(go->transform()->position().y, 0.0f, 1e-5);
}
