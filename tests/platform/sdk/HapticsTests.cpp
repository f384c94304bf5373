// Haptics service sessions, device replacement and the SDL device without a controller.
#include "platform/sdk/Haptics.h"

#include "tests/support/EngineTest.h"

#include <gtest/gtest.h>

namespace {

using Engine::HapticTypes;
using Engine::RecordingHapticsDevice;

class HapticsServiceTest : public TestSupport::EngineTest {
protected:
    Engine::HapticsService& service() { return *Engine::CurrentHaptics(); }
    RecordingHapticsDevice* Install()
    {
        auto device = std::make_unique<RecordingHapticsDevice>();
        RecordingHapticsDevice* raw = device.get();
        service().SetDevice(std::move(device));
        return raw;
    }
};

TEST_F(HapticsServiceTest, EachRuntimeHasItsOwnService)
{
    Engine::HapticsService* first = Engine::CurrentHaptics();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->device().Name(), "sdl-gamecontroller");
    EXPECT_EQ(first, &runtime->Service<Engine::HapticsService>());
    Install();
    Boot();
    EXPECT_EQ(Engine::CurrentHaptics()->device().Name(), "sdl-gamecontroller");
    runtime.reset();
    EXPECT_EQ(Engine::CurrentHaptics(), nullptr);
}

TEST_F(HapticsServiceTest, SessionsNestAndMoveToAReplacementDevice)
{
    RecordingHapticsDevice* first = Install();
    service().Initialize();
    service().Initialize();
    EXPECT_EQ(first->initializeCount, 1);
    service().Release();
    EXPECT_EQ(first->releaseCount, 0);

    // Replacing the device during a session closes the old one and opens the new one.
    auto second = std::make_unique<RecordingHapticsDevice>();
    RecordingHapticsDevice* secondRaw = second.get();
    service().SetDevice(std::move(second));
    EXPECT_EQ(secondRaw->initializeCount, 1);

    service().Play(HapticTypes::HeavyImpact);
    EXPECT_EQ(secondRaw->played, std::vector<HapticTypes> { HapticTypes::HeavyImpact });

    service().Release();
    service().Release(); // unbalanced: ignored
    EXPECT_EQ(secondRaw->releaseCount, 1);
    EXPECT_FALSE(service().initialized());

    service().SetDevice(nullptr);
    EXPECT_EQ(service().device().Name(), "null");
}

TEST(HapticsTypes, NamesAndRumbles)
{
    for (int i = 0; i < Engine::kHapticTypesCount; ++i) {
        auto type = static_cast<HapticTypes>(i);
        EXPECT_NE(Engine::ToString(type), "Unknown") << i;
        EXPECT_GT(Engine::SdlHapticsDevice::RumbleFor(type).milliseconds, 0u) << i;
    }
    EXPECT_EQ(Engine::ToString(HapticTypes::LightImpact), "LightImpact");
    EXPECT_EQ(Engine::SdlHapticsDevice::RumbleFor(static_cast<HapticTypes>(42)).milliseconds, 0u);
}

// No controller is attached on a build machine: every kind is a silent no-op, and the
// device survives repeated sessions without a display.
TEST(HapticsSdlDevice, SilentWithoutAController)
{
    Engine::SdlHapticsDevice device;
    for (int round = 0; round < 2; ++round) {
        device.Initialize();
        for (int i = 0; i < Engine::kHapticTypesCount; ++i)
            device.Play(static_cast<HapticTypes>(i));
        device.Release();
    }
    device.Play(HapticTypes::Selection); // after Release: starts SDL again on demand
}

} // namespace
