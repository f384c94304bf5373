// The audio manager: kit wiring, the play calls and their refusals, recycling by Logic,
// the pool limit, fades, muting and volume.
#include "tests/framework/audio/AudioFixture.h"

#include "platform/engine/Transform.h"

#include <gtest/gtest.h>

using namespace TernFramework::Core;
using AudioTests::AudioTest;

namespace {

// Runs a live AudioManager against the fixture's simulated frames and audio device, checking its
// bookkeeping (usingNodes and the pool) together with the voice the device holds. The usual path
// is StartFramework, a play call that yields an integer handle, some stepped time, then FindNode
// and VoiceOf on that handle. A null FindNode is the sign that Logic has taken the node back. Time
// moves just when a test steps it, so a check placed before a step sees what the call did by
// itself.
class AudioManagerTest : public AudioTest { };

TEST_F(AudioManagerTest, TheKitPutsTheManagerUnderTheRootWithThePoolLimit)
{
    AudioManager& manager = StartFramework(7);
    ASSERT_EQ(manager.transform()->parent(), FrameworkMain::instance->transform());
    EXPECT_EQ(FrameworkMain::instance->audioKit->manager.Get(), &manager);
    // ASSERT rather than EXPECT, because the next check dereferences the pool.
    ASSERT_NE(manager.nodePool, nullptr);
    EXPECT_EQ(manager.nodePool->MaxCount, 7);
    EXPECT_FALSE(manager.muted());
    EXPECT_FLOAT_EQ(manager.volume(), 1.0f);
}

// A refused play returns -1 and leaves no trace in three places: the nodes in use, the pool's
// count and the device's voices.
TEST_F(AudioManagerTest, NoClipOrMutedPlaysNothingAndAllocatesNothing)
{
    AudioManager& manager = StartFramework();
    EXPECT_EQ(manager.PlaySound2D(nullptr), -1);
    EXPECT_EQ(manager.PlaySoundAtPoint(nullptr, { 1, 2, 3 }), -1);
    // From here the clip is valid, so muting alone must cause the refusal.
    manager.SetMuted(true);
    EXPECT_EQ(manager.PlaySound2D(Clip(1)), -1);
    EXPECT_EQ(manager.PlaySoundAtPoint(Clip(1), { 1, 2, 3 }), -1);
    EXPECT_TRUE(manager.usingNodes.empty());
    EXPECT_EQ(manager.nodePool->RefUseCount, 0);
    EXPECT_EQ(device().VoiceCount(), 0u);
}

TEST_F(AudioManagerTest, PlaySound2DPlaysAtTheManagerVolumeWithThePitchAsked)
{
    AudioManager& manager = StartFramework();
    // 0.6 and the pitch of 1.5 differ from the defaults of 1, so a value that was not passed on
    // would show.
    manager.SetVolume(0.6f);
    const int32_t handle = manager.PlaySound2D(Clip(1), true, 1.5f);
    AudioNode* node = manager.FindNode(handle);
    ASSERT_NE(node, nullptr);
    // The handle is the instance ID of the player's game object, so it belongs to the node's
    // object and not to one play.
    EXPECT_EQ(handle, node->player->gameObject()->GetInstanceID());
    EXPECT_EQ(node->player->transform()->parent(), manager.transform());
    const auto* voice = VoiceOf(handle);
    ASSERT_NE(voice, nullptr);
    EXPECT_TRUE(voice->playing);
    EXPECT_TRUE(voice->loop);
    EXPECT_FALSE(voice->spatial);
    EXPECT_FALSE(voice->mute);
    EXPECT_FLOAT_EQ(voice->volume, 0.6f);
    EXPECT_FLOAT_EQ(voice->pitch, 1.5f);
}

TEST_F(AudioManagerTest, PlaySoundAtPointIsPositionalAndDropsAnEarlierPitch)
{
    AudioManager& manager = StartFramework();
    // The pitch of 2 is the leftover that the second play must not inherit.
    const int32_t first = manager.PlaySound2D(Clip(0.05f), false, 2.0f);
    StepFrames(6); // ends, and Logic returns the node to the pool
    ASSERT_TRUE(manager.usingNodes.empty());

    // No pitch is given here. The reused player last ran at 2, so the 1.0 checked below shows that
    // it was put back.
    const int32_t second = manager.PlaySoundAtPoint(Clip(1), { 3, 0, 9 });
    EXPECT_EQ(second, first); // the same node, reused
    const auto* voice = VoiceOf(second);
    ASSERT_NE(voice, nullptr);
    EXPECT_TRUE(voice->spatial);
    EXPECT_FALSE(voice->loop);
    EXPECT_EQ(voice->position, glm::vec3(3, 0, 9));
    EXPECT_FLOAT_EQ(voice->pitch, 1.0f);
}

// Three of the four clips end together at 0.1 s, with a and b next to each other in the list and c
// behind the longer one. A pass that skipped the neighbour of a removed node would leave b in use
// for another frame.
TEST_F(AudioManagerTest, LogicReturnsEveryFinishedNodeInTheSameFrame)
{
    AudioManager& manager = StartFramework();
    const int32_t a = manager.PlaySound2D(Clip(0.1f, "a"));
    const int32_t b = manager.PlaySound2D(Clip(0.1f, "b"));
    const int32_t longer = manager.PlaySound2D(Clip(1.0f, "long"));
    const int32_t c = manager.PlaySound2D(Clip(0.1f, "c"));
    ASSERT_EQ(manager.usingNodes.size(), 4u);

    // This copy shares ownership, so the nodes can still be inspected after they leave usingNodes.
    const std::vector<std::shared_ptr<AudioNode>> nodes = manager.usingNodes;

    // Adjacent finished nodes must not shadow each other during the pass.
    int frames = 0;
    // The frame cap turns a node that is not returned into a failed check instead of an endless
    // loop.
    while (manager.FindNode(a) && frames++ < 60)
        Step();
    // No step lies between the loop and this check, so b and c must have gone in the very frame
    // that took a.
    ASSERT_EQ(manager.usingNodes.size(), 1u);
    EXPECT_EQ(manager.usingNodes.front()->handle, longer);
    EXPECT_EQ(manager.FindNode(b), nullptr);
    EXPECT_EQ(manager.FindNode(c), nullptr);
    EXPECT_EQ(manager.GetCacheCount(), 3);
    // Recycled nodes are reset.
    for (const auto& node : nodes) {
        // The longer sound is still playing and rightly keeps its clip.
        if (node->handle == longer)
            continue;
        EXPECT_EQ(node->player->clip(), nullptr);
    }
}

TEST_F(AudioManagerTest, APausedNodeIsNeverReturnedEvenPastItsLength)
{
    AudioManager& manager = StartFramework();
    const int32_t handle = manager.PlaySound2D(Clip(0.2f));
    manager.Pause(handle);
    // One second is five times the clip's length, so a rule based on elapsed time would have
    // recycled the node by now.
    StepSeconds(1.0);
    AudioNode* node = manager.FindNode(handle);
    ASSERT_NE(node, nullptr);
    EXPECT_TRUE(node->isPause);
    // The node counts as playing while paused, which keeps it from being taken for finished. The
    // player beneath answers differently: the Pause row of the fade table expects its isPlaying to
    // be false.
    EXPECT_TRUE(node->isPlaying());

    manager.Resume(handle);
    EXPECT_FALSE(node->isPause);
    // The sound was paused at its very start, so all 0.2 s are still to come, and 0.25 s is enough
    // to end it.
    StepSeconds(0.25);
    EXPECT_EQ(manager.FindNode(handle), nullptr);
}

TEST_F(AudioManagerTest, UnknownHandlesChangeNothing)
{
    AudioManager& manager = StartFramework();
    const int32_t handle = manager.PlaySound2D(Clip(1));
    // -1 is what a refused play returns, so a caller may hand it straight back. The last value is
    // an offset from the real handle, to name a sound that does not exist.
    for (int32_t unknown : { -1, 0, handle + 1000 }) {
        manager.Pause(unknown);
        manager.Stop(unknown, 0.2f);
        manager.Resume(unknown);
    }
    AudioNode* node = manager.FindNode(handle);
    ASSERT_NE(node, nullptr);
    EXPECT_FALSE(node->isPause);
    EXPECT_FALSE(node->isFading());
    EXPECT_TRUE(node->player->isPlaying());
}

TEST_F(AudioManagerTest, CachePoolNodeQueuesUpToTheLimitAndDropsTheRest)
{
    AudioManager& manager = StartFramework(50);
    manager.CachePoolNode(48);
    ASSERT_EQ(manager.GetCacheCount(), 48);
    // 48 + 5 would be 53, so two nodes are queued and three are dropped.
    manager.CachePoolNode(5);
    EXPECT_EQ(manager.GetCacheCount(), 50);
    Step(); // dropped nodes' objects go at the end of the frame
    EXPECT_EQ(manager.transform()->childCount(), 50);
}

TEST_F(AudioManagerTest, TheBootWarmUpLeavesThirtyNodes)
{
    AudioManager& manager = StartFramework();
    // The count goes 5, 10, 15, 20, 25. As 25 is still below 26, one more batch runs and the loop
    // ends at 30, not 26.
    while (manager.GetCacheCount() < 26) {
        manager.CachePoolNode(5);
        Step();
    }
    EXPECT_EQ(manager.GetCacheCount(), 30);
    // Playing takes queued nodes, oldest first, without making new ones.
    manager.PlaySound2D(Clip(1));
    EXPECT_EQ(manager.GetCacheCount(), 29);
    // The child count still includes the node now playing, so 30 means that no object was added
    // for it.
    EXPECT_EQ(manager.transform()->childCount(), 30);
}

// The limit bounds what is kept for reuse, not how many sounds may play at once.
TEST_F(AudioManagerTest, NodesBeyondAFullPoolAreMadeAnywayAndDestroyedWhenTheyFinish)
{
    AudioManager& manager = StartFramework(3);
    std::vector<int32_t> handles;
    for (int i = 0; i < 5; ++i)
        handles.push_back(manager.PlaySound2D(Clip(0.1f)));
    for (int32_t h : handles)
        EXPECT_NE(h, -1);
    EXPECT_EQ(manager.transform()->childCount(), 5);
    // Five nodes are playing but the count stops at the limit of 3, so the two extra ones are not
    // counted by the pool.
    EXPECT_EQ(manager.nodePool->RefUseCount, 3);

    // Whatever the pool keeps, every node it refuses leaves no object and no voice behind.
    StepSeconds(0.2);
    EXPECT_TRUE(manager.usingNodes.empty());
    EXPECT_LE(manager.GetCacheCount(), 3);
    // Any child beyond the queued nodes would be an object left behind by a refused node.
    EXPECT_EQ(manager.transform()->childCount(), manager.GetCacheCount());
    EXPECT_EQ(device().VoiceCount(), static_cast<size_t>(manager.GetCacheCount()));
}

// Fades: one table for the three fades down to silence. The fade runs in real time, so a
// game time scale of 0 does not hold it.
struct FadeCase {
    // Becomes the suffix of the generated test name, so it must be unique in the table and made of
    // letters, digits or underscores.
    const char* name;
    // A plain function pointer, so the lambdas in the table must not capture anything.
    void (*start)(AudioManager&, int32_t handle, float seconds);
    // The state expected once the fade is over: paused is compared with both the node and its
    // voice, playing with the player, and muted with the voice.
    bool paused, playing, muted;
};

// AudioTest is already a gtest fixture, so the parameter comes from WithParamInterface.
// TestWithParam would bring in a second Test base.
class AudioFadeTest : public AudioTest, public ::testing::WithParamInterface<FadeCase> { };

TEST_P(AudioFadeTest, FadesToSilenceInTheTimeAskedThenActs)
{
    const FadeCase& c = GetParam();
    AudioManager& manager = StartFramework();
    manager.SetVolume(0.8f);
    // Long and looping, so the clip cannot end by itself during the fade and be mistaken for the
    // fade's effect.
    const int32_t handle = manager.PlaySound2D(Clip(5), true);
    AudioNode* node = manager.FindNode(handle);
    const auto* voice = VoiceOf(handle);
    ASSERT_NE(voice, nullptr);
    // Game time stands still from here, so a fade counted in game time would stay at 0.8.
    Engine::Time::SetTimeScale(0);

    c.start(manager, handle, 0.5f);
    StepSeconds(0.25);
    // Half of the 0.5 s has passed: 0.8 * (1 - 0.25 / 0.5) = 0.4. The volume falls by 1.6 a
    // second, so the tolerance of 0.04 allows 0.025 s of frame rounding.
    EXPECT_NEAR(voice->volume, 0.4f, 0.04f);
    // The pause, stop or mute must wait for silence; acting at the start would cut the sound off
    // and make the fade pointless.
    EXPECT_TRUE(node->player->isPlaying());
    EXPECT_FALSE(voice->mute);
    EXPECT_FALSE(node->isPause);

    StepSeconds(0.25);
    EXPECT_FLOAT_EQ(voice->volume, 0.0f);
    EXPECT_EQ(node->isPause, c.paused);
    EXPECT_EQ(voice->paused, c.paused);
    EXPECT_EQ(node->player->isPlaying(), c.playing);
    EXPECT_EQ(voice->mute, c.muted);
    EXPECT_FALSE(node->isFading());
}

// The mute row calls the node itself, and its sound goes on playing in silence. The last lambda
// names the tests after the rows, as in
// Fades/AudioFadeTest.FadesToSilenceInTheTimeAskedThenActs/Pause.
INSTANTIATE_TEST_SUITE_P(Fades, AudioFadeTest,
    ::testing::Values(
        FadeCase { "Pause", [](AudioManager& m, int32_t h, float t) { m.Pause(h, t); }, true, false, false },
        FadeCase { "Stop", [](AudioManager& m, int32_t h, float t) { m.Stop(h, t); }, false, false, false },
        FadeCase {
            "Mute", [](AudioManager& m, int32_t h, float t) { m.FindNode(h)->Mute(t, true); }, false, true, true }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioManagerTest, AFadedResumeComesUpToTheManagerVolumeThenUnpauses)
{
    AudioManager& manager = StartFramework();
    manager.SetVolume(0.5f);
    const int32_t handle = manager.PlaySound2D(Clip(5));
    AudioNode* node = manager.FindNode(handle);
    const auto* voice = VoiceOf(handle);
    manager.Pause(handle, 0.2f);
    // 0.3 s outlasts the 0.2 s fade, so the sound is really paused and at volume 0 before the
    // resume.
    StepSeconds(0.3);
    ASSERT_TRUE(voice->paused);

    manager.Resume(handle, 0.4f);
    StepSeconds(0.2);
    // Halfway through the 0.4 s the volume is half of the manager's 0.5, not half of full volume.
    EXPECT_NEAR(voice->volume, 0.25f, 0.03f);
    // The flag stays set while the volume rises and clears when the fade completes.
    EXPECT_TRUE(node->isPause);
    StepSeconds(0.2);
    EXPECT_FLOAT_EQ(voice->volume, 0.5f);
    EXPECT_FALSE(node->isPause);
    EXPECT_TRUE(voice->playing);
}

TEST_F(AudioManagerTest, ResumingAtOnceAfterAFadedPauseIsAudible)
{
    AudioManager& manager = StartFramework();
    const int32_t handle = manager.PlaySound2D(Clip(5));
    const auto* voice = VoiceOf(handle);
    manager.Pause(handle, 0.2f);
    StepSeconds(0.3);
    // The pause fade left the volume at 0. A resume without a time has no fade to raise it, so it
    // must restore the volume itself or the sound would play unheard.
    manager.Resume(handle);
    EXPECT_TRUE(voice->playing);
    EXPECT_FLOAT_EQ(voice->volume, 1.0f);
}

TEST_F(AudioManagerTest, ALaterOperationSettlesTheFadeInProgressFirst)
{
    AudioManager& manager = StartFramework();
    const int32_t handle = manager.PlaySound2D(Clip(5));
    AudioNode* node = manager.FindNode(handle);
    manager.Pause(handle, 1.0f);
    StepSeconds(0.2);
    // The pause fade is 0.2 s into its 1 s here. Stop has to end that fade without carrying out
    // the pause, which is why isPause is expected to be false.
    manager.Stop(handle);
    EXPECT_FALSE(node->isFading());
    EXPECT_FALSE(node->isPause);

    // The pause fade must not come back later and leave a stopped node paused forever.
    StepSeconds(1.0);
    EXPECT_EQ(manager.FindNode(handle), nullptr);
    EXPECT_EQ(manager.GetCacheCount(), 1);
}

TEST_F(AudioManagerTest, ANodeEndingDuringAFadeIsRecycledWithoutItsFadeStep)
{
    AudioManager& manager = StartFramework();
    const int32_t handle = manager.PlaySound2D(Clip(0.1f));
    // Held by shared_ptr because the node is examined after the manager has recycled it.
    std::shared_ptr<AudioNode> node = manager.usingNodes.front();
    // The clip lasts 0.1 s and the fade 0.5 s, so the sound ends first. If the fade still
    // finished, it would mark a pooled node as paused.
    manager.Pause(handle, 0.5f);
    StepSeconds(1.0);
    EXPECT_EQ(manager.FindNode(handle), nullptr);
    EXPECT_FALSE(node->isPause);
    EXPECT_FALSE(node->isFading());
    EXPECT_EQ(node->player->clip(), nullptr);
}

TEST_F(AudioManagerTest, StopAllFadesEverySoundOut)
{
    AudioManager& manager = StartFramework();
    // The clips loop, so it is the fade-out that must end them.
    for (int i = 0; i < 3; ++i)
        manager.PlaySound2D(Clip(5), true);
    manager.StopAll(0.5f);
    // 0.4 s is inside the 0.5 s fade, so all three are still in use. The next 0.15 s brings the
    // total to 0.55 s and past its end.
    StepSeconds(0.4);
    EXPECT_EQ(manager.usingNodes.size(), 3u);
    StepSeconds(0.15);
    EXPECT_TRUE(manager.usingNodes.empty());
}

TEST_F(AudioManagerTest, MutingFadesThePlayingSoundsThenMutesThem)
{
    AudioManager& manager = StartFramework();
    std::vector<int32_t> handles;
    for (int i = 0; i < 3; ++i)
        handles.push_back(manager.PlaySound2D(Clip(1)));

    // SetMuted takes no fade time. The checks below pin its own: volume 0.5 after 0.15 s and 0
    // after 0.3 s.
    manager.SetMuted(true);
    StepSeconds(0.15);
    for (int32_t h : handles) {
        EXPECT_NEAR(VoiceOf(h)->volume, 0.5f, 0.06f);
        EXPECT_FALSE(VoiceOf(h)->mute);
    }
    StepSeconds(0.15);
    for (int32_t h : handles) {
        EXPECT_FLOAT_EQ(VoiceOf(h)->volume, 0.0f);
        EXPECT_TRUE(VoiceOf(h)->mute);
        // Muting silences the voices without pausing them, so their clips run on.
        EXPECT_TRUE(VoiceOf(h)->playing);
    }
    EXPECT_EQ(manager.PlaySound2D(Clip(1)), -1);
    // They keep their time and go back to the pool when they end.
    EXPECT_EQ(manager.usingNodes.size(), 3u);
    // 0.3 + 0.75 = 1.05 s, just past the end of the one-second clips.
    StepSeconds(0.75);
    EXPECT_TRUE(manager.usingNodes.empty());
    EXPECT_EQ(manager.GetCacheCount(), 3);
}

TEST_F(AudioManagerTest, UnmutingFadesBackToTheManagerVolume)
{
    AudioManager& manager = StartFramework();
    manager.SetVolume(0.7f);
    // The voice pointer is kept through both fades, so the looping clip must not end and give up
    // its node.
    const auto* voice = VoiceOf(manager.PlaySound2D(Clip(5), true));
    manager.SetMuted(true);
    StepSeconds(0.35);
    ASSERT_TRUE(voice->mute);

    manager.SetMuted(false);
    // The flag changes at once, while the volume is still on its way up.
    EXPECT_FALSE(manager.muted());
    StepSeconds(0.35);
    EXPECT_FALSE(voice->mute);
    EXPECT_FLOAT_EQ(voice->volume, 0.7f);
    EXPECT_NE(manager.PlaySound2D(Clip(1)), -1);
}

TEST_F(AudioManagerTest, VolumeReachesSoundsInUseAndNewOnes)
{
    AudioManager& manager = StartFramework();
    const int32_t playing = manager.PlaySound2D(Clip(5));
    // No frame is stepped before the check, so the new volume must reach a playing sound within
    // the call, without a fade.
    manager.SetVolume(0.3f);
    EXPECT_FLOAT_EQ(VoiceOf(playing)->volume, 0.3f);
    const int32_t fresh = manager.PlaySound2D(Clip(5));
    EXPECT_FLOAT_EQ(VoiceOf(fresh)->volume, 0.3f);
}

TEST_F(AudioManagerTest, ANodeWhoseObjectWasDestroyedGetsANewOne)
{
    AudioManager& manager = StartFramework();
    manager.CachePoolNode(1);
    // Destroys the object behind the manager's back while its node waits in the queue.
    // DestroyImmediate is needed because Destroy would leave the object in place until the end of
    // the frame, after the play below.
    Engine::DestroyImmediate(manager.transform()->GetChild(0)->gameObject());
    const int32_t handle = manager.PlaySound2D(Clip(1));
    AudioNode* node = manager.FindNode(handle);
    ASSERT_NE(node, nullptr);
    ASSERT_TRUE(node->player);
    EXPECT_TRUE(node->player->isPlaying());
}

} // namespace
