// The music loop: its own source and volume, silent with the sound setting, dipping under a
// clip's sound, and left running when every sound effect stops.
#include "tests/framework/audio/AudioFixture.h"

#include "framework/audio/MusicPlayer.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"

#include <gtest/gtest.h>

using namespace TernFramework::Core;
using AudioTests::AudioTest;

namespace {

class MusicPlayerTest : public AudioTest {
protected:
    void SetUp() override
    {
        AudioTest::SetUp();
        manager = &StartFramework();
        loop = Clip(8, "loop");
    }

    MusicPlayer& Music()
    {
        MusicPlayer* music = MusicPlayer::instance.Get();
        EXPECT_NE(music, nullptr);
        return *music;
    }
    const Engine::NullAudioDevice::Voice* MusicVoice()
    {
        const auto* source = Music().GetComponent<Engine::AudioSource>();
        return source ? device().Inspect(source->voice()) : nullptr;
    }

    AudioManager* manager = nullptr;
    std::shared_ptr<const Engine::AudioClip> loop;
};

TEST_F(MusicPlayerTest, LoopsOnItsOwnVolumeGlidingInAndGoesOnWhenTheEffectsStop)
{
    manager->SetVolume(1.0f);
    manager->SetMusicVolume(0.4f);
    MusicPlayer::Play(loop);
    Step();
    const auto* voice = MusicVoice();
    ASSERT_NE(voice, nullptr);
    EXPECT_TRUE(voice->playing);
    EXPECT_TRUE(voice->loop);
    EXPECT_EQ(voice->clip, loop);
    EXPECT_LT(voice->volume, 0.4f); // fading in, no jump
    StepSeconds(1.0);
    EXPECT_FLOAT_EQ(MusicVoice()->volume, 0.4f);
    EXPECT_EQ(Music().gameObject(), manager->gameObject()); // it lives as long as the framework

    // A scene change stops every effect; the music goes on, and asking for it again does
    // not restart it.
    const double at = MusicVoice()->time;
    manager->StopAll(0.5f);
    MusicPlayer::Play(loop);
    StepSeconds(1.0);
    EXPECT_TRUE(MusicVoice()->playing);
    EXPECT_GT(MusicVoice()->time, at);

    MusicPlayer::Stop();
    StepSeconds(1.0);
    EXPECT_FALSE(Music().isPlaying());
}

TEST_F(MusicPlayerTest, IsSilentWhileMutedAndDipsWhileADuckSourcePlays)
{
    manager->SetMusicVolume(0.5f);
    MusicPlayer::Play(loop);
    StepSeconds(1.0);

    manager->SetMuted(true);
    StepSeconds(1.0);
    EXPECT_FLOAT_EQ(MusicVoice()->volume, 0.0f);
    manager->SetMuted(false);
    StepSeconds(1.0);
    EXPECT_FLOAT_EQ(MusicVoice()->volume, 0.5f);

    auto* clipSound = Engine::GameObject::Create("ClipSound")->AddComponent<Engine::AudioSource>();
    clipSound->SetClip(Clip(3, "question clip"));
    MusicPlayer::DuckUnder(clipSound);
    MusicPlayer::DuckUnder(clipSound); // listed once
    StepSeconds(1.0);
    EXPECT_FALSE(Music().ducked()); // not playing yet
    clipSound->Play();
    StepSeconds(1.0);
    EXPECT_TRUE(Music().ducked());
    EXPECT_FLOAT_EQ(MusicVoice()->volume, 0.5f * Music().duckLevel);

    // A clip that goes away with its scene no longer holds the music down.
    Engine::DestroyImmediate(clipSound->gameObject());
    StepSeconds(1.0);
    EXPECT_FALSE(Music().ducked());
    EXPECT_FLOAT_EQ(MusicVoice()->volume, 0.5f);
}

TEST_F(MusicPlayerTest, NoClipIsAWarningAndKeepsWhatPlays)
{
    MusicPlayer::Play(loop);
    Step();
    Engine::LogCapture log;
    MusicPlayer::Play(nullptr);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "MusicPlayer: no music clip to play"));
    Step();
    EXPECT_EQ(MusicVoice()->clip, loop);
}

} // namespace
