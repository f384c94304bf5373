// Voice rules every device must keep alike: headless runs rely on the null device ending
// sounds exactly when real playback would. Run against the null device and, where the
// OpenAL library has it, the loopback device.
#include "platform/audio/NullAudioDevice.h"
#include "platform/audio/OpenAlAudioDevice.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Engine;

namespace {

// Plays voices on an audio device in simulated frames of 1/60 s and checks when they end, pause,
// wrap and clamp. Each test runs once per device kind: the fixture builds the device from its
// parameter's factory, makes a one-second clip, and advances playback by calling Update. Nothing
// waits for real time, so an expected position is simply frames times kFrame times pitch, measured
// from the start time.
constexpr float kFrame = 1.0f / 60.0f;

struct DeviceKind {
    // Becomes part of the gtest name through the last argument of the instantiation, so it must be
    // unique and hold only characters gtest accepts in names.
    const char* name;
    // A factory, so that each test gets a fresh device. It may return null when the device cannot
    // be opened; SetUp then skips the test.
    std::function<std::unique_ptr<IAudioDevice>()> make;
};

class VoiceTiming : public ::testing::TestWithParam<DeviceKind> {
protected:
    void SetUp() override
    {
        device_ = GetParam().make();
        // The skip leaves SetUp at once, and gtest does not run the test body, so no test has to
        // check for a null device.
        if (!device_)
            GTEST_SKIP() << "OpenAL loopback rendering (ALC_SOFT_loopback) is not available here";
        clip_ = AudioClip::Sine("one_second", 440, 1.0f);
    }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            device_->Update(kFrame);
    }
    std::unique_ptr<IAudioDevice> device_;
    std::shared_ptr<AudioClip> clip_;
};

TEST_P(VoiceTiming, EndsByItselfAtLengthOverPitch)
{
    const VoiceId v = device_->CreateVoice();
    device_->SetPitch(v, 2.0f);
    device_->Play(v, clip_);
    // At pitch 2 a frame uses 2/60 s of clip: 29 frames reach 58/60 s, about 0.967, and the 30th
    // reaches the full second.
    Frames(29);
    EXPECT_TRUE(device_->IsPlaying(v));
    EXPECT_NEAR(device_->GetTime(v), 29 * kFrame * 2, 0.01f);
    Frames(1); // 0.5 s of frames: the whole second of clip is used up
    EXPECT_FALSE(device_->IsPlaying(v));
    // A voice that ran out reads 0, not the clip's length.
    EXPECT_FLOAT_EQ(device_->GetTime(v), 0.0f);
}

TEST_P(VoiceTiming, StartTimeShortensPlayback)
{
    const VoiceId v = device_->CreateVoice();
    device_->Play(v, clip_, 0.75f);
    EXPECT_NEAR(device_->GetTime(v), 0.75f, 1e-3f);
    // From 0.75 s there is 0.25 s left, which is 15 frames at pitch 1, so the voice is still
    // playing after 14.
    Frames(14);
    EXPECT_TRUE(device_->IsPlaying(v));
    Frames(1);
    EXPECT_FALSE(device_->IsPlaying(v));
}

TEST_P(VoiceTiming, LoopNeverEndsAndWrapsTime)
{
    const VoiceId v = device_->CreateVoice();
    device_->SetLoop(v, true);
    device_->Play(v, clip_);
    // 330 frames are 5.5 s: five whole passes and half of a sixth, so the time reads 0.5 and not
    // 5.5.
    Frames(60 * 5 + 30);
    EXPECT_TRUE(device_->IsPlaying(v));
    EXPECT_NEAR(device_->GetTime(v), 0.5f, 0.01f);

    device_->SetLoop(v, false); // the current pass still finishes
    Frames(29);
    EXPECT_TRUE(device_->IsPlaying(v));
    // From 0.5 s, 29 frames reach about 0.983 s. The end falls on the 30th frame, so two more
    // leave one to spare.
    Frames(2);
    EXPECT_FALSE(device_->IsPlaying(v));
}

TEST_P(VoiceTiming, PauseFreezesTimeAndUnpauseResumes)
{
    const VoiceId v = device_->CreateVoice();
    device_->Play(v, clip_);
    Frames(30);
    device_->Pause(v);
    // IsPlaying is false for paused and ended voices alike; only IsPaused tells them apart.
    EXPECT_FALSE(device_->IsPlaying(v));
    EXPECT_TRUE(device_->IsPaused(v));
    const float paused = device_->GetTime(v);
    Frames(120); // far past the clip's end
    EXPECT_FLOAT_EQ(device_->GetTime(v), paused);
    EXPECT_TRUE(device_->IsPaused(v));

    device_->Unpause(v);
    EXPECT_TRUE(device_->IsPlaying(v));
    Frames(29);
    EXPECT_TRUE(device_->IsPlaying(v));
    Frames(2);
    EXPECT_FALSE(device_->IsPlaying(v));
}

TEST_P(VoiceTiming, StopRewindsAndOnlyPauseCanBeUndone)
{
    const VoiceId v = device_->CreateVoice();
    device_->Unpause(v); // never played: nothing to resume
    EXPECT_FALSE(device_->IsPlaying(v));
    device_->Pause(v);
    EXPECT_FALSE(device_->IsPaused(v));

    device_->Play(v, clip_);
    Frames(10);
    device_->Pause(v);
    device_->Stop(v);
    EXPECT_FALSE(device_->IsPaused(v));
    EXPECT_FLOAT_EQ(device_->GetTime(v), 0.0f);
    // Stop also drops the pause, so there is nothing left for Unpause to resume.
    device_->Unpause(v);
    EXPECT_FALSE(device_->IsPlaying(v));

    device_->Play(v, clip_, 0.5f); // Play on a paused voice restarts it
    device_->Pause(v);
    device_->Play(v, clip_);
    EXPECT_TRUE(device_->IsPlaying(v));
    // The second Play gives no start time, so the 0.5 of the first must not carry over.
    EXPECT_NEAR(device_->GetTime(v), 0.0f, 1e-3f);
}

TEST_P(VoiceTiming, MuteAndZeroVolumeKeepTime)
{
    const VoiceId v = device_->CreateVoice();
    device_->SetMute(v, true);
    device_->SetVolume(v, 0);
    device_->Play(v, clip_);
    // One frame more than the clip's length: a silent voice must use up its clip at the normal
    // rate.
    Frames(61);
    EXPECT_FALSE(device_->IsPlaying(v));
}

TEST_P(VoiceTiming, StaleAndNullIdsAreIgnored)
{
    const VoiceId old = device_->CreateVoice();
    device_->DestroyVoice(old);
    const VoiceId fresh = device_->CreateVoice(); // likely the same slot
    // Ids must differ even when a slot is reused, or the old holder could control the new voice.
    EXPECT_NE(old, fresh);
    EXPECT_FALSE(device_->IsValid(old));
    EXPECT_EQ(device_->VoiceCount(), 1u);

    device_->Play(fresh, clip_);
    // Three kinds of bad id: a destroyed one, a default-made one and one this device never gave
    // out. If a call reached the fresh voice, the checks below would show it: pitch 4 would end it
    // within 15 frames, and looping would keep it alive past 61.
    for (VoiceId stale : { old, VoiceId {}, VoiceId { 999, 1 } }) {
        device_->Stop(stale);
        device_->Pause(stale);
        device_->SetPitch(stale, 4);
        device_->SetMute(stale, true);
        device_->SetLoop(stale, true);
        device_->Play(stale, clip_, 0.9f);
        device_->DestroyVoice(stale);
        EXPECT_FALSE(device_->IsPlaying(stale));
        EXPECT_FALSE(device_->IsPaused(stale));
        EXPECT_EQ(device_->GetTime(stale), 0.0f);
    }
    EXPECT_TRUE(device_->IsValid(fresh));
    Frames(30);
    EXPECT_TRUE(device_->IsPlaying(fresh));
    EXPECT_NEAR(device_->GetTime(fresh), 0.5f, 0.01f); // pitch 1, from the start
    Frames(31);
    EXPECT_FALSE(device_->IsPlaying(fresh)); // not looping
}

TEST_P(VoiceTiming, NullOrEmptyClipStopsTheVoice)
{
    const VoiceId v = device_->CreateVoice();
    device_->Play(v, clip_);
    // A null clip acts as a stop: the sound already playing must not carry on.
    device_->Play(v, nullptr);
    EXPECT_FALSE(device_->IsPlaying(v));
    device_->Play(v, std::make_shared<AudioClip>());
    EXPECT_FALSE(device_->IsPlaying(v));
}

TEST_P(VoiceTiming, OutOfRangeSettingsAreClamped)
{
    const VoiceId v = device_->CreateVoice();
    device_->SetPitch(v, 100.0f); // clamped to kMaxPitch
    device_->Play(v, clip_);
    Frames(15); // 0.25 s at pitch 4 uses up the second
    EXPECT_FALSE(device_->IsPlaying(v));
    // The pitch is set while the voice is idle and still governs the next Play. At 0 the voice
    // counts as playing but never advances, so 60 frames leave it at 0.25.
    device_->SetPitch(v, -1.0f); // clamped to 0: frozen
    device_->Play(v, clip_, 0.25f);
    Frames(60);
    EXPECT_TRUE(device_->IsPlaying(v));
    EXPECT_NEAR(device_->GetTime(v), 0.25f, 1e-3f);
    device_->SetMasterGain(-3);
    EXPECT_EQ(device_->GetMasterGain(), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Devices, VoiceTiming,
    ::testing::Values(DeviceKind { "Null", [] { return std::make_unique<NullAudioDevice>(); } },
        DeviceKind {
            "OpenAlLoopback", []() -> std::unique_ptr<IAudioDevice> { return OpenAlAudioDevice::OpenLoopback(); } }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
