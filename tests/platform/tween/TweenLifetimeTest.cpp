// Kill versus complete, stale handles, lifetime tokens, kill by target and re-entry from
// callbacks during an update.
#include "TweenFixture.h"

#include "platform/engine/Log.h"

#include <memory>
#include <string>
#include <vector>

using namespace Engine;
using TweenTest::Probe;
using TweenTest::TweenFixture;

namespace {

// Ends tweens in different ways and checks which writes and callbacks each way allows. Watched
// builds a linear tween from a Probe and a Calls tally, so a test can tell a completion from a
// kill and both from a silent drop. Handles are kept after the end to show that they no longer do
// anything. Other tests create, kill or replace things from inside callbacks, where the manager is
// in the middle of its own update.
class TweenLifetime : public TweenFixture { };

struct Calls {
    int completed = 0;
    int killed = 0;
    int updated = 0;
};

// The callbacks hold the tally by reference, so it must outlive the tween. With a linear ease over
// 1 s, the value is simply the end times the elapsed time.
TweenHandle Watched(Probe& p, Calls& calls, float end = 1.0f, float duration = 1.0f)
{
    return Tweens::To(p.Get(), p.Set(), end, duration)
        ->SetEase(Ease::Linear)
        ->OnUpdate([&calls] { ++calls.updated; })
        ->OnComplete([&calls] { ++calls.completed; })
        ->OnKill([&calls] { ++calls.killed; });
}

} // namespace

TEST_F(TweenLifetime, CompleteSetsTheEndValueAndCallsOnCompleteKillDoesNeither)
{
    Probe completedProbe;
    Probe killedProbe;
    Calls completed;
    Calls killed;
    auto a = Watched(completedProbe, completed, 8.0f);
    auto b = Watched(killedProbe, killed, 8.0f);
    Run(1, 0.25f);
    a->Complete();
    b->Kill();
    EXPECT_EQ(completedProbe.value, 8.0f);
    EXPECT_EQ(completed.completed, 1);
    // Completing also ends the tween, so OnKill runs for it as well as OnComplete.
    EXPECT_EQ(completed.killed, 1);
    EXPECT_FLOAT_EQ(killedProbe.value, 2.0f);
    EXPECT_EQ(killed.completed, 0);
    EXPECT_EQ(killed.killed, 1);
    // Counting writes also catches a tween that keeps writing an unchanged value.
    const int writes = killedProbe.writes;
    Run(4, 0.25f);
    EXPECT_EQ(killedProbe.writes, writes);
    EXPECT_EQ(manager.ActiveCount(), 0);
}

TEST_F(TweenLifetime, KillWithCompleteBeforeTheTweenStartedStillLandsOnTheEnd)
{
    Probe p { 3.0f };
    Calls calls;
    auto tween = Watched(p, calls, 9.0f)->SetDelay(5.0f);
    // Passing true completes the tween before it goes, and this works during the 5 s delay, before
    // any update has run.
    tween->Kill(true);
    EXPECT_EQ(p.value, 9.0f);
    EXPECT_EQ(calls.completed, 1);
}

TEST_F(TweenLifetime, AFinishedHandleStaysSafeToUse)
{
    Probe p;
    Calls calls;
    auto tween = Watched(p, calls);
    Run(5, 0.25f);
    ASSERT_FALSE(tween->IsActive());
    const int writes = p.writes;
    // None of these calls may revive the finished tween. The OnComplete added below must not run
    // either, or the count would go past 1.
    tween->Kill();
    tween->Kill(true);
    tween->Complete();
    tween->Play();
    tween->Goto(0.5f);
    tween->SetEase(Ease::InBack)->SetLoops(3)->OnComplete([&] { ++calls.completed; });
    Run(4, 0.25f);
    EXPECT_FALSE(tween->IsActive());
    EXPECT_FALSE(tween->IsPlaying());
    EXPECT_EQ(p.writes, writes);
    EXPECT_EQ(calls.completed, 1);
    EXPECT_EQ(calls.killed, 1);
}

TEST_F(TweenLifetime, AnExpiredLifetimeTokenDropsTheTweenWithoutTouchingAnything)
{
    auto owner = std::make_shared<int>(0);
    Probe p;
    Calls calls;
    auto tween = Watched(p, calls)->SetLifetime(std::weak_ptr<const void>(owner))->SetTarget(owner.get());
    Run(1, 0.25f);
    EXPECT_EQ(p.writes, 1);
    // The address is taken before the reset, because owner.get() is null afterwards. It is used
    // only as a key.
    const void* key = owner.get();
    owner.reset();
    Run(1, 0.25f);
    // The update before this has already dropped the tween, so nothing is left to complete.
    EXPECT_EQ(manager.Complete(key), 0);
    tween->Complete();
    manager.CompleteAll();
    Run(4, 0.25f);
    EXPECT_EQ(p.writes, 1);
    EXPECT_EQ(calls.updated, 1);
    EXPECT_EQ(calls.completed, 0);
    // Unlike Kill, losing the lifetime token does not even run OnKill.
    EXPECT_EQ(calls.killed, 0);
    EXPECT_FALSE(tween->IsActive());
}

TEST_F(TweenLifetime, CompletingATweenWhoseTargetDiedIsSilentToo)
{
    auto owner = std::make_shared<int>(0);
    Probe p;
    Calls calls;
    Watched(p, calls)->SetLifetime(std::weak_ptr<const void>(owner));
    owner.reset();
    // No update has run since the owner died, so the tween is still listed and is counted, though
    // it neither writes nor calls back.
    EXPECT_EQ(manager.CompleteAll(), 1);
    EXPECT_EQ(p.writes, 0);
    EXPECT_EQ(calls.completed + calls.killed, 0);
}

TEST_F(TweenLifetime, KillAndCompleteByTarget)
{
    int a = 0;
    int b = 0;
    Probe pa1;
    Probe pa2;
    Probe pb;
    Calls ca1;
    Calls ca2;
    Calls cb;
    Watched(pa1, ca1)->SetTarget(&a);
    Watched(pa2, ca2, 5.0f)->SetTarget(&a);
    Watched(pb, cb)->SetTarget(&b);
    Run(1, 0.5f);
    EXPECT_TRUE(manager.IsTweening(&a));
    EXPECT_EQ(manager.Complete(&a), 2);
    EXPECT_FALSE(manager.IsTweening(&a));
    EXPECT_TRUE(manager.IsTweening(&b));
    EXPECT_EQ(pa2.value, 5.0f);
    EXPECT_EQ(ca1.completed + ca2.completed, 2);
    EXPECT_EQ(manager.Kill(&b), 1);
    EXPECT_EQ(cb.completed, 0);
    EXPECT_FLOAT_EQ(pb.value, 0.5f);
    EXPECT_EQ(manager.Kill(&b), 0);
    // A null target matches nothing and does not mean every tween.
    EXPECT_EQ(manager.Kill(nullptr), 0);
}

TEST_F(TweenLifetime, ATweenCreatedInACallbackStartsOnTheNextUpdate)
{
    Probe first;
    Probe second;
    TweenHandle created;
    Tweens::To(first.Get(), first.Set(), 1.0f, 0.5f)->OnComplete([&] {
        created = Tweens::To(second.Get(), second.Set(), 1.0f, 1.0f)->SetEase(Ease::Linear);
    });
    Run(1, 0.5f);
    ASSERT_TRUE(created);
    // The new tween is already listed but must not be stepped by the update that created it, or it
    // would be at 1 instead of 0.5 after the next one.
    EXPECT_EQ(second.writes, 0);
    EXPECT_EQ(manager.ActiveCount(), 1);
    Run(1, 0.5f);
    EXPECT_FLOAT_EQ(second.value, 0.5f);
}

TEST_F(TweenLifetime, KillingDuringAnUpdateIsSafeInEitherDirection)
{
    Probe early;
    Probe self;
    Probe late;
    TweenHandle earlyTween = Tweens::To(early.Get(), early.Set(), 1.0f, 1.0f);
    // Declared ahead of the callback that captures it by reference and filled in afterwards,
    // before the first update. Creating it last also puts it after the other two in stepping
    // order.
    TweenHandle lateTween;
    Calls selfCalls;
    TweenHandle selfTween = Watched(self, selfCalls);
    // This replaces the OnUpdate set by Watched, while its counters for completion and kill stay
    // in place.
    selfTween->OnUpdate([&] {
        earlyTween->Kill(); // already stepped this frame
        lateTween->Kill(); // not yet stepped: must not be
        selfTween->Kill(); // from inside its own callback
        manager.KillAll(); // and everything, twice over
    });
    lateTween = Tweens::To(late.Get(), late.Set(), 1.0f, 1.0f);
    Run(1, 0.25f);
    EXPECT_EQ(early.writes, 1);
    EXPECT_EQ(self.writes, 1);
    EXPECT_EQ(late.writes, 0);
    EXPECT_EQ(selfCalls.completed, 0);
    // The tween is killed by its own handle and again by KillAll, yet OnKill runs once.
    EXPECT_EQ(selfCalls.killed, 1);
    EXPECT_EQ(manager.ActiveCount(), 0);
    Run(2, 0.25f);
    EXPECT_EQ(early.writes + self.writes + late.writes, 2);
}

TEST_F(TweenLifetime, CompleteAllLeavesTweensCreatedByItsCallbacksRunning)
{
    Probe p;
    Probe q;
    TweenHandle followUp;
    Tweens::To(p.Get(), p.Set(), 1.0f, 1.0f)->OnComplete([&] { followUp = Tweens::To(q.Get(), q.Set(), 1.0f, 1.0f); });
    // Only the tween present at the call is completed and counted; the one made by its callback is
    // left running.
    EXPECT_EQ(manager.CompleteAll(), 1);
    ASSERT_TRUE(followUp);
    EXPECT_TRUE(followUp->IsActive());
    EXPECT_EQ(manager.ActiveCount(), 1);
}

TEST_F(TweenLifetime, ClosuresAreReleasedOnceTheTweenIsDropped)
{
    auto captured = std::make_shared<int>(1);
    std::weak_ptr<int> watch = captured;
    float value = 0.0f;
    // Multiplying by zero uses the captured pointer without changing the value, so the setter
    // really holds a share of it.
    auto tween = Tweens::To(
        [&value] { return value; }, [&value, captured](float v) { value = v + 0.0f * *captured; }, 1.0f, 0.5f);
    // From here on, only the setter inside the tween keeps the integer alive.
    captured.reset();
    EXPECT_FALSE(watch.expired());
    Run(1, 0.5f);
    EXPECT_TRUE(watch.expired()); // the handle is still held, the closure is not
    EXPECT_FALSE(tween->IsActive());
}

TEST_F(TweenLifetime, WithoutAManagerFactoriesHandBackADeadTween)
{
    // Remembered so that the fixture's manager can be made current again below.
    TweenManager* previous = TweenManager::Current();
    {
        auto scratch = std::make_unique<TweenManager>();
        scratch->MakeCurrent();
    } // destroyed while current: there is none now
    ASSERT_EQ(TweenManager::Current(), nullptr);
    LogCapture log;
    Probe p;
    // The factory returns a dead tween and not null, so the chained SetEase still has something to
    // act on.
    auto tween = Tweens::To(p.Get(), p.Set(), 1.0f, 1.0f)->SetEase(Ease::Linear);
    EXPECT_FALSE(tween->IsActive());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no TweenManager"));
    EXPECT_EQ(Tweens::KillAll(), 0);
    previous->MakeCurrent();

    // The manager is current again, so this tween is refused for its empty getter alone.
    auto missing = Tweens::To(std::function<float()> {}, p.Set(), 1.0f, 1.0f);
    EXPECT_FALSE(missing->IsActive());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "getter and a setter"));
}

TEST_F(TweenLifetime, ATweenInsideASequenceWhoseTargetDiedIsSkippedSilently)
{
    auto owner = std::make_shared<int>(0);
    Probe p;
    Probe q;
    Calls calls;
    auto doomed = Watched(p, calls)->SetLifetime(std::weak_ptr<const void>(owner));
    auto seq = Tweens::Sequence()->Append(Tweens::To(q.Get(), q.Set(), 1.0f, 0.5f))->Join(doomed);
    Run(1, 0.25f);
    EXPECT_EQ(p.writes, 1);
    owner.reset();
    Run(1, 0.25f);
    // The other tween lands on its end, while the value whose owner died keeps its single write
    // from the first update.
    seq->Complete();
    EXPECT_EQ(p.writes, 1);
    EXPECT_EQ(q.value, 1.0f);
    EXPECT_EQ(calls.completed + calls.killed, 0);
    EXPECT_FALSE(doomed->IsActive());
}

TEST_F(TweenLifetime, OnUpdateMayReplaceItselfFromInsideItsOwnCall)
{
    Probe p;
    std::vector<int> calls;
    auto tween = Tweens::To(p.Get(), p.Set(), 1.0f, 1.0f);
    // Captures enough to live on the heap, so a replacement in place would free it mid-call.
    const std::string label(64, 'x');
    tween->OnUpdate([&, label] {
        calls.push_back(static_cast<int>(label.size()));
        tween->OnUpdate([&] { calls.push_back(2); });
        // The label is read again after the replacement, so the running closure must stay alive
        // until it returns.
        calls.push_back(static_cast<int>(label.size()));
    });
    Run(2, 0.25f);
    // The first update runs the old callback to its end, giving 64 twice, and the new one takes
    // over on the second.
    EXPECT_EQ(calls, (std::vector<int> { 64, 64, 2 }));
    // Passing null removes the callback, so the next update adds nothing to the list.
    tween->OnUpdate(nullptr);
    Run(1, 0.25f);
    EXPECT_EQ(calls.size(), 3u);
}
