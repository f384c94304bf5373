// OpenAL output, heard through the loopback device: what plays is audible, what is
// stopped, paused or muted is silent, and positions pan to the correct side.
#include "platform/audio/OpenAlAudioDevice.h"
#include "platform/audio/AudioDevice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

using namespace Engine;

namespace {

// OpenAL Soft's null backend stands in for a sound card on machines without one. It is
// chosen when the library first initialises, so it is set before main; a value already
// in the environment wins.
[[maybe_unused]] const bool kNullBackend = setenv("ALSOFT_DRIVERS", "null", 0) == 0;

struct Levels {
    double left = 0;
    double right = 0;
    float peak = 0;
    [[nodiscard]] double Both() const { return std::sqrt((left * left + right * right) / 2); }
};

Levels Measure(const std::vector<float>& stereo)
{
    Levels l;
    double sl = 0, sr = 0;
    for (size_t i = 0; i + 1 < stereo.size(); i += 2) {
        sl += double(stereo[i]) * stereo[i];
        sr += double(stereo[i + 1]) * stereo[i + 1];
        l.peak = std::max({ l.peak, std::abs(stereo[i]), std::abs(stereo[i + 1]) });
    }
    const double frames = double(stereo.size() / 2);
    l.left = std::sqrt(sl / frames);
    l.right = std::sqrt(sr / frames);
    return l;
}

class Loopback : public ::testing::Test {
protected:
    void SetUp() override
    {
        device_ = OpenAlAudioDevice::OpenLoopback();
        if (!device_)
            GTEST_SKIP() << "OpenAL loopback rendering (ALC_SOFT_loopback) is not available here";
        tone_ = AudioClip::Sine("tone", 440, 2.0f, 0.5f);
    }
    // Mixes a tenth of a second; a few hundred frames first let any stop fade settle.
    Levels Listen()
    {
        (void)device_->Render(512);
        return Measure(device_->Render(4410));
    }
    std::unique_ptr<OpenAlAudioDevice> device_;
    std::shared_ptr<AudioClip> tone_;
};

constexpr double kAudible = 0.05; // a 0.5 sine centred is about 0.25 RMS per channel
constexpr double kSilent = 1e-5;

} // namespace

TEST_F(Loopback, PlayedClipIsAudibleAndStoppedOrPausedIsSilent)
{
    EXPECT_TRUE(device_->IsLoopback());
    const VoiceId v = device_->CreateVoice();
    EXPECT_LT(Listen().Both(), kSilent);

    device_->Play(v, tone_);
    const Levels playing = Listen();
    EXPECT_GT(playing.Both(), kAudible);
    EXPECT_NEAR(playing.left, playing.right, 1e-3); // non-spatial: centred
    EXPECT_LT(playing.peak, 1.0f);

    device_->Pause(v);
    EXPECT_LT(Listen().Both(), kSilent);
    device_->Unpause(v);
    EXPECT_GT(Listen().Both(), kAudible);

    device_->Stop(v);
    EXPECT_LT(Listen().Both(), kSilent);
}

TEST_F(Loopback, MuteVolumeAndMasterGainScaleTheOutput)
{
    const VoiceId v = device_->CreateVoice();
    device_->SetLoop(v, true);
    device_->Play(v, tone_);
    const double full = Listen().Both();

    device_->SetVolume(v, 0.5f);
    EXPECT_NEAR(Listen().Both() / full, 0.5, 0.05);
    device_->SetMasterGain(0.5f);
    EXPECT_NEAR(Listen().Both() / full, 0.25, 0.05);
    device_->SetMute(v, true);
    EXPECT_LT(Listen().Both(), kSilent);
    EXPECT_TRUE(device_->IsPlaying(v)); // muted, not stopped
    device_->SetMute(v, false);
    EXPECT_NEAR(Listen().Both() / full, 0.25, 0.05);
}

TEST_F(Loopback, SpatialVoicesPanTowardTheirSideOfTheListener)
{
    const VoiceId v = device_->CreateVoice();
    device_->SetLoop(v, true);
    device_->SetSpatial(v, true);
    device_->SetPosition(v, { 3, 0, 0 }); // +x is the listener's right when facing +z
    device_->Play(v, tone_);
    Levels l = Listen();
    EXPECT_GT(l.right, 2 * l.left);

    device_->SetListener({ 0, 0, 0 }, { 0, 0, -1 }, { 0, 1, 0 }); // turned around
    l = Listen();
    EXPECT_GT(l.left, 2 * l.right);

    device_->SetListener({ 0, 0, 0 }, { 1, 0, 0 }, { 0, 1, 0 }); // facing it: centred
    l = Listen();
    EXPECT_NEAR(l.left / l.right, 1.0, 0.05);

    const double near = l.Both();
    device_->SetPosition(v, { 30, 0, 0 });
    EXPECT_LT(Listen().Both(), near * 0.2); // farther is quieter

    device_->SetSpatial(v, false); // back at the listener, full and centred
    l = Listen();
    EXPECT_NEAR(l.left, l.right, 1e-3);
    EXPECT_GT(l.Both(), near);
}

TEST_F(Loopback, ClipsShareOneBufferUntilNoOneHoldsThem)
{
    const VoiceId a = device_->CreateVoice();
    const VoiceId b = device_->CreateVoice();
    device_->Play(a, tone_);
    device_->Play(b, tone_);
    EXPECT_EQ(device_->BufferCount(), 1u);

    std::weak_ptr<const AudioClip> weak = tone_;
    tone_.reset();
    device_->Update(0.01f);
    EXPECT_EQ(device_->BufferCount(), 1u); // the voices still hold it
    device_->Play(a, AudioClip::Sine("other", 220, 0.5f));
    device_->DestroyVoice(b);
    EXPECT_TRUE(weak.expired());
    device_->Update(0.01f);
    EXPECT_EQ(device_->BufferCount(), 1u); // only "other" is left
    EXPECT_TRUE(device_->IsPlaying(a));
}

TEST_F(Loopback, TwoDevicesKeepTheirOwnVoices)
{
    // The device opened last holds the current AL context; calls on the first must not
    // land in it.
    auto second = OpenAlAudioDevice::OpenLoopback();
    ASSERT_NE(second, nullptr);
    const VoiceId mine = device_->CreateVoice();
    const VoiceId theirs = second->CreateVoice();
    device_->Play(mine, tone_);
    second->Play(theirs, tone_);
    second->Stop(theirs);
    EXPECT_GT(Listen().Both(), kAudible);
    EXPECT_LT(Measure(second->Render(4410)).Both(), kSilent);
    EXPECT_TRUE(device_->IsPlaying(mine));
    second.reset(); // closing the other device leaves this one working
    EXPECT_GT(Listen().Both(), kAudible);
}

TEST(OpenAlAudioDevice, DefaultOutputPlaysOrFactoryFallsBack)
{
    auto device = CreateAudioDevice(true);
    ASSERT_NE(device, nullptr);
    if (device->Name() == "null")
        GTEST_SKIP() << "no OpenAL output could be opened here";
    EXPECT_EQ(device->Name(), "openal");
    const VoiceId v = device->CreateVoice();
    device->Play(v, AudioClip::Sine("tone", 440, 5.0f));
    device->Update(1.0f / 60);
    EXPECT_TRUE(device->IsPlaying(v));
    EXPECT_TRUE(dynamic_cast<OpenAlAudioDevice&>(*device).Render(16).empty());
}

TEST(OpenAlAudioDevice, FactoryGivesTheNullDeviceWhenNoRealOneIsWanted)
{
    EXPECT_EQ(CreateAudioDevice(false)->Name(), "null");
}
