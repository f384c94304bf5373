// Fixture for the sound tests: a fresh runtime and framework with the audio kit registered
// (fades run on the runtime's own tween manager), and helpers to read the stand-in
// device's voices.
#pragma once

#include "framework/audio/AudioKitRegistration.h"
#include "framework/audio/AudioManager.h"
#include "framework/core/FrameworkMain.h"
#include "platform/audio/AudioService.h"
#include "platform/engine/Time.h"
#include "tests/framework/core/FrameworkFixture.h"

#include <memory>
#include <string>

namespace AudioTests {

class AudioTest : public CoreTests::FrameworkTest {
protected:
    void SetUp() override
    {
        FrameworkTest::SetUp();
        TernFramework::Core::RegisterAudioKit();
    }

    // The framework root with its audio manager; `poolMax` is the root's sound_pool_max.
    TernFramework::Core::AudioManager& StartFramework(int poolMax = 50)
    {
        CreateRoot([poolMax](TernFramework::Core::FrameworkMain& root) { root.sound_pool_max = poolMax; });
        auto* manager = TernFramework::Core::AudioManager::instance.Get();
        EXPECT_NE(manager, nullptr);
        return *manager;
    }

    Engine::NullAudioDevice& device() { return Engine::AudioService::Of(*runtime).nullDevice(); }

    static std::shared_ptr<const Engine::AudioClip> Clip(float seconds, std::string name = "clip")
    {
        return Engine::AudioClip::Silence(std::move(name), seconds);
    }

    // The stand-in device's view of the voice of the node in use with `handle`; null when
    // there is none. Read it again after making voices: the device may move its voices.
    const Engine::NullAudioDevice::Voice* VoiceOf(int32_t handle)
    {
        auto* manager = TernFramework::Core::AudioManager::instance.Get();
        const TernFramework::Core::AudioNode* node = manager ? manager->FindNode(handle) : nullptr;
        if (!node || !node->player)
            return nullptr;
        return device().Inspect(node->player->voice());
    }
};

} // namespace AudioTests
