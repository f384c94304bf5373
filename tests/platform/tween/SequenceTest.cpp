// Sequence timing: appends, joins, inserts, prepends, intervals and callbacks at the right
// frame, chained start values, loops, nesting, and kill/complete reaching inside.
#include "TweenFixture.h"

#include "platform/engine/Log.h"

#include <string>
#include <vector>

using namespace Engine;
using TweenTest::Probe;
using TweenTest::TweenFixture;

namespace {

// Builds sequences from short linear moves, steps the manager by hand and compares the results
// with what the timeline predicts. Frames raises the frame number and updates the manager, and
// Mark writes that number into events, so an entry such as "callback@6" fixes both the order and
// the update. Tests that compare such entries must advance with Frames, since the inherited Run
// leaves the number unchanged. Each move writes to a Probe, whose write count shows whether the
// tween has touched its value yet.
class SequenceTiming : public TweenFixture {
protected:
    // A linear move of p to `end` over `duration`.
    TweenHandle Move(Probe& p, float end, float duration)
    {
        return Tweens::To(p.Get(), p.Set(), end, duration)->SetEase(Ease::Linear);
    }
    // Marks the frame (1-based) on which it ran.
    TweenCallback Mark(const char* name)
    {
        // The frame number is read when the callback runs, not when Mark is called. Only the
        // pointer to the name is captured, so the text must outlive the tween, as a string literal
        // does.
        return [this, name] { events.push_back(std::string(name) + "@" + std::to_string(frame)); };
    }
    void Frames(int count, float delta)
    {
        for (int i = 0; i < count; ++i) {
            // Raised before the update, so callbacks inside it see their own frame number and the
            // first is 1.
            ++frame;
            manager.Update(delta, delta);
        }
    }

    std::vector<std::string> events;
    int frame = 0;
};

} // namespace

TEST_F(SequenceTiming, AppendIntervalCallbackRunInOrderAtTheirFrames)
{
    Probe a;
    Probe b;
    // On the timeline a runs from 0 to 1, the interval lasts until 1.5, the callback sits at 1.5
    // and b runs from there to 2.5.
    auto seq = Tweens::Sequence()
                   ->Append(Move(a, 1.0f, 1.0f)->OnComplete(Mark("a done")))
                   ->AppendInterval(0.5f)
                   ->AppendCallback(Mark("callback"))
                   ->Append(Move(b, 1.0f, 1.0f)->OnStart(Mark("b start")));
    seq->OnComplete(Mark("sequence done"));
    EXPECT_FLOAT_EQ(seq->Duration(), 2.5f);
    Frames(5, 0.25f); // 1.25 s: a done, in the interval
    EXPECT_EQ(a.value, 1.0f);
    EXPECT_EQ(b.writes, 0);
    Frames(1, 0.25f); // 1.5 s: the callback, then b starts at 0
    EXPECT_EQ(b.value, 0.0f);
    Frames(2, 0.25f);
    EXPECT_FLOAT_EQ(b.value, 0.5f);
    Frames(2, 0.25f);
    EXPECT_EQ(b.value, 1.0f);
    EXPECT_FALSE(seq->IsActive());
    // The callback and the start of b share the time 1.5 and the same update, and run in the order
    // in which they were appended.
    const std::vector<std::string> expected { "a done@4", "callback@6", "b start@6", "sequence done@10" };
    EXPECT_EQ(events, expected);
    // Updates after the end must not run anything again.
    Frames(4, 0.25f);
    EXPECT_EQ(events.size(), expected.size());
}

TEST_F(SequenceTiming, OneLongFrameStillRunsEveryCallbackOnceInTimeOrder)
{
    // The callbacks are inserted out of order and then passed in a single update, so they must be
    // run by time and not by insertion. The one at 0 must not be lost for lying exactly on the
    // start.
    auto seq = Tweens::Sequence()
                   ->InsertCallback(0.75f, Mark("c"))
                   ->InsertCallback(0.25f, Mark("a"))
                   ->InsertCallback(0.5f, Mark("b"))
                   ->InsertCallback(0.0f, Mark("zero"));
    Frames(1, 5.0f);
    const std::vector<std::string> expected { "zero@1", "a@1", "b@1", "c@1" };
    EXPECT_EQ(events, expected);
}

TEST_F(SequenceTiming, ChainedMovesStartFromWhereThePreviousEnded)
{
    Probe p;
    // The second move reads its start value when its turn comes. At 1.5 s it is halfway from 1 to
    // 3, which is 2; had it taken 0 when the sequence was built, it would be at 1.5.
    Tweens::Sequence()->Append(Move(p, 1.0f, 1.0f))->Append(Move(p, 3.0f, 1.0f));
    Frames(6, 0.25f);
    EXPECT_FLOAT_EQ(p.value, 2.0f);
    Frames(2, 0.25f);
    EXPECT_EQ(p.value, 3.0f);
}

TEST_F(SequenceTiming, JoinInsertAndPrependPlaceTweens)
{
    Probe joined;
    Probe inserted;
    Probe prepended;
    Probe first;
    // Join starts a tween together with the last appended one. Both prepends push back everything
    // already placed, including the tween inserted at a fixed time: 1.5 + 1 + 0.5 puts it at 3.0.
    auto seq = Tweens::Sequence()
                   ->Append(Move(first, 1.0f, 1.0f))
                   ->Join(Move(joined, 1.0f, 0.5f))
                   ->Insert(1.5f, Move(inserted, 1.0f, 0.5f))
                   ->Prepend(Move(prepended, 1.0f, 1.0f))
                   ->PrependInterval(0.5f);
    // prepended 0.5..1.5, first and joined from 1.5, inserted from 3.0 to 3.5
    EXPECT_FLOAT_EQ(seq->Duration(), 3.5f);
    Frames(2, 0.5f);
    EXPECT_FLOAT_EQ(prepended.value, 0.5f);
    EXPECT_EQ(first.writes, 0);
    Frames(2, 0.5f); // 2.0 s
    EXPECT_FLOAT_EQ(first.value, 0.5f);
    EXPECT_EQ(joined.value, 1.0f);
    EXPECT_EQ(inserted.writes, 0);
    Frames(2, 0.5f); // 3.0 s
    EXPECT_EQ(inserted.value, 0.0f);
    Frames(1, 0.5f);
    EXPECT_EQ(inserted.value, 1.0f);
    EXPECT_FALSE(seq->IsActive());
}

TEST_F(SequenceTiming, ATweensDelayPlacesItLaterOnTheTimeline)
{
    Probe p;
    // The delay takes up room on the timeline: 0.5 interval, 0.5 delay and 1 of movement make 2.
    // At 0.75 s the tween is still waiting, and at 1.5 s it is halfway.
    auto seq = Tweens::Sequence()->AppendInterval(0.5f)->Append(Move(p, 1.0f, 1.0f)->SetDelay(0.5f));
    EXPECT_FLOAT_EQ(seq->Duration(), 2.0f);
    Frames(1, 0.75f);
    EXPECT_EQ(p.writes, 0);
    Frames(1, 0.75f);
    EXPECT_FLOAT_EQ(p.value, 0.5f);
}

TEST_F(SequenceTiming, RestartLoopsRewindAndReplayCallbacks)
{
    Probe p;
    int loopsDone = 0;
    auto seq = Tweens::Sequence()
                   ->AppendCallback(Mark("start"))
                   ->Append(Move(p, 2.0f, 1.0f))
                   ->AppendCallback(Mark("end"))
                   ->SetLoops(2)
                   ->OnStepComplete([&] { ++loopsDone; });
    // The second loop has to start again from 0, not from the 2 reached by the first, to be at 1
    // here.
    Frames(3, 0.5f); // 1.5 s: second loop, halfway
    EXPECT_FLOAT_EQ(p.value, 1.0f);
    Frames(1, 0.5f);
    EXPECT_EQ(p.value, 2.0f);
    EXPECT_FALSE(seq->IsActive());
    EXPECT_EQ(loopsDone, 2);
    // The end of the first loop and the start of the second both fall at 1.0 s, so frame 2 has to
    // run both, in that order.
    const std::vector<std::string> expected { "start@1", "end@2", "start@2", "end@4" };
    EXPECT_EQ(events, expected);
}

TEST_F(SequenceTiming, YoyoLoopsPlayTheTimelineBackwards)
{
    Probe p;
    Probe q;
    // Two loops of 2 s make 4 s, the second one backwards, so at 2.5 s the timeline stands at 4 -
    // 2.5 = 1.5.
    Tweens::Sequence()->Append(Move(p, 1.0f, 1.0f))->Append(Move(q, 1.0f, 1.0f))->SetLoops(2, LoopType::Yoyo);
    Frames(3, 0.5f); // 1.5 s forwards
    EXPECT_FLOAT_EQ(q.value, 0.5f);
    Frames(2, 0.5f); // 2.5 s: backwards at timeline 1.5
    EXPECT_FLOAT_EQ(q.value, 0.5f);
    EXPECT_EQ(p.value, 1.0f);
    Frames(2, 0.5f); // 3.5 s: timeline 0.5
    // Going back past the start of q must leave it at its start value and not at the last one it
    // happened to write.
    EXPECT_EQ(q.value, 0.0f);
    EXPECT_FLOAT_EQ(p.value, 0.5f);
    Frames(1, 0.5f);
    EXPECT_EQ(p.value, 0.0f);
}

TEST_F(SequenceTiming, NestedSequencesKeepTheirTiming)
{
    Probe p;
    auto inner = Tweens::Sequence()->AppendInterval(0.5f)->AppendCallback(Mark("inner"))->Append(Move(p, 1.0f, 1.0f));
    // The inner sequence begins at 1.0, so its callback falls at 1.5, which is frame 3, and its
    // move ends at 2.5 together with the outer one, on frame 5.
    auto outer = Tweens::Sequence()->AppendInterval(1.0f)->Append(inner)->AppendCallback(Mark("outer"));
    EXPECT_FLOAT_EQ(outer->Duration(), 2.5f);
    EXPECT_EQ(manager.ActiveCount(), 1); // what a sequence holds is not counted on its own
    Frames(3, 0.5f);
    EXPECT_EQ(p.value, 0.0f);
    Frames(2, 0.5f);
    EXPECT_EQ(p.value, 1.0f);
    const std::vector<std::string> expected { "inner@3", "outer@5" };
    EXPECT_EQ(events, expected);
    EXPECT_FALSE(inner->IsActive());
}

TEST_F(SequenceTiming, CompletingASequenceLandsEveryTweenWithoutReplayingItsCallbacks)
{
    Probe a;
    Probe b;
    int done = 0;
    auto seq = Tweens::Sequence()
                   ->Append(Move(a, 1.0f, 1.0f))
                   ->AppendCallback(Mark("callback"))
                   ->Append(Move(b, 2.0f, 1.0f)->OnComplete(Mark("b done")));
    seq->OnComplete([&] { ++done; });
    Frames(1, 0.5f);
    // Both moves jump to their ends and the sequence's own OnComplete runs, but the callback on
    // the timeline and the OnComplete of b stay silent.
    seq->Complete();
    EXPECT_EQ(a.value, 1.0f);
    EXPECT_EQ(b.value, 2.0f);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(events.empty());
}

TEST_F(SequenceTiming, KillingASequenceStopsEverythingInIt)
{
    Probe a;
    int killed = 0;
    auto child = Move(a, 1.0f, 1.0f)->OnKill([&] { ++killed; });
    auto seq = Tweens::Sequence()->Append(child)->AppendCallback(Mark("callback"));
    Frames(1, 0.5f);
    seq->Kill();
    Frames(4, 0.5f);
    // The move stays where the kill caught it instead of landing on 1. Its OnKill still runs,
    // once, although only the sequence was killed.
    EXPECT_FLOAT_EQ(a.value, 0.5f);
    EXPECT_FALSE(child->IsActive());
    EXPECT_EQ(killed, 1);
    EXPECT_TRUE(events.empty());
}

TEST_F(SequenceTiming, KillByTargetReachesInsideAndTheSequencePlaysOn)
{
    // A run along a path is cut short from its own update by a kill on its target, and a
    // different move takes over (a character breaking into a jump).
    Vector3 position { 0.0f };
    // Only the address serves as the key for the kill; the value is not used.
    int target = 0;
    int pathCompleted = 0;
    int updates = 0;
    // The path covers 4 units in 1 s and starts at 0.25 s, so it updates at z = 0, 1 and 2, and
    // the third update triggers the kill.
    auto path
        = Tweens::Path([&] { return position; }, [&](Vector3 v) { position = v; }, { { 0, 0, 2 }, { 0, 0, 4 } }, 1.0f)
              ->SetEase(Ease::Linear)
              ->SetTarget(&target)
              ->OnComplete([&] { ++pathCompleted; });
    path->OnUpdate([&] {
        ++updates;
        if (position.z >= 2.0f) {
            // One tween is found, the path inside the sequence. The jump gets the same target only
            // after the kill, so it is spared.
            EXPECT_EQ(manager.Kill(&target), 1);
            Tweens::Jump([&] { return position; }, [&](Vector3 v) { position = v; }, { 0, 0, 10 }, 1.5f, 1, 0.5f)
                ->SetTarget(&target);
        }
    });
    auto seq = Tweens::Sequence()
                   ->AppendInterval(0.25f)
                   ->AppendCallback(Mark("walk"))
                   ->Append(path)
                   ->AppendCallback(Mark("after"));
    Frames(3, 0.25f); // the path reaches z = 2 at 0.75 s
    EXPECT_FLOAT_EQ(position.z, 2.0f);
    EXPECT_FALSE(path->IsActive());
    EXPECT_TRUE(seq->IsActive());
    EXPECT_TRUE(manager.IsTweening(&target)); // the jump, waiting for the next update
    Frames(2, 0.25f);
    EXPECT_EQ(position, (Vector3 { 0, 0, 10 }));
    EXPECT_EQ(pathCompleted, 0);
    EXPECT_EQ(updates, 3);
    // The second callback keeps its place at 0.25 + 1 = 1.25 s, which is frame 5, even though the
    // path before it was killed early.
    const std::vector<std::string> expected { "walk@1", "after@5" };
    EXPECT_EQ(events, expected);
    EXPECT_FALSE(seq->IsActive());
}

TEST_F(SequenceTiming, RefusesTweensItCannotTake)
{
    LogCapture log;
    Probe p;
    auto started = Move(p, 1.0f, 1.0f);
    auto dead = Move(p, 1.0f, 1.0f);
    dead->Kill();
    auto seq = Tweens::Sequence();
    // This update makes the first tween and the empty sequence count as started, which is why both
    // are refused below.
    Frames(1, 0.1f);
    // A refused Append still hands back the sequence, so the chain carries on, even after a null
    // tween.
    auto fresh = Tweens::Sequence()->Append(started)->Append(dead)->Append(nullptr);
    EXPECT_EQ(fresh->ItemCount(), 0);
    fresh->Append(fresh);
    EXPECT_EQ(fresh->ItemCount(), 0);
    seq->Append(Move(p, 1.0f, 1.0f)); // seq has started
    EXPECT_EQ(seq->ItemCount(), 0);
    auto inner = Tweens::Sequence();
    auto outer = Tweens::Sequence()->Append(inner);
    auto other = Tweens::Sequence()->Append(inner); // already nested
    EXPECT_EQ(other->ItemCount(), 0);
    inner->AppendInterval(1.0f); // nested: locked
    // The interval added to the nested sequence was refused, so the outer duration, fixed by its
    // items, remains zero.
    EXPECT_FLOAT_EQ(outer->Duration(), 0.0f);
    EXPECT_GE(log.Count("Sequence:"), 6u);
}
