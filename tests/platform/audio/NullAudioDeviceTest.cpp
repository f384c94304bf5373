// NullAudioDevice specifics: what it records for tests and the voice state it exposes.
#include "platform/audio/NullAudioDevice.h"

#include <gtest/gtest.h>

using namespace Engine;

// These tests call the device directly, without a runtime or components, and move its time on only
// through Update. Calls are logged once recording is on and are read through Calls or CountCalls,
// while Inspect shows a voice's present state. Both depend on the voice id: after DestroyVoice the
// id is stale, so calls with it leave no record and Inspect returns null.
TEST(NullAudioDevice, RecordsOnlyWhenAskedAndOnlyCallsThatReachAVoice)
{
    NullAudioDevice device;
    const auto clip = AudioClip::Sine("beep", 880, 0.1f);
    const VoiceId quiet = device.CreateVoice();
    device.Play(quiet, clip);
    EXPECT_TRUE(device.Calls().empty());

    device.SetRecording(true);
    const VoiceId v = device.CreateVoice();
    device.SetVolume(v, 0.25f);
    // The third argument is the start position in seconds, and it is what the record keeps as its
    // value.
    device.Play(v, clip, 0.05f);
    device.DestroyVoice(quiet);
    device.Stop(quiet); // stale: not recorded
    device.SetListener({ 1, 2, 3 }, { 0, 0, -1 }, { 0, 1, 0 });

    const auto& calls = device.Calls();
    // Five records: create, volume, play, destroy and listener. The calls made before recording
    // began are not added later.
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[0].kind, AudioCallKind::CreateVoice);
    EXPECT_EQ(calls[1].kind, AudioCallKind::SetVolume);
    EXPECT_FLOAT_EQ(calls[1].value, 0.25f);
    EXPECT_EQ(calls[2].kind, AudioCallKind::Play);
    EXPECT_EQ(calls[2].clip, "beep");
    EXPECT_NEAR(calls[2].value, 0.05f, 1e-6f);
    EXPECT_EQ(calls[3].kind, AudioCallKind::DestroyVoice);
    EXPECT_EQ(calls[3].voice, quiet);
    EXPECT_EQ(calls[4].kind, AudioCallKind::SetListener);
    EXPECT_EQ(device.ListenerForward(), glm::vec3(0, 0, -1));
}

TEST(NullAudioDevice, RecordsTheFrameInWhichEachVoiceEnds)
{
    NullAudioDevice device;
    device.SetRecording(true);
    const auto clip = AudioClip::Silence("s", 0.05f);
    const VoiceId a = device.CreateVoice();
    const VoiceId b = device.CreateVoice();
    device.Play(a, clip);
    device.Play(b, clip);
    // Empties the log of the set-up calls; the voices play on.
    device.ClearCalls();
    device.Update(0.04f);
    EXPECT_EQ(device.CountCalls(AudioCallKind::Ended), 0u);
    // 0.08 s in total passes the 0.05 s clip. The third update must leave the count at 2, since a
    // voice that has ended is not reported again.
    device.Update(0.04f); // both end in this frame
    EXPECT_EQ(device.CountCalls(AudioCallKind::Ended), 2u);
    device.Update(0.04f);
    EXPECT_EQ(device.CountCalls(AudioCallKind::Ended), 2u);
}

TEST(NullAudioDevice, InspectShowsSettingsAndHoldsTheClip)
{
    NullAudioDevice device;
    const VoiceId v = device.CreateVoice();
    // A weak pointer watches the clip without keeping it alive, so once the inner scope ends only
    // the voice can be holding it.
    std::weak_ptr<const AudioClip> weak;
    {
        auto clip = AudioClip::Sine("held", 440, 1);
        weak = clip;
        device.Play(v, clip);
    }
    device.SetVolume(v, 7);
    device.SetSpatial(v, true);
    device.SetPosition(v, { 4, 5, 6 });
    const auto* state = device.Inspect(v);
    ASSERT_NE(state, nullptr);
    EXPECT_FALSE(weak.expired()); // the voice keeps its clip alive
    // The 7 was clamped to full volume.
    EXPECT_EQ(state->volume, 1.0f);
    EXPECT_TRUE(state->spatial);
    EXPECT_EQ(state->position, glm::vec3(4, 5, 6));

    // Destroying the voice releases the last hold on the clip and ends the life of the state read
    // above, so that pointer must not be used after this.
    device.DestroyVoice(v);
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(device.Inspect(v), nullptr);
}
