// Timing of single tweens: completion at the duration, delays, loops, update types, pause and
// Goto, and the value types.
#include "TweenFixture.h"

#include "platform/math/AnimationCurve.h"

#include <cmath>

using namespace Engine;
using TweenTest::Probe;
using TweenTest::TweenFixture;

namespace {

// Checks how a single tween behaves over time by stepping a manager through frames of known length
// and comparing what reaches a bound value with hand-worked numbers. Each tween reads and writes
// through a getter and setter, usually those of a Probe, whose write count shows whether a frame
// touched the value. Run advances by a number of equal frames, while direct manager updates are
// used where game time and unscaled time must differ. Expected values mostly rest on a linear
// ease, where progress is elapsed time divided by duration.
class TweenTiming : public TweenFixture { };

} // namespace

TEST_F(TweenTiming, CompletesExactlyAtItsDuration)
{
    Probe p;
    int completed = 0;
    auto tween = Tweens::To(p.Get(), p.Set(), 10.0f, 1.0f)->SetEase(Ease::Linear)->OnComplete([&] { ++completed; });
    // Three quarter-second frames make 0.75 of the duration, so 7.5 of 10; the fourth ends the
    // tween.
    Run(3, 0.25f);
    EXPECT_FLOAT_EQ(p.value, 7.5f);
    EXPECT_TRUE(tween->IsActive());
    EXPECT_EQ(completed, 0);
    Run(1, 0.25f);
    EXPECT_EQ(p.value, 10.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(tween->IsActive());
    EXPECT_TRUE(tween->IsComplete());
    Run(5, 0.25f);
    EXPECT_EQ(completed, 1);
    // One write for each of the four frames up to completion; the five frames after it must not
    // write again.
    EXPECT_EQ(p.writes, 4);
    EXPECT_EQ(manager.ActiveCount(), 0);
}

TEST_F(TweenTiming, SixtyFramesOfOneSixtiethFinishOneSecondOnTheSixtiethFrame)
{
    // The sum of many float steps of 1/60 need not land exactly on the duration, so the tween has
    // to absorb the rounding error. The frame counts come out as 60, 21 and 42.
    for (float duration : { 1.0f, 0.35f, 0.7f }) {
        Probe p;
        bool done = false;
        Tweens::To(p.Get(), p.Set(), 1.0f, duration)->OnComplete([&] { done = true; });
        const int frames = static_cast<int>(std::lround(duration * 60.0f));
        Run(frames - 1, 1.0f / 60.0f);
        EXPECT_FALSE(done) << duration;
        Run(1, 1.0f / 60.0f);
        EXPECT_TRUE(done) << duration;
        EXPECT_EQ(p.value, 1.0f);
    }
}

TEST_F(TweenTiming, DefaultEaseIsOutQuad)
{
    Probe p;
    Tweens::To(p.Get(), p.Set(), 1.0f, 1.0f);
    Run(1, 0.5f);
    // Out-quad gives 1 - (1 - 0.5)² = 0.75 at half time, where a linear ease would give 0.5.
    EXPECT_FLOAT_EQ(p.value, 0.75f);
}

TEST_F(TweenTiming, DelayHoldsTheTweenAndCarriesTheRemainderOver)
{
    Probe p { 2.0f };
    int starts = 0;
    auto tween
        = Tweens::To(p.Get(), p.Set(), 3.0f, 1.0f)->SetEase(Ease::Linear)->SetDelay(0.5f)->OnStart([&] { ++starts; });
    p.value = 2.0f;
    // 0.3 s is still inside the 0.5 s delay, so there is neither a write nor a start callback, yet
    // the tween counts as playing.
    Run(1, 0.3f);
    EXPECT_EQ(p.writes, 0);
    EXPECT_EQ(starts, 0);
    EXPECT_TRUE(tween->IsPlaying());
    p.value = 1.0f; // the start value is read when the delay is over, not at creation
    Run(1, 0.3f);
    EXPECT_EQ(starts, 1);
    EXPECT_FLOAT_EQ(p.value, 1.2f); // 0.1 s into the move from 1 to 3
    // Elapsed leaves the delay out: 0.6 s have passed, less 0.5 s of waiting.
    EXPECT_FLOAT_EQ(tween->Elapsed(), 0.1f);
    // Adds 0.9 s to the 0.1 s already played, which reaches the end without a second start
    // callback.
    Run(3, 0.3f);
    EXPECT_EQ(p.value, 3.0f);
    EXPECT_EQ(starts, 1);
}

struct LoopCase {
    const char* name;
    LoopType type;
    int loops;
    std::vector<float> values; // after each 0.5 s frame of a 1 s linear tween from 0 to 1
    // Value after the finishing frame, kept apart from the others because only that frame may fire
    // the completion callback.
    float final;
};

TEST_F(TweenTiming, LoopTypes)
{
    // At an inner loop boundary the value already belongs to the next loop: Restart shows 0 at 1
    // s, not 1. At the end of the last loop it stays at that loop's end, so Restart finishes on 1,
    // two Yoyo loops on 0, and three Incremental loops on 3.
    const LoopCase cases[] = {
        { "Restart", LoopType::Restart, 2, { 0.5f, 0.0f, 0.5f }, 1.0f },
        { "Yoyo", LoopType::Yoyo, 2, { 0.5f, 1.0f, 0.5f }, 0.0f },
        { "Incremental", LoopType::Incremental, 3, { 0.5f, 1.0f, 1.5f, 2.0f, 2.5f }, 3.0f },
    };
    for (const LoopCase& c : cases) {
        SCOPED_TRACE(c.name);
        Probe p;
        int steps = 0;
        int completed = 0;
        auto tween = Tweens::To(p.Get(), p.Set(), 1.0f, 1.0f)
                         ->SetEase(Ease::Linear)
                         ->SetLoops(c.loops, c.type)
                         ->OnStepComplete([&] { ++steps; })
                         ->OnComplete([&] { ++completed; });
        for (float expected : c.values) {
            Run(1, 0.5f);
            EXPECT_FLOAT_EQ(p.value, expected);
        }
        EXPECT_EQ(completed, 0);
        Run(1, 0.5f);
        EXPECT_FLOAT_EQ(p.value, c.final);
        // The last loop reports a step as well as the completion, so steps equal the loop count.
        EXPECT_EQ(steps, c.loops);
        EXPECT_EQ(completed, 1);
        EXPECT_FALSE(tween->IsActive());
    }
}

TEST_F(TweenTiming, OneLongFrameCrossesSeveralLoopsAndReportsEach)
{
    Probe p;
    int steps = 0;
    Tweens::To(p.Get(), p.Set(), 1.0f, 0.1f)->SetEase(Ease::Linear)->SetLoops(5)->OnStepComplete([&] { ++steps; });
    // 0.35 s holds three whole 0.1 s loops and half of a fourth, so one update must fire three
    // step callbacks.
    Run(1, 0.35f);
    EXPECT_EQ(steps, 3);
    EXPECT_NEAR(p.value, 0.5f, 1e-4f);
}

TEST_F(TweenTiming, InfiniteLoopsRunUntilKilledAndCompleteEndsTheCurrentLoop)
{
    Probe p;
    int completed = 0;
    auto tween = Tweens::To(p.Get(), p.Set(), 1.0f, 1.0f)
                     ->SetEase(Ease::Linear)
                     ->SetLoops(-1, LoopType::Yoyo)
                     ->OnComplete([&] { ++completed; });
    Run(401, 0.25f); // 100.25 s: loop 100 (forwards), a quarter in
    EXPECT_TRUE(tween->IsActive());
    // Even loop numbers run forwards under Yoyo, so a quarter into loop 100 the value is 0.25 and
    // not 0.75.
    EXPECT_EQ(tween->CompletedLoops(), 100);
    EXPECT_FLOAT_EQ(p.value, 0.25f);
    EXPECT_TRUE(std::isinf(tween->Duration()));
    // Even an endless tween can be completed: it takes the end value of its current forward loop
    // and fires the callback once.
    tween->Complete();
    EXPECT_EQ(p.value, 1.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(tween->IsActive());
}

TEST_F(TweenTiming, UnscaledTweensRunWhileGameTimeStands)
{
    Probe scaled;
    Probe unscaled;
    Tweens::To(scaled.Get(), scaled.Set(), 1.0f, 1.0f)->SetEase(Ease::Linear);
    Tweens::To(unscaled.Get(), unscaled.Set(), 1.0f, 1.0f)->SetEase(Ease::Linear)->SetUpdate(true);
    // The first argument is game time, the second unscaled time; each tween may move only with its
    // own.
    manager.Update(0.0f, 0.5f);
    EXPECT_EQ(scaled.value, 0.0f);
    EXPECT_FLOAT_EQ(unscaled.value, 0.5f);
    manager.Update(0.25f, 0.0f);
    EXPECT_FLOAT_EQ(scaled.value, 0.25f);
    EXPECT_FLOAT_EQ(unscaled.value, 0.5f);
}

TEST_F(TweenTiming, PausePlayAndGoto)
{
    Probe p;
    int completed = 0;
    auto tween = Tweens::To(p.Get(), p.Set(), 1.0f, 1.0f)->SetEase(Ease::Linear)->OnComplete([&] { ++completed; });
    Run(1, 0.25f);
    tween->Pause();
    EXPECT_FALSE(tween->IsPlaying());
    // Paused frames are not caught up later: after Play, one frame leads from 0.25 to 0.5.
    Run(2, 0.25f);
    EXPECT_FLOAT_EQ(p.value, 0.25f);
    tween->Play();
    Run(1, 0.25f);
    EXPECT_FLOAT_EQ(p.value, 0.5f);

    tween->Goto(0.1f); // silent and paused
    EXPECT_FLOAT_EQ(p.value, 0.1f);
    EXPECT_FALSE(tween->IsPlaying());
    Run(1, 0.25f);
    EXPECT_FLOAT_EQ(p.value, 0.1f);
    // Passing true keeps the tween playing after the jump, so the next 0.1 s leads to 0.9.
    tween->Goto(0.8f, true);
    Run(1, 0.1f);
    EXPECT_FLOAT_EQ(p.value, 0.9f);
    EXPECT_FLOAT_EQ(tween->Elapsed(), 0.9f);
    tween->Goto(5.0f); // past the end: completes
    EXPECT_EQ(p.value, 1.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(tween->IsActive());
}

TEST_F(TweenTiming, ZeroDurationCompletesOnTheFirstUpdate)
{
    Probe p;
    int completed = 0;
    Tweens::To(p.Get(), p.Set(), 4.0f, 0.0f)->OnComplete([&] { ++completed; });
    EXPECT_EQ(p.writes, 0);
    // A frame of zero length is enough to finish it; creation alone wrote nothing.
    manager.Update(0.0f, 0.0f);
    EXPECT_EQ(p.value, 4.0f);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTiming, RelativeEndIsAnOffsetFromTheStart)
{
    Probe p { 2.0f };
    Tweens::To(p.Get(), p.Set(), 3.0f, 1.0f)->SetRelative();
    Run(1, 1.0f);
    EXPECT_EQ(p.value, 5.0f);
}

TEST_F(TweenTiming, FromJumpsToTheGivenValueAtOnceAndPlaysBack)
{
    Probe p { 1.0f };
    // From swaps the ends: the value jumps to 5 and returns to the 1 it held, passing 3 halfway.
    Tweens::To(p.Get(), p.Set(), 5.0f, 1.0f)->SetEase(Ease::Linear)->From();
    EXPECT_EQ(p.value, 5.0f);
    Run(1, 0.5f);
    EXPECT_FLOAT_EQ(p.value, 3.0f);
    Run(1, 0.5f);
    EXPECT_EQ(p.value, 1.0f);

    Probe q { 1.0f };
    // With true the given value is an offset, so q starts at 1 + 2 = 3 and returns to 1.
    Tweens::To(q.Get(), q.Set(), 2.0f, 1.0f)->SetEase(Ease::Linear)->From(true);
    EXPECT_EQ(q.value, 3.0f);
    Probe r { 1.0f };
    // FromValue sets only the start and keeps the end at 0, hence 2 halfway from 4.
    Tweens::To(r.Get(), r.Set(), 0.0f, 1.0f)->SetEase(Ease::Linear)->FromValue(4.0f);
    EXPECT_EQ(r.value, 4.0f);
    Run(1, 0.5f);
    EXPECT_FLOAT_EQ(q.value, 2.0f);
    EXPECT_FLOAT_EQ(r.value, 2.0f);
}

TEST_F(TweenTiming, CustomEaseFunctionAndCurve)
{
    Probe p;
    Probe q;
    Tweens::To(p.Get(), p.Set(), 1.0f, 1.0f)->SetEase([](float t) { return t * t * t; });
    // An ease may go beyond 1: this curve climbs to 2 and gives 1.0 at half time.
    Tweens::To(q.Get(), q.Set(), 1.0f, 1.0f)->SetEase(AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 2.0f));
    Run(1, 0.5f);
    EXPECT_FLOAT_EQ(p.value, 0.125f);
    EXPECT_FLOAT_EQ(q.value, 1.0f);
}

TEST_F(TweenTiming, ValueTypes)
{
    int number = 0;
    Vector3 position { 0.0f };
    Vector2 size { 0.0f };
    Color colour { 1.0f, 1.0f, 1.0f, 1.0f };
    Quaternion rotation = QuaternionIdentity();
    Tweens::To([&] { return number; }, [&](int v) { number = v; }, 10, 1.0f)->SetEase(Ease::Linear);
    Tweens::To([&] { return position; }, [&](const Vector3& v) { position = v; }, Vector3 { 2, 4, -6 }, 1.0f)
        ->SetEase(Ease::Linear);
    Tweens::To([&] { return size; }, [&](Vector2 v) { size = v; }, Vector2 { 1, 3 }, 1.0f)->SetEase(Ease::Linear);
    Tweens::To([&] { return colour; }, [&](Color c) { colour = c; }, Color { 1, 1, 1, 0 }, 1.0f)->SetEase(Ease::Linear);
    Tweens::To([&] { return rotation; }, [&](Quaternion q) { rotation = q; }, QuaternionFromEuler({ 0, 90, 0 }), 1.0f)
        ->SetEase(Ease::Linear);
    // At 0.46 the integer is 4.6, which tells rounding (5) from truncation (4). The others follow
    // as 4 x 0.46, 3 x 0.46, 1 - 0.46, and 90 x 0.46 = 41.4 degrees.
    Run(1, 0.46f);
    EXPECT_EQ(number, 5); // 4.6 rounded
    EXPECT_FLOAT_EQ(position.y, 1.84f);
    EXPECT_FLOAT_EQ(size.y, 1.38f);
    EXPECT_FLOAT_EQ(colour.a, 0.54f);
    EXPECT_NEAR(QuaternionAngle(QuaternionIdentity(), rotation), 41.4f, 1e-3f);
    Run(1, 0.54f);
    EXPECT_EQ(number, 10);
    EXPECT_EQ(position, (Vector3 { 2, 4, -6 }));
    EXPECT_NEAR(QuaternionAngle(QuaternionFromEuler({ 0, 90, 0 }), rotation), 0.0f, 1e-3f);
}

TEST_F(TweenTiming, BlendableTweensOnOneValueAddTheirChanges)
{
    Vector3 position { 1.0f, 0.0f, 0.0f };
    auto get = [&] { return position; };
    auto set = [&](Vector3 v) { position = v; };
    // Both tweens share a getter and setter, so each must add just its own change since the last
    // frame; writing absolute values would undo the other's work.
    Tweens::BlendableBy(get, set, Vector3 { 2, 0, 0 }, 1.0f)->SetEase(Ease::Linear);
    Tweens::BlendableBy(get, set, Vector3 { 0, -4, 0 }, 2.0f)->SetEase(Ease::Linear);
    Run(1, 0.5f);
    EXPECT_FLOAT_EQ(position.x, 2.0f);
    EXPECT_FLOAT_EQ(position.y, -1.0f);
    position.z = 7.0f; // someone else moves it meanwhile: kept
    // Two seconds in total: the first tween ends at 1 s with x = 1 + 2, the second at 2 s with y =
    // -4.
    Run(3, 0.5f);
    EXPECT_EQ(position, (Vector3 { 3, -4, 7 }));
}
