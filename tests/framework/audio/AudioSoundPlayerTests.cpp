// The sound players: requests over the bus, delayed plays in game time, the play-by-index
// calls, the one-clip player, the queue, and the game's synthesised clip table.
#include "tests/framework/audio/AudioFixture.h"

#include "content/audio/SoundResources.h"
#include "content/audio/SoundSynth.h"
#include "framework/audio/PellSoundPlay.h"
#include "framework/audio/SoundPlay.h"
#include "framework/audio/SoundQueue.h"
#include "framework/core/NotifacitionManager.h"
#include "platform/engine/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace TernFramework::Core;
using AudioTests::AudioTest;

namespace {

// Follows sound requests from the static PellSoundPlay calls, SoundController, SoundPlay and
// SoundQueue down to the audio device. SetUp starts a manager and turns on the device's call log;
// Played() reduces that log to clip names, which is why the test clips have distinct ones. What a
// request asked for is read from the log, and how it is played from the voices of the nodes in
// use. Delays and queue gaps run on game time, so the tests step frames and in one case stop the
// time scale.
class SoundPlayerTest : public AudioTest {
protected:
    void SetUp() override
    {
        AudioTest::SetUp();
        manager = &StartFramework();
        // Played() reads the device's call log, so recording has to be on before a test plays
        // anything.
        device().SetRecording(true);
    }

    // A sound player whose clip i is a second of silence named "s<i>".
    template <class T = PellSoundPlay> T* MakePlayer(const std::string& name = "SoundPlayer")
    {
        auto* player = Engine::GameObject::Create(name)->AddComponent<T>();
        // Six clips cover the sound numbers used here, from Click (s0) to Ending_Firework (s5).
        for (int i = 0; i < 6; ++i)
            player->audioClips.push_back(Clip(1, "s" + std::to_string(i)));
        return player;
    }

    // Clip names of the plays the device has received, in order.
    std::vector<std::string> Played()
    {
        // Rebuilt from the whole log at each call, so names accumulate over a test until
        // ClearCalls. Play calls that carry no clip name are left out.
        std::vector<std::string> names;
        for (const auto& call : device().Calls())
            if (call.kind == Engine::AudioCallKind::Play && !call.clip.empty())
                names.push_back(call.clip);
        return names;
    }

    AudioManager* manager = nullptr;
};

TEST_F(SoundPlayerTest, PlayAsksEverySoundPlayerForTheNumberedClip)
{
    MakePlayer("first");
    auto* second = MakePlayer("second");
    // A different name in the second player's slot 2 shows which player answered.
    second->audioClips[2] = Clip(1, "other");

    PellSoundPlay::Play(SoundPack::Answer_Error);
    // Both players answer the single request, in the order they were created.
    EXPECT_EQ(Played(), (std::vector<std::string> { "s2", "other" }));
    EXPECT_EQ(manager->usingNodes.size(), 2u);

    // A destroyed player no longer answers.
    Engine::DestroyImmediate(second->gameObject());
    // The log is emptied so that the next check sees just the new request.
    device().ClearCalls();
    PellSoundPlay::Play(SoundPack::Click, 0);
    EXPECT_EQ(Played(), std::vector<std::string> { "s0" });
}

TEST_F(SoundPlayerTest, AMutedManagerMakesNoNodeAndNoSound)
{
    MakePlayer();
    manager->SetMuted(true);
    PellSoundPlay::Play(SoundPack::Click);
    EXPECT_TRUE(manager->usingNodes.empty());
    EXPECT_EQ(manager->nodePool->RefUseCount, 0);
    EXPECT_TRUE(Played().empty());
}

TEST_F(SoundPlayerTest, ADelayedPlayWaitsInGameTime)
{
    MakePlayer();
    // A float as second argument is a delay in seconds. The checks fall on either side of it, at
    // 0.45 s and 0.55 s.
    PellSoundPlay::Play(SoundPack::Role_Enter, 0.5f);
    StepSeconds(0.45);
    EXPECT_TRUE(Played().empty());
    StepSeconds(0.1);
    EXPECT_EQ(Played(), std::vector<std::string> { "s1" });

    // It stands still while the game's time scale is 0.
    Engine::Time::SetTimeScale(0);
    PellSoundPlay::Play(SoundPack::Answer_Right, 0.5f);
    // Two seconds of frames pass with no game time, so the 0.5 s delay has not begun to run down.
    StepSeconds(2.0);
    EXPECT_EQ(Played().size(), 1u);
    Engine::Time::SetTimeScale(1);
    StepSeconds(0.55);
    EXPECT_EQ(Played(), (std::vector<std::string> { "s1", "s3" }));
}

TEST_F(SoundPlayerTest, LoopAndPitchRequests)
{
    MakePlayer();
    // A bool as second argument selects looping instead of a delay, so the argument's type decides
    // the meaning: true loops, while 1.0f would wait a second.
    PellSoundPlay::Play(SoundPack::Ending_Firework, true);
    PellSoundPlay::PlayWithPitch(SoundPack::Ending_Role_Up, 1.5f);
    PellSoundPlay::Play(SoundPack::Click, false);
    ASSERT_EQ(manager->usingNodes.size(), 3u);

    // Nodes are listed in the order they were played, so index 0 is the first request.
    const auto* looped = VoiceOf(manager->usingNodes[0]->handle);
    EXPECT_EQ(looped->clip->name(), "s5");
    EXPECT_TRUE(looped->loop);
    const auto* pitched = VoiceOf(manager->usingNodes[1]->handle);
    EXPECT_EQ(pitched->clip->name(), "s4");
    EXPECT_FLOAT_EQ(pitched->pitch, 1.5f);
    EXPECT_FALSE(pitched->loop);
    const auto* plain = VoiceOf(manager->usingNodes[2]->handle);
    EXPECT_EQ(plain->clip->name(), "s0");
    EXPECT_FALSE(plain->loop);
}

TEST_F(SoundPlayerTest, OtherCommandsAndNumbersOutsideTheTableAreIgnored)
{
    // Cut to s0, s1 and s2, which puts Ending_Firework, number 5, outside the table.
    MakePlayer()->audioClips.resize(3);
    // 0 would be a valid clip number, so it is the command that must make the players ignore this.
    NotifacitionManager::Post(NotifyType::Msg_SoundController, NotifySender(), "Stop", 0);
    // Capture begins after the post above, so the two messages counted below belong to the two
    // numbers out of range.
    Engine::LogCapture log;
    PellSoundPlay::Play(SoundPack::Ending_Firework);
    // A negative number must be refused before it is used as an index.
    PellSoundPlay::Play(static_cast<SoundPack>(-1));
    EXPECT_TRUE(manager->usingNodes.empty());
    EXPECT_TRUE(Played().empty());
    EXPECT_EQ(log.Count("no clip for sound"), 2u);
}

TEST_F(SoundPlayerTest, SoundControllerPlaysByIndex)
{
    auto* controller = MakePlayer<SoundController>();
    const int32_t now = controller->PlayIndex(1);
    EXPECT_NE(now, -1);
    const int32_t looped = controller->PlayIndex(2, true);
    EXPECT_TRUE(VoiceOf(looped)->loop);
    const int32_t pitched = controller->PlayIndexByPitch(3, 0.5f);
    EXPECT_FLOAT_EQ(VoiceOf(pitched)->pitch, 0.5f);
    // The table has six clips, so index 9 gives the same -1 as a refused play.
    EXPECT_EQ(controller->PlayIndex(9), -1);

    // The float selects the delayed form. The log still holds the three earlier plays until 0.25 s
    // have passed.
    controller->PlayIndex(4, 0.25f);
    EXPECT_EQ(Played().size(), 3u);
    StepSeconds(0.3);
    EXPECT_EQ(Played().back(), "s4");
}

TEST_F(SoundPlayerTest, SoundPlayPlaysItsClip)
{
    auto* sound = Engine::GameObject::Create("button")->AddComponent<SoundPlay>();
    sound->Play(); // no clip: nothing
    sound->clip = Clip(1, "tap");
    sound->Play();
    // A single entry also shows that the first Play, made without a clip, reached the device with
    // nothing.
    EXPECT_EQ(Played(), std::vector<std::string> { "tap" });
}

TEST_F(SoundPlayerTest, SoundQueuePlaysEachClipAfterThePreviousOnesLength)
{
    auto* queue = Engine::GameObject::Create("queue")->AddComponent<SoundQueue>();
    queue->Play(); // empty: nothing
    queue->sounds = { Clip(0.2f, "a"), Clip(0.3f, "b"), Clip(0.1f, "c") };
    queue->Play();

    std::vector<std::pair<std::string, float>> starts;
    // Number of log entries already recorded. Played() returns the full list after each step, so
    // only names from this position on are new.
    size_t seen = 0;
    const float begin = Engine::Time::time();
    // 60 frames make one second, enough for the 0.2 + 0.3 s that pass before c starts.
    for (int frame = 0; frame < 60; ++frame) {
        Step();
        const auto names = Played();
        for (; seen < names.size(); ++seen)
            starts.emplace_back(names[seen], Engine::Time::time() - begin);
    }
    ASSERT_EQ(starts.size(), 3u);
    EXPECT_EQ(starts[0].first, "a");
    EXPECT_EQ(starts[1].first, "b");
    EXPECT_EQ(starts[2].first, "c");
    // A clip can start only on a frame, so each gap may be off by one frame; the extra 1% absorbs
    // float rounding.
    const float frame = 1.0f / 60.0f;
    EXPECT_NEAR(starts[0].second, frame, frame * 1.01f);
    // The gap is the length of the clip before: b starts 0.2 s after a, and c 0.3 s after b.
    EXPECT_NEAR(starts[1].second - starts[0].second, 0.2f, frame * 1.01f);
    EXPECT_NEAR(starts[2].second - starts[1].second, 0.3f, frame * 1.01f);
}

TEST_F(SoundPlayerTest, ASingleClipQueuePlaysAtOnceAndAGoneQueueStops)
{
    auto* single = Engine::GameObject::Create("single")->AddComponent<SoundQueue>();
    single->sounds = { Clip(0.2f, "only") };
    // Checked without a step, so a queue of one must play inside the call. The longer queue below
    // gets a step before its first clip is expected.
    single->Play();
    EXPECT_EQ(Played(), std::vector<std::string> { "only" });

    auto* queue = Engine::GameObject::Create("queue")->AddComponent<SoundQueue>();
    queue->sounds = { Clip(0.2f, "a"), Clip(0.2f, "b") };
    queue->Play();
    Step();
    // The queue goes after a has started and before b is due at 0.2 s. The half second that
    // follows would have been ample for b.
    Engine::Destroy(queue->gameObject());
    StepSeconds(0.5);
    EXPECT_EQ(Played(), (std::vector<std::string> { "only", "a" }));
}

TEST_F(SoundPlayerTest, TheGameClipTableIsSharedAndInSoundNumberOrder)
{
    const auto clips = LoadSoundPackClips();
    ASSERT_EQ(clips.size(), SoundSynth::Names().size());
    for (size_t i = 0; i < clips.size(); ++i) {
        ASSERT_NE(clips[i], nullptr);
        EXPECT_EQ(clips[i]->name(), SoundSynth::Names()[i]);
    }
    // Compares pointers, not names, so a freshly built clip with the same name would fail.
    EXPECT_EQ(LoadSoundPackClips()[0], clips[0]); // loaded again, not synthesised again

    auto* player = Engine::GameObject::Create("SoundPlayer")->AddComponent<PellSoundPlay>();
    player->audioClips = clips;
    // Ties the enum to the table: the clip played for this number must carry the same name, so
    // reordering one without the other breaks here.
    PellSoundPlay::Play(SoundPack::Ending_Role_Up);
    EXPECT_EQ(Played(), std::vector<std::string> { "Ending_Role_Up" });
}

} // namespace
