// Playback of lerp animations: progress frame by frame, passes, ping-pong, reverse play,
// events and their re-arming, pause and stop, speed curves, and the frame loop.
#include "framework/lerp/TernLerpAnimation.h"
#include "platform/engine/Time.h"
#include "tests/framework/lerp/LerpFixture.h"

#include <string>

using namespace Tern::Lerp;
using LerpTests::ExpectSequence;
using LerpTests::RecordingLerp;

namespace {

// Tests drive the animation by calling Logic with a fixed step, which makes the progress values
// exact and independent of the frame loop. The last two tests use real frames instead.
class TernLerpAnimationTest : public LerpTests::LerpTest {
protected:
    TernLerpAnimation* anim = nullptr;
    RecordingLerp* member = nullptr;
    // Both counters belong to the fixture and Build does not reset them, so a test that builds
    // more than once has to clear them itself.
    int firedHalf = 0; // event at 0.5
    int firedEnd = 0; // event at 1

    // A stopped animation of `time` seconds driving one recording member, with events at 0.5 and 1.
    void Build(float time, bool pingPang = false, bool onceEvents = false)
    {
        // The member comes first because AddNode needs it while the animation is still being
        // configured.
        member = Make<RecordingLerp>("Member", [](RecordingLerp&) {});
        anim = Make<TernLerpAnimation>("Anim", [&](TernLerpAnimation& a) {
            // Without this the animation would start playing on creation, before the test has
            // chosen how to play it.
            a.autoPlay = false;
            a.time = time;
            a.pingPang = pingPang;
            a.isOnceEvent = onceEvents;
            a.AddNode(member);
            a.AddEventByPercent(0.5f, [this] { ++firedHalf; });
            a.AddEventByPercent(1.0f, [this] { ++firedEnd; });
        });
        // Drops whatever creation applied, so the recorded list begins with the 0 that starting
        // playback sends.
        member->applied.clear();
    }
    void Frames(int n, float dt)
    {
        for (int i = 0; i < n; ++i)
            anim->Logic(dt);
    }
};

struct PlaybackCase {
    std::string name;
    float time;
    bool pingPang;
    bool playBack; // PlayBack() instead of Play(loop)
    // Not used when playBack is set, since PlayBack takes no loop count.
    int32_t loop;
    float dt;
    // Often more frames than the run needs, so that a value applied after the end would show up as
    // an extra entry.
    int frames;
    std::vector<float> applied; // InitLerp's 0 first
    int32_t status;
    int firedHalf, firedEnd;
};

TEST_F(TernLerpAnimationTest, ProgressFrameByFrame)
{
    // A pass is one direction, so a ping-pong count of 2 means there and back. Events are re-armed
    // for each pass and fire once progress is at or above their value. In the endless case the
    // half event fires on all three passes, but the end event only on the two rising ones, as the
    // falling pass starts at 0.5.
    const PlaybackCase cases[] = {
        { "one pass of 2 s in 0.5 s frames", 2, false, false, 1, 0.5f, 5, { 0, 0.25f, 0.5f, 0.75f, 1 }, 0, 1, 1 },
        { "two passes without ping-pong", 1, false, false, 2, 0.5f, 5, { 0, 0.5f, 1, 0.5f, 1 }, 0, 2, 2 },
        { "endless ping-pong", 1, true, false, -1, 0.5f, 6, { 0, 0.5f, 1, 0.5f, 0, 0.5f, 1 }, 1, 3, 2 },
        { "counted ping-pong stops after its passes", 1, true, false, 2, 0.5f, 5, { 0, 0.5f, 1, 0.5f, 0 }, 0, 2, 1 },
        { "play back runs 1 to 0 once", 1, false, true, 0, 0.25f, 5, { 0, 0.75f, 0.5f, 0.25f, 0 }, 0, 1, 0 },
        { "a pass longer than the frame clamps to its end", 1, false, false, 1, 0.7f, 3, { 0, 0.7f, 1 }, 0, 1, 1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each row, since the fixture's counters would otherwise carry over from the
        // row before.
        firedHalf = firedEnd = 0;
        Build(c.time, c.pingPang);
        if (c.playBack)
            anim->PlayBack();
        else
            anim->Play(c.loop);
        Frames(c.frames, c.dt);
        ExpectSequence(member->applied, c.applied);
        EXPECT_EQ(anim->status, c.status);
        EXPECT_EQ(firedHalf, c.firedHalf);
        EXPECT_EQ(firedEnd, c.firedEnd);
        // A finished run puts tick back to 0, so the next Play starts from the beginning.
        EXPECT_FLOAT_EQ(anim->tick, c.status == 0 ? 0.0f : anim->tick);
    }
}

TEST_F(TernLerpAnimationTest, AStoppedAnimationIgnoresFurtherFrames)
{
    Build(1);
    anim->Play(1);
    // Four frames complete the one-second pass; the other two must neither apply a value nor fire
    // anything.
    Frames(6, 0.25f);
    ExpectSequence(member->applied, { 0, 0.25f, 0.5f, 0.75f, 1 });
    EXPECT_EQ(anim->status, TernLerpAnimation::kStopped);
    EXPECT_FLOAT_EQ(anim->tick, 0.0f);
}

TEST_F(TernLerpAnimationTest, PlayBackFiresEventsBelowItsFirstValueOnTheFirstFrame)
{
    Build(1);
    anim->PlayBack();
    EXPECT_EQ(firedHalf, 0);
    // The first value is 1 - 0.1 = 0.9. That is already above 0.5, so the half event fires at once
    // instead of when the falling progress crosses it.
    Frames(1, 0.1f);
    EXPECT_NEAR(member->applied.back(), 0.9f, 1e-5f);
    EXPECT_EQ(firedHalf, 1);
    // Build left ping-pong off: PlayBack switches it on, and the setting stays on afterwards.
    EXPECT_TRUE(anim->pingPang);
}

TEST_F(TernLerpAnimationTest, OnceEventsStayFiredUntilInitRearmsThem)
{
    Build(1, false, true);
    anim->Play(2);
    // Two full passes. Without isOnceEvent both counters would read 2 here, as in the two-pass row
    // of the table.
    Frames(4, 0.5f);
    EXPECT_EQ(firedHalf, 1);
    EXPECT_EQ(firedEnd, 1);
    // Starting again does not re-arm once events; the explicit Init below does.
    anim->Play(1);
    Frames(2, 0.5f);
    EXPECT_EQ(firedEnd, 1);
    anim->Init();
    anim->Play(1);
    Frames(2, 0.5f);
    EXPECT_EQ(firedHalf, 2);
    EXPECT_EQ(firedEnd, 2);
}

TEST_F(TernLerpAnimationTest, StopFreezesAndALaterPlayResetsMembersButKeepsTheTime)
{
    Build(1);
    anim->Play(1);
    Frames(2, 0.25f);
    // Stop leaves tick at 0.5 s, unlike a run that reaches its end.
    anim->Stop();
    Frames(2, 0.25f);
    ExpectSequence(member->applied, { 0, 0.25f, 0.5f });
    anim->Play(1);
    Frames(1, 0.25f);
    // Play sends the members a fresh 0, then the next frame carries on from the kept time: 0.5 +
    // 0.25 = 0.75.
    ExpectSequence(member->applied, { 0, 0.25f, 0.5f, 0, 0.75f });
}

TEST_F(TernLerpAnimationTest, PauseHoldsAndResumeContinues)
{
    Build(1);
    anim->Play(1);
    Frames(1, 0.25f);
    anim->Pause();
    EXPECT_EQ(anim->status, TernLerpAnimation::kPaused);
    Frames(3, 0.25f);
    anim->Resume();
    Frames(1, 0.25f);
    // No 0 appears before the last value: Resume does not reset the members the way Play does, and
    // the three paused frames added no time.
    ExpectSequence(member->applied, { 0, 0.25f, 0.5f });
}

TEST_F(TernLerpAnimationTest, PlayWithTimeStartsIntoThePassAndPlayWithDurationSetsIt)
{
    Build(1);
    // Members are still sent 0 first, although the time begins at 0.5 s; the first frame then
    // gives 0.5 + 0.25 = 0.75.
    anim->PlayWithTime(0.5f, 1);
    Frames(1, 0.25f);
    ExpectSequence(member->applied, { 0, 0.75f });
    member->applied.clear();
    // Play keeps the 0.75 s already played: (0.75 + 1) / 4.
    anim->Play(4.0f, 1);
    EXPECT_FLOAT_EQ(anim->time, 4.0f);
    Frames(1, 1.0f);
    ExpectSequence(member->applied, { 0, 0.4375f });
}

TEST_F(TernLerpAnimationTest, TimeScaleAndSpeedCurveScaleTheAdvance)
{
    Build(1);
    anim->TimeScale = 0.5f;
    anim->Play(1);
    // 0.5 s of frame time at scale 0.5 advances the one-second pass by 0.25.
    Frames(1, 0.5f);
    EXPECT_NEAR(member->applied.back(), 0.25f, 1e-5f);

    // Speed 2 everywhere: the first advance runs at the initial speed 1, every later one at 2.
    Build(1);
    anim->isSpeedCurve = true;
    anim->speedCurve = Engine::AnimationCurve::Constant(0, 1, 2);
    anim->Play(1);
    int frames = 0;
    // The frame limit keeps the test from hanging if the animation fails to stop.
    while (anim->status == TernLerpAnimation::kPlaying && frames < 1000) {
        anim->Logic(0.01f);
        ++frames;
    }
    // The first frame adds 0.01 and later ones 0.02, so 50 frames reach 0.99 and the 51st passes
    // 1. The margin of one either way allows for float rounding.
    EXPECT_GE(frames, 50);
    EXPECT_LE(frames, 52);
}

TEST_F(TernLerpAnimationTest, EventsAddedByTimeUseTheDuration)
{
    Build(2);
    std::vector<float> seen;
    // 1.5 s of a 2 s pass is 0.75, reached on the third frame. The listener reads the percent of
    // the frame that fires it, so the new value is stored before events run.
    anim->AddEventByTime(1.5f, [&] { seen.push_back(anim->percent); });
    anim->AddEventByTime(1.5f, [&] { seen.push_back(-1); }); // a second listener fires too
    anim->Play(1);
    Frames(4, 0.5f);
    ExpectSequence(seen, { 0.75f, -1 });
}

TEST_F(TernLerpAnimationTest, ALockedMemberIgnoresItsGroupButNotItsOwnCalls)
{
    Build(1);
    member->lockByGroup = true;
    anim->Play(1);
    Frames(4, 0.25f);
    // Not even the starting 0 gets through, so the lock covers the reset at Play as well as the
    // frames.
    EXPECT_TRUE(member->applied.empty());
    member->Lerp(0.3f);
    ExpectSequence(member->applied, { 0.3f });
}

TEST_F(TernLerpAnimationTest, AutoPlayStartsAtCreationAndRunsInTheFrameLoop)
{
    auto* m = Make<RecordingLerp>("Member", [](RecordingLerp&) {});
    int done = 0;
    // Time and loop are set inside the configure step because playback begins as soon as the
    // component wakes. autoPlay is left at its default.
    auto* a = Make<TernLerpAnimation>("Auto", [&](TernLerpAnimation& x) {
        x.time = 0.5f;
        x.loop = 1;
        x.AddNode(m);
        x.AddEventByPercent(1.0f, [&] { ++done; });
    });
    EXPECT_EQ(a->status, TernLerpAnimation::kPlaying);
    ASSERT_FALSE(m->applied.empty());
    // No frame has run yet; this is the 0 sent when playback starts.
    EXPECT_FLOAT_EQ(m->applied.back(), 0.0f);
    // Slightly longer than the 0.5 s pass, and driven by the engine's own frames instead of direct
    // Logic calls.
    StepSeconds(0.6);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(a->status, TernLerpAnimation::kStopped);
    EXPECT_FLOAT_EQ(m->applied.back(), 1.0f);
}

TEST_F(TernLerpAnimationTest, IgnoreTimeScaleRunsWhileTheGameIsPaused)
{
    Build(0.5f);
    anim->ignoreTimeScale = true;
    anim->Play(1);
    // At scale 0 scaled time stands still, so the pass can finish only on unscaled time.
    Engine::Time::SetTimeScale(0);
    StepSeconds(0.6);
    EXPECT_EQ(firedEnd, 1);
    // The scale is set on the engine's Time and not on this animation, so it is put back
    // afterwards.
    Engine::Time::SetTimeScale(1);
}

} // namespace
