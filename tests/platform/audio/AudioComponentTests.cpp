// The engine's sound components over the runtime's audio service: the stand-in device,
// settings reaching voices made later, 3D following, enabling rules, device hand-over,
// the listener pose and the headless host's wiring.
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/host/Host.h"
#include "tests/support/EngineTest.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

class AudioComponentTest : public TestSupport::EngineTest {
protected:
    AudioService& service() { return AudioService::Of(*runtime); }
    NullAudioDevice& null() { return service().nullDevice(); }

    // The clip is silent because only its length matters. It is set after the component is added,
    // so play on awake finds no clip and the source stays idle until a test plays it.
    AudioSource* MakeSource(float seconds = 0.5f, std::string name = "source")
    {
        auto* object = GameObject::Create(std::move(name));
        auto* source = object->AddComponent<AudioSource>();
        source->SetClip(AudioClip::Silence("clip", seconds));
        return source;
    }
};

TEST_F(AudioComponentTest, PlaysOnTheStandInDeviceAndEndsAfterTheClip)
{
    AudioSource* source = MakeSource(0.25f);
    source->Play();
    ASSERT_TRUE(source->isPlaying());
    EXPECT_EQ(null().VoiceCount(), 1u);

    StepSeconds(0.2);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.2f, 0.02f);
    StepSeconds(0.1);
    EXPECT_FALSE(source->isPlaying());
    // Once the clip has run out the position reads 0, not the clip's length.
    EXPECT_FLOAT_EQ(source->time(), 0.0f);
}

TEST_F(AudioComponentTest, SettingsMadeBeforeTheFirstPlayReachTheVoice)
{
    AudioSource* source = MakeSource();
    // Out-of-range settings are clamped when set: volume 1.7 becomes 1, and pitch -2 becomes 0.
    source->SetVolume(1.7f);
    source->SetPitch(-2.0f);
    source->SetLoop(true);
    source->SetMute(true);
    EXPECT_FLOAT_EQ(source->volume(), 1.0f);
    EXPECT_FLOAT_EQ(source->pitch(), 0.0f);
    // Settings alone do not create a voice; the source has to remember them until Play.
    EXPECT_TRUE(source->voice().IsNull());

    source->SetPitch(2.0f);
    source->Play();
    // Inspect points at the device's live voice, so the later checks see new settings without
    // asking again.
    const NullAudioDevice::Voice* voice = null().Inspect(source->voice());
    ASSERT_NE(voice, nullptr);
    EXPECT_FLOAT_EQ(voice->volume, 1.0f);
    EXPECT_FLOAT_EQ(voice->pitch, 2.0f);
    EXPECT_TRUE(voice->loop);
    EXPECT_TRUE(voice->mute);
    EXPECT_FALSE(voice->spatial);

    source->SetVolume(0.25f);
    source->SetMute(false);
    EXPECT_FLOAT_EQ(voice->volume, 0.25f);
    EXPECT_FALSE(voice->mute);
}

TEST_F(AudioComponentTest, PauseKeepsThePositionStopRewinds)
{
    AudioSource* source = MakeSource(1.0f);
    source->Play();
    StepSeconds(0.3);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(source->isPaused());
    StepSeconds(0.5);
    // The half second spent paused does not count towards the position.
    EXPECT_NEAR(source->time(), 0.3f, 0.02f);
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FALSE(source->isPaused());
    EXPECT_FLOAT_EQ(source->time(), 0.0f);
}

TEST_F(AudioComponentTest, ANewClipStopsWhatPlays)
{
    AudioSource* source = MakeSource();
    source->Play();
    // The source stops even though the new clip is just as long, and it does not start the new one
    // by itself.
    source->SetClip(AudioClip::Silence("other", 0.5f));
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioComponentTest, ThreeDimensionalSourcesFollowTheirTransform)
{
    AudioSource* source = MakeSource(2.0f);
    source->transform()->SetPosition({ 1, 2, 3 });
    source->SetSpatialBlend(1.0f);
    source->Play();
    const NullAudioDevice::Voice* voice = null().Inspect(source->voice());
    ASSERT_NE(voice, nullptr);
    EXPECT_TRUE(voice->spatial);
    EXPECT_EQ(voice->position, glm::vec3(1, 2, 3));

    source->transform()->SetPosition({ 4, 0, -2 });
    // A moved transform reaches the voice during the frame step, not at SetPosition.
    Step();
    EXPECT_EQ(voice->position, glm::vec3(4, 0, -2));

    // Changing the blend takes effect at once, without a step, and 0.2 already counts as not
    // spatial.
    source->SetSpatialBlend(0.2f);
    EXPECT_FALSE(voice->spatial);
}

TEST_F(AudioComponentTest, PlayOnAwakeAfterBuildingAndDisablingStops)
{
    AudioSource* source = nullptr;
    {
        // The scope holds back waking until it closes. Without it the component would wake inside
        // AddComponent, before it has a clip to play.
        BuildScope scope;
        source = GameObject::Create("built")->AddComponent<AudioSource>();
        source->SetClip(AudioClip::Silence("clip", 1.0f));
        EXPECT_FALSE(source->isPlaying());
    }
    EXPECT_TRUE(source->isPlaying());

    source->gameObject()->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    source->Play(); // refused while inactive
    EXPECT_FALSE(source->isPlaying());

    // With the flag off, reactivating the object leaves the source silent. With it on, enabling
    // the component starts playback again, so the flag applies at each enabling and not just the
    // first.
    source->SetPlayOnAwake(false);
    source->gameObject()->SetActive(true);
    EXPECT_FALSE(source->isPlaying());
    source->SetPlayOnAwake(true);
    source->SetEnabled(false);
    source->SetEnabled(true);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioComponentTest, DestroyingTheComponentFreesItsVoice)
{
    AudioSource* source = MakeSource();
    source->Play();
    ASSERT_EQ(null().VoiceCount(), 1u);
    DestroyImmediate(source->gameObject());
    EXPECT_EQ(null().VoiceCount(), 0u);
}

TEST_F(AudioComponentTest, DeviceHandOverMovesVoicesToTheNewDevice)
{
    AudioSource* source = MakeSource(1.0f);
    source->SetVolume(0.5f);
    source->Play();
    ASSERT_EQ(null().VoiceCount(), 1u);

    NullAudioDevice host;
    // The switch frees the old device's voices and playback is lost, not carried over. The next
    // Play makes a voice on the new device with the volume the source remembered.
    service().SetDevice(&host);
    EXPECT_EQ(null().VoiceCount(), 0u);
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    ASSERT_EQ(host.VoiceCount(), 1u);
    EXPECT_FLOAT_EQ(host.Inspect(source->voice())->volume, 0.5f);

    // The host ticks its own device: frames alone do not end the clip there.
    StepSeconds(1.5);
    EXPECT_TRUE(source->isPlaying());

    service().SetDevice(nullptr);
    EXPECT_EQ(host.VoiceCount(), 0u);
    source->Play();
    EXPECT_EQ(null().VoiceCount(), 1u);
}

TEST_F(AudioComponentTest, TheListenerEnabledLastIsHeard)
{
    auto* first = GameObject::Create("first");
    first->transform()->SetPosition({ 1, 0, 0 });
    first->AddComponent<AudioListener>();
    // The pose arrives as soon as the listener is added, before any step.
    EXPECT_EQ(null().ListenerPosition(), glm::vec3(1, 0, 0));

    auto* second = GameObject::Create("second");
    second->transform()->SetPosition({ 0, 5, 0 });
    second->transform()->Rotate({ 0, 90, 0 });
    second->AddComponent<AudioListener>();
    Step();
    EXPECT_EQ(null().ListenerPosition(), glm::vec3(0, 5, 0));
    // Turning 90 degrees about y swings the forward direction from +z to +x.
    EXPECT_NEAR(null().ListenerForward().x, 1.0f, 1e-5f);

    // Disabling the current listener hands hearing back to the one still enabled, which then
    // follows its own transform again.
    second->SetActive(false);
    first->transform()->SetPosition({ 2, 0, 0 });
    Step();
    EXPECT_EQ(null().ListenerPosition(), glm::vec3(2, 0, 0));
    EXPECT_EQ(service().activeListener(), first->GetComponent<AudioListener>());
}

TEST(AudioServiceHost, TheHeadlessHostHandsItsDeviceToTheService)
{
    // Declared before the host so that the data directory outlives it.
    TestSupport::TempDir data;
    HostOptions options;
    options.headless = true;
    options.dataDir = data.path();
    options.resourceRoot = TestSupport::ResourceRoot();
    HeadlessHost host(options);
    AudioService& service = AudioService::Of(host.runtime());
    EXPECT_TRUE(service.hasHostDevice());
    EXPECT_EQ(&service.device(), host.audioDevice());

    auto* source = GameObject::Create("s")->AddComponent<AudioSource>();
    source->SetClip(AudioClip::Silence("clip", 0.1f));
    source->Play();
    EXPECT_EQ(host.audioDevice()->VoiceCount(), 1u);
    // Unlike the hand-over test, the host ticks its device in StepFrame, so ten frames are enough
    // to finish a 0.1 s clip.
    for (int i = 0; i < 10; ++i)
        host.StepFrame();
    EXPECT_FALSE(source->isPlaying());
}

} // namespace
