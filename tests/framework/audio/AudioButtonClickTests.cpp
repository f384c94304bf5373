// The click sound of a button: picked up from the same object, hooked when the component
// first runs, and gone with the component.
#include "tests/framework/audio/AudioFixture.h"

#include "framework/audio/PellSoundPlay.h"
#include "framework/audio/SoundButtonClick.h"
#include "platform/ui/Selectable.h"

#include <gtest/gtest.h>

using namespace TernFramework::Core;
using AudioTests::AudioTest;

namespace {

class SoundButtonClickTest : public AudioTest {
protected:
    void SetUp() override
    {
        AudioTest::SetUp();
        manager = &StartFramework();
        auto* player = Engine::GameObject::Create("SoundPlayer")->AddComponent<PellSoundPlay>();
        for (int i = 0; i < 6; ++i)
            player->audioClips.push_back(Clip(1, "s" + std::to_string(i)));
    }

    AudioManager* manager = nullptr;
};

TEST_F(SoundButtonClickTest, AClickPlaysTheComponentsSoundFromItsFirstFrame)
{
    auto* object = Engine::GameObject::Create("Button");
    auto* button = object->AddComponent<Engine::Button>();
    auto* sound = object->AddComponent<SoundButtonClick>();
    sound->id = SoundPack::Answer_Right;
    EXPECT_EQ(sound->button.Get(), button);

    button->Press(); // not hooked before its first frame
    EXPECT_TRUE(manager->usingNodes.empty());
    Step();
    button->Press();
    ASSERT_EQ(manager->usingNodes.size(), 1u);
    EXPECT_EQ(VoiceOf(manager->usingNodes[0]->handle)->clip->name(), "s3");

    Engine::DestroyImmediate(sound);
    button->Press();
    EXPECT_EQ(manager->usingNodes.size(), 1u);
}

} // namespace
