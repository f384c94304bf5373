// The character animation controller: package table, held plays and queues, callbacks.
#include "game/roles/AnimacerController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "tests/support/EngineTest.h"

using namespace Engine;

namespace {
// Tests how the controller turns a package of kind and clip pairs into a lookup table, and how it
// plays, holds back, queues and reports on those clips. Clips are built in memory with chosen
// lengths, and Make puts them on a small role object. Stepping the engine by times just short of
// or just past a clip's length then shows when control moves on to the next clip or callback.
std::shared_ptr<AnimationClip> Clip(const char* name, float length, bool loop = false)
{
    auto clip = std::make_shared<AnimationClip>(name, length, loop);
    clip->Track("Hips").position.Add(0, Vector3(0));
    return clip;
}

class AnimacerTest : public TestSupport::EngineTest {
protected:
    AnimacerController* Make(std::vector<AnimationPkgNode> nodes)
    {
        auto* go = GameObject::Create("Role");
        // The child carries the name of the track in each test clip, so the clips have a bone to
        // move.
        GameObject::Create("Hips", go->transform());
        go->AddComponent<AnimationPlayer>();
        auto pkg = std::make_shared<AnimationPkg>();
        pkg->pkgNodes = std::move(nodes);
        BuildScope scope; // the package is set before Awake, as the model template does
        auto* c = go->AddComponent<AnimacerController>();
        c->pkg = pkg;
        return c;
    }
};
} // namespace

TEST_F(AnimacerTest, PackageTableIsSizedByTheHighestKindAndLaterNodesWin)
{
    auto first = Clip("RushA", 1), second = Clip("RushB", 1);
    auto* c = Make({ { PlayerAniType::RushRun, first }, { PlayerAniType::Stand, Clip("Stand", 1) },
        { PlayerAniType::RushRun, second } });
    // RushRun is kind 16, the highest in the package, so the table has slots 0 to 16. Kinds the
    // package leaves out, such as 5, stay null.
    ASSERT_EQ(c->animationClips.size(), 17u);
    EXPECT_EQ(c->animationClips[16], second);
    EXPECT_EQ(c->animationClips[5], nullptr);
}

TEST_F(AnimacerTest, PlayReturnsLengthPlusFadeAndNothingWhenLocked)
{
    auto* c = Make({ { PlayerAniType::Walk, Clip("Walk", 1.2f, true) } });
    // The clip's 1.2 s plus a fade of 0.25 s. A kind without a clip counts as length 0, which
    // leaves just the 0.25 s seen below.
    EXPECT_FLOAT_EQ(c->Play(PlayerAniType::Walk), 1.45f);
    c->lockAnimaion = true;
    EXPECT_FLOAT_EQ(c->Play(PlayerAniType::Walk), 0.0f);
    c->lockAnimaion = false;
    LogCapture log;
    EXPECT_FLOAT_EQ(c->Play(PlayerAniType::Hit), 0.25f); // no clip: nothing played
    EXPECT_TRUE(log.Contains("no clip"));
}

TEST_F(AnimacerTest, RequestsDuringPlayWaitPlayAfterItWithoutFade)
{
    auto fail = Clip("Fail", 0.5f), dance = Clip("Dance", 2.0f, true);
    auto* c = Make({ { PlayerAniType::Fail, fail }, { PlayerAniType::Dance, dance } });
    Step();
    c->PlayWait(PlayerAniType::Fail);
    EXPECT_TRUE(c->lockPlay);
    // While PlayWait holds the controller, a play request returns 0 and goes into the waiting list
    // instead of replacing the current clip.
    EXPECT_FLOAT_EQ(c->Play(PlayerAniType::Dance), 0.0f);
    EXPECT_EQ(c->watingAni.size(), 1u);
    EXPECT_EQ(c->current->clip(), fail);
    StepSeconds(0.4);
    EXPECT_EQ(c->current->clip(), fail);
    // Brings the total to 0.6 s, past the 0.5 s clip: the hold is released and the waiting dance
    // starts.
    StepSeconds(0.2);
    EXPECT_FALSE(c->lockPlay);
    ASSERT_TRUE(c->current);
    EXPECT_EQ(c->current->clip(), dance);
    EXPECT_FLOAT_EQ(c->current->weight(), 1.0f); // no fade
    EXPECT_TRUE(c->watingAni.empty());
}

TEST_F(AnimacerTest, QueuePlaysEachToItsEndThenTheNext)
{
    auto right = Clip("AnswerRight", 0.5f), stand = Clip("Stand", 1.0f, true);
    auto* c = Make({ { PlayerAniType::AnswerRight, right }, { PlayerAniType::Stand, stand } });
    Step();
    // An empty queue is accepted and starts nothing.
    c->PlayQueue({});
    EXPECT_EQ(c->current, nullptr);
    c->PlayQueue({ PlayerAniType::AnswerRight, PlayerAniType::Stand });
    EXPECT_EQ(c->current->clip(), right);
    StepSeconds(0.6);
    EXPECT_EQ(c->current->clip(), stand);
}

TEST_F(AnimacerTest, CallbacksNeedAState)
{
    auto* c = Make({ { PlayerAniType::Jump, Clip("Jump", 1.0f) } });
    LogCapture log;
    int hits = 0;
    // Nothing has been played yet, so there is no state to attach to: an error is logged and the
    // callback is dropped, as the count of 1 further down confirms.
    c->AddCallback(0.24f, [&] { ++hits; });
    EXPECT_TRUE(log.Contains("没有State"));
    Step();
    // The end callback adds 10 and the timed one adds 1, so the total tells which have run: 1
    // after 0.3 s, 11 once the 1 s clip is over.
    c->Play(
        PlayerAniType::Jump, [&] { hits += 10; }, 0);
    c->AddCallback(0.24f, [&] { ++hits; });
    StepSeconds(0.3);
    EXPECT_EQ(hits, 1);
    StepSeconds(0.8);
    EXPECT_EQ(hits, 11);
}
